#!/usr/bin/env bash
# Fails when a C or C++ file of the tree is not as clang-format 14 lays it out by the project's
# .clang-format, naming each place; check-format.sh --fix formats them in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."
files=()
while IFS= read -r file; do
  [[ -f "$file" ]] && files+=("$file")
done < <(git ls-files --cached --others --exclude-standard -- '*.c' '*.cpp' '*.h')
if [[ "${1:-}" == "--fix" ]]; then
  clang-format-14 -i "${files[@]}"
else
  clang-format-14 --dry-run --Werror "${files[@]}"
fi

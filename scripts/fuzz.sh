#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a while: fuzz.sh BUILD_DIR SECONDS [EXTRA...]
set -euo pipefail
build=$1
seconds=$2
shift 2
shopt -s nullglob
targets=("$build"/tests/fuzz/fuzz_*)
[[ ${#targets[@]} -eq 0 ]] && { echo "no fuzz targets built"; exit 0; }
for target in "${targets[@]}"; do
  [[ -x "$target" ]] || continue
  corpus=$(mktemp -d)
  echo "== $(basename "$target") for ${seconds}s"
  "$target" -max_total_time="$seconds" -print_final_stats=1 "$@" "$corpus" 2>&1 | tail -n 4
  rm -rf "$corpus"
done

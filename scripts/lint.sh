#!/usr/bin/env bash
# Runs the checks of .clang-tidy over every source of the tree that a build compiles, through
# its compile database: lint.sh BUILD_DIR. Fails on any finding, and shows only the findings.
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
run-clang-tidy-14 -p "$build" -j"$(nproc)" -quiet "$PWD/(bench|platform|reader|runtime|tests)/" 2>&1 |
  grep -v -E '^(clang-tidy-14 |[0-9]+ warnings? generated\.|Suppressed [0-9]+ warnings|Use -header-filter)'
exit "${PIPESTATUS[0]}"

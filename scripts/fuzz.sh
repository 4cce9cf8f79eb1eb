#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a while: fuzz.sh BUILD_DIR SECONDS [EXTRA...]
# Each starts from the seeds the build wrote from the startup window and from what earlier runs
# kept in BUILD_DIR/fuzz-corpus. Inputs that crash a target this run go to its folder under
# BUILD_DIR/fuzz-crashes, are shown here, and make the run fail.
set -euo pipefail
build=$1
seconds=$2
shift 2
shopt -s nullglob
targets=("$build"/tests/fuzz/fuzz_*)
[[ ${#targets[@]} -eq 0 ]] && { echo "no fuzz targets built" >&2; exit 1; }
failed=()
for target in "${targets[@]}"; do
  [[ -x "$target" ]] || continue
  name=$(basename "$target")
  seeds="$build/tests/fuzz/seeds/$name"
  corpus="$build/fuzz-corpus/$name"
  crashes="$build/fuzz-crashes/$name"
  [[ -d "$seeds" ]] || { echo "no seeds for $name in $seeds" >&2; exit 1; }
  rm -rf "$crashes"
  mkdir -p "$corpus" "$crashes"
  echo "== $name for ${seconds}s"
  status=0
  "$target" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$crashes/" "$@" \
    "$corpus" "$seeds" >"$crashes/last-run.log" 2>&1 || status=$?
  tail -n 4 "$crashes/last-run.log"
  found=("$crashes"/crash-* "$crashes"/leak-* "$crashes"/timeout-* "$crashes"/oom-*)
  if [[ $status -ne 0 || ${#found[@]} -gt 0 ]]; then
    failed+=("$name")
    echo "!! $name ended with status $status; its output: $crashes/last-run.log"
    grep -m 20 -E "ERROR|SUMMARY|^    #[0-9]" "$crashes/last-run.log" || true
    for input in "${found[@]}"; do
      echo "-- $input ($(stat -c %s "$input") bytes), rerun with: $target $input"
      od -A x -t x1z -v "$input" | head -n 8
    done
  fi
done
if [[ ${#failed[@]} -gt 0 ]]; then
  echo "fuzzing found faults in: ${failed[*]}" >&2
  exit 1
fi

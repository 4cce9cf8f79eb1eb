#!/usr/bin/env bash
# Builds everything and runs every test: unit tests on the headless platform, end-to-end tests
# of the real program under a virtual display, the headless tests under sanitizers, and a short
# fuzzing run of each stored-data reader.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --tests
jobs=$(nproc)

cmake -S . -B build -DREADER_BUILD_TESTS=ON
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs")

# The headless tests once more under AddressSanitizer and UndefinedBehaviorSanitizer.
cmake -S . -B build-asan -DREADER_SANITIZE=ON -DREADER_WITH_GTK=OFF
cmake --build build-asan -j"$jobs"
(cd build-asan && ctest --output-on-failure -j"$jobs")

cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
  -DREADER_FUZZ=ON -DREADER_BUILD_TESTS=OFF -DREADER_WITH_GTK=OFF
cmake --build build-fuzz -j"$jobs" --target fuzzers
scripts/fuzz.sh build-fuzz "${FUZZ_SECONDS:-20}"

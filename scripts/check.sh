#!/usr/bin/env bash
# Builds everything and runs every check CI runs: the layout of every C and C++ file, a build
# in which warnings are errors, the lint checks over its sources, unit tests on the headless
# platform, tests of the GTK platform and end-to-end tests of the real program under a virtual
# display, all of those tests once more under AddressSanitizer and UndefinedBehaviorSanitizer,
# and a short fuzzing run of each stored-data reader.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --tests
jobs=$(nproc)

scripts/check-format.sh

cmake -S . -B build -DREADER_BUILD_TESTS=ON -DREADER_WERROR=ON
cmake --build build -j"$jobs"
scripts/lint.sh build
(cd build && ctest --output-on-failure -j"$jobs")

cmake -S . -B build-asan -DREADER_SANITIZE=ON -DREADER_WITH_GTK=ON -DREADER_WERROR=ON
cmake --build build-asan -j"$jobs"
(cd build-asan && ctest --output-on-failure -j"$jobs")

cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
  -DREADER_FUZZ=ON -DREADER_BUILD_TESTS=OFF -DREADER_WITH_GTK=OFF -DREADER_WERROR=ON
cmake --build build-fuzz -j"$jobs" --target fuzzers
scripts/fuzz.sh build-fuzz "${FUZZ_SECONDS:-20}"

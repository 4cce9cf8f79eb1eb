#!/usr/bin/env bash
# Builds the reader and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DREADER_BUILD_TESTS=OFF
cmake --build build -j"$(nproc)" --target zelvara-reader
exec build/zelvara-reader

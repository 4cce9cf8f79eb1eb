#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks that a desktop finds the program there.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
test -x "$prefix/bin/zelvara-reader"
desktop="$prefix/share/applications/zelvara-reader.desktop"
grep -qx 'Exec=zelvara-reader' "$desktop"
grep -qx 'Icon=zelvara-reader' "$desktop"
grep -qx 'Type=Application' "$desktop"
test -s "$prefix/share/icons/hicolor/scalable/apps/zelvara-reader.svg"
echo "installed: $(cd "$prefix" && find . -type f | sort | tr '\n' ' ')"

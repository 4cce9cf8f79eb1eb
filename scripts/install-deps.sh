#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need, each only when missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libgtk-3-dev libwebkit2gtk-4.1-dev
  # Background music: GStreamer, its stream source and decoders, and the audio outputs.
  libgstreamer1.0-dev gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  fonts-noto-cjk
)
if [[ "${1:-}" == "--tests" ]]; then
  packages+=(
    libgtest-dev libgmock-dev
    clang libfuzzer-14-dev libclang-rt-14-dev clang-format-14 clang-tidy-14
    xvfb openbox xdotool x11-utils imagemagick xauth dbus-x11 python3
    # A Wayland compositor for the tests, nested in Xvfb through its X11 back end.
    weston
    # An input method a Chinese user types with: ibus and its pinyin engine.
    ibus ibus-gtk3 ibus-libpinyin
  )
fi
# Benchmarks only: the browser the reader is measured against, and real documentation pages
# (with jQuery and several scripts and style sheets each) to load in both.
if [[ "${1:-}" == "--bench" ]]; then
  packages+=(chromium python3.11-doc xvfb openbox xdotool x11-utils xauth dbus-x11 python3)
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "installing: ${missing[*]}"
as_root=()
[[ $(id -u) -ne 0 ]] && as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq || true
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

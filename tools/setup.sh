#!/usr/bin/env bash
# Installs the Debian packages Ballfall builds, runs and tests with (and the browser build's npm
# package). Does nothing when all are present.
set -euo pipefail
packages=(
  build-essential cmake pkg-config clang-format python3
  libbullet-dev libsdl2-dev libopenal-dev libepoxy-dev libglm-dev
  libsqlitecpp-dev libsqlite3-dev sqlite3 nlohmann-json3-dev libcurl4-openssl-dev libssl-dev
  libstb-dev vorbis-tools libcpp-httplib-dev libgtest-dev libbenchmark-dev
  xvfb xauth xdotool libgl1-mesa-dri libegl-mesa0 libopenal1
  fonts-dejavu-core fonts-noto-core fonts-noto-cjk
  clang libclang-rt-14-dev
  emscripten node-acorn chromium dpkg-dev python3-fonttools
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# The browser build's source packages and its test's npm package.
bash "$(dirname "$0")/web/setup.sh"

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
# Bullet (both builds) and the browser build's SQLite are compiled from Debian's source
# packages: apt-get source needs the deb-src entries.
if ! grep -rqsE "^(Types: *deb-src|deb-src )" /etc/apt/sources.list /etc/apt/sources.list.d/; then
  echo "setup: adding Debian's source packages to apt"
  . /etc/os-release
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO tee /etc/apt/sources.list.d/ballfall-deb-src.sources > /dev/null <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: ${VERSION_CODENAME:-bookworm}
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  $SUDO apt-get update -qq
fi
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
# The browser test's npm package.
bash "$(dirname "$0")/web/setup.sh"

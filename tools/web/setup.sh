#!/usr/bin/env bash
# What the browser build needs besides Debian packages: Debian's source entries (Bullet and
# SQLite are compiled from their source packages) and playwright-core from npm for the test.
set -euo pipefail
cd "$(dirname "$0")/../.."
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
if ! grep -rqsE "^(Types: *deb-src|deb-src )" /etc/apt/sources.list /etc/apt/sources.list.d/; then
  echo "setup: adding Debian's source packages to apt"
  . /etc/os-release
  $SUDO tee /etc/apt/sources.list.d/ballfall-deb-src.sources > /dev/null <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: ${VERSION_CODENAME:-bookworm}
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  $SUDO apt-get update -qq
fi
if ! command -v npm > /dev/null; then
  $SUDO apt-get install -y -qq --no-install-recommends npm
fi
if [ ! -f tests/web/node_modules/playwright-core/package.json ]; then
  echo "setup: installing playwright-core for the browser test"
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
fi

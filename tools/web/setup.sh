#!/usr/bin/env bash
# What the browser build needs besides Debian packages (and the deb-src entries tools/setup.sh
# adds): playwright-core from npm for the test.
set -euo pipefail
cd "$(dirname "$0")/../.."
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
if ! command -v npm > /dev/null; then
  $SUDO apt-get install -y -qq --no-install-recommends npm
fi
if [ ! -f tests/web/node_modules/playwright-core/package.json ]; then
  echo "setup: installing playwright-core for the browser test"
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
fi

#!/usr/bin/env bash
# Builds the browser version and serves it on this machine's network, so a phone on the same
# network plays it: open the address it prints. PORT=8080 by default; Ctrl+C stops it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
bash tools/web/build.sh build-web
exec node tools/web/serve.mjs build-web/app "${PORT:-8080}" 0.0.0.0

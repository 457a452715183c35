#!/usr/bin/env bash
# Unpacks Debian's source of SQLiteCpp (with its SQLite amalgamation) into DIR, once. The
# browser build compiles it to WebAssembly; the desktop build uses the installed library.
set -euo pipefail
dir=$1
if [ -f "$dir/.fetched" ]; then exit 0; fi
rm -rf "$dir.partial"
mkdir -p "$dir.partial"
(cd "$dir.partial" && apt-get source -qq sqlitecpp > fetch.log 2>&1) || {
  cat "$dir.partial/fetch.log"
  echo "fetch-sources: apt-get source failed (run tools/setup.sh, which adds the deb-src entry)" >&2
  exit 1
}
rm -rf "$dir"
mkdir -p "$dir"
mv "$dir.partial"/sqlitecpp-*/ "$dir/sqlitecpp"
rm -rf "$dir.partial"
touch "$dir/.fetched"

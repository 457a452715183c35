#!/usr/bin/env bash
# usage: fetch.sh VERSION DEST [PATCH...]
# Unpacks Debian's source package of Bullet at VERSION into DEST, once, with each PATCH applied
# in turn.
# apt-get checks the files against the archive's signed index; the download is kept beside DEST
# so another patch level unpacks without fetching again. Build trees configured at the same
# time wait for each other.
set -euo pipefail
version=$1
dest=$2
shift 2
if [ -f "$dest/.ready" ]; then exit 0; fi
cache=$(dirname "$dest")
mkdir -p "$cache"
exec 9> "$cache/.lock"
flock 9
if [ -f "$dest/.ready" ]; then exit 0; fi
download="$cache/download-$version"
if [ ! -f "$download/.done" ]; then
  rm -rf "$download"
  mkdir -p "$download"
  (cd "$download" && apt-get source --download-only -qq "bullet=$version" > fetch.log 2>&1) || {
    cat "$download/fetch.log"
    echo "bullet: apt-get source bullet=$version failed (tools/setup.sh adds Debian's deb-src entry)" >&2
    exit 1
  }
  touch "$download/.done"
fi
rm -rf "$dest" "$dest.partial"
dsc=$(ls "$download"/bullet_*.dsc)
dpkg-source -q --no-copy -x "$dsc" "$dest.partial" > "$cache/unpack.log" 2>&1 || {
  cat "$cache/unpack.log"
  echo "bullet: cannot unpack $dsc" >&2
  exit 1
}
for patch_file in "$@"; do
  patch -s -p1 -d "$dest.partial" < "$patch_file" || {
    echo "bullet: $patch_file does not apply to Bullet $version" >&2
    exit 1
  }
done
mv "$dest.partial" "$dest"
touch "$dest/.ready"

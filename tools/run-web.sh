#!/usr/bin/env bash
# Builds the browser version and serves its deployable folder on this machine's network, so a
# phone on the same network plays it: open an address it prints. PORT=8080 (http) and
# HTTPS_PORT=8443 by default; Ctrl+C stops both.
#
# A phone reaching this machine by its network address gets a secure context (needed for offline
# play, the screen wake lock and lasting storage) only over https, so the second server uses a
# certificate made here with openssl, for this machine's addresses. The phone must trust it once:
# the script says how. (On this machine, http://127.0.0.1 is a secure context already.)
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
bash tools/web/build.sh build-web

addresses=$(node -e "console.log(Object.values(require('os').networkInterfaces()).flat()
  .filter((a) => a && a.family === 'IPv4' && !a.internal).map((a) => a.address).join(' '))")
certs=build-web/https
names="DNS:localhost,IP:127.0.0.1"
for address in $addresses; do names="$names,IP:$address"; done
# A new certificate when the machine's addresses changed (or there is none yet).
if [ ! -f "$certs/cert.pem" ] || [ "$(cat "$certs/names" 2>/dev/null)" != "$names" ]; then
  mkdir -p "$certs"
  openssl req -x509 -newkey rsa:2048 -nodes -days 825 -sha256 -keyout "$certs/key.pem" -out "$certs/cert.pem" \
    -subj "/CN=Ballfall on $(hostname)" -addext "subjectAltName=$names" \
    -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,digitalSignature,keyCertSign" \
    -addext "extendedKeyUsage=serverAuth" 2> /dev/null
  echo "$names" > "$certs/names"
  chmod 600 "$certs/key.pem"
fi
cat <<HELP
To play on a phone over https, trust this machine's certificate on it once:
  copy $(pwd)/$certs/cert.pem to the phone, then
  Android: Settings > Security > Encryption & credentials > Install a certificate > CA certificate;
  iPhone:  open the file, install the profile (Settings > General > VPN & Device Management),
           then turn it on under Settings > General > About > Certificate Trust Settings.
Without that the phone still plays over http, but not offline and without the wake lock.
HELP
node tools/web/serve.mjs build-web/deploy "${HTTPS_PORT:-8443}" 0.0.0.0 --https "$certs/cert.pem" "$certs/key.pem" &
https_server=$!
trap 'kill "$https_server" 2> /dev/null' EXIT
node tools/web/serve.mjs build-web/deploy "${PORT:-8080}" 0.0.0.0

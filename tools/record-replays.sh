#!/usr/bin/env bash
# Records the golden replays in tests/app/replays again from their own input, after a change
# of the game's behaviour that is meant. Say why: the note is kept in every file.
#   tools/record-replays.sh build-release "Balls fall faster into the funnel"
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: tools/record-replays.sh BUILD_DIR "why they changed"}
note=${2:?say why the replays are recorded again}
for replay in tests/app/replays/*.json; do
  "$build/app/ballfall" --replay "$replay" --record "$replay" --replay-note "$note"
done
git diff --stat -- tests/app/replays

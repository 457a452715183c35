#!/usr/bin/env bash
# Encodes each synthesised clip (CLIPS_DIR/NAME.wav) as Ogg Vorbis beside it (NAME.ogg), the
# form the game loads: a tenth of the bytes. Only clips whose WAV is newer are encoded again.
#   encode-ogg.sh CLIPS_DIR
set -euo pipefail
command -v oggenc > /dev/null || { echo "encode-ogg: oggenc is missing (Debian's vorbis-tools)" >&2; exit 1; }
for wav in "$1"/*.wav; do
  ogg="${wav%.wav}.ogg"
  if [ ! -f "$ogg" ] || [ "$wav" -nt "$ogg" ]; then
    # Quality 4 (about 128 kbit/s): no audible loss on the game's tones and noise.
    oggenc --quiet --quality 4 --discard-comments -o "$ogg.part" "$wav"
    mv "$ogg.part" "$ogg"
  fi
done

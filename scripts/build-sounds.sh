#!/usr/bin/env bash
# Rebuilds the game's recorded sounds in assets/sounds/ from Debian's sound-theme-freedesktop
# (apt-get install sound-theme-freedesktop vorbis-tools): the purchase sound is its bell, a short
# CC-BY-3.0 "ding" by Dr. Richard Boulanger et al., decoded to 16-bit WAV. The licence and the
# attribution are kept beside it (assets/sounds/LICENSE-sound-theme-freedesktop.txt). The game reads
# only the WAV; the other sounds are synthesised at start-up (src/app/AudioSynth).
set -euo pipefail
cd "$(dirname "$0")/.."
theme=/usr/share/sounds/freedesktop/stereo
copyright=/usr/share/doc/sound-theme-freedesktop/copyright
for need in "$theme/bell.oga" "$copyright"; do
  [[ -f $need ]] || { echo "build-sounds: $need is missing (apt-get install sound-theme-freedesktop)" >&2; exit 2; }
done
command -v oggdec >/dev/null || { echo "build-sounds: oggdec is missing (apt-get install vorbis-tools)" >&2; exit 2; }
oggdec --quiet --bits 16 --output assets/sounds/purchase.wav "$theme/bell.oga"
{
  version=$(dpkg-query -W -f='${Version}' sound-theme-freedesktop 2>/dev/null || echo unknown)
  echo "assets/sounds/purchase.wav is stereo/bell.oga of Debian's sound-theme-freedesktop $version,"
  echo "decoded to WAV by scripts/build-sounds.sh."
  echo
  echo "Files: stereo/bell.oga"
  echo "Copyright: Dr. Richard Boulanger et al"
  echo
  # The licence's own paragraph of the package's copyright file: its name and the indented text.
  awk '/^License: CC-BY-3.0$/ {buf = $0; p = 1; next}
       p && /^ / {buf = buf "\n" $0; n++; next}
       p {if (n > 0) print buf; p = 0; n = 0}
       END {if (p && n > 0) print buf}' "$copyright"
} > assets/sounds/LICENSE-sound-theme-freedesktop.txt
echo "build-sounds: assets/sounds/purchase.wav ($(stat -c %s assets/sounds/purchase.wav) bytes)"

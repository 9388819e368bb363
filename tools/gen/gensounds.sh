#!/usr/bin/env bash
# Generates the caller's voice: data/sounds/<language>/ with "gameon.mp3", the
# scores "0.mp3" ... "180.mp3", "Gewonnen.mp3", "leg.mp3", "set.mp3" and
# "match.mp3", in German and in English. Speech from espeak-ng, encoded by lame
# as short mono mp3s at a low bit rate so the repository stays small.
#
# Run by hand after changing a phrase (needs the Debian packages espeak-ng and
# lame):   tools/gen/gensounds.sh [output folder, default data/sounds]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
out="${1:-$root/data/sounds}"
for tool in espeak-ng lame; do
  command -v "$tool" >/dev/null || { echo "gensounds: $tool is missing (apt-get install $tool)" >&2; exit 1; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# say LANGUAGE-FOLDER VOICE FILE TEXT
say() {
  local folder="$1" voice="$2" file="$3" text="$4"
  mkdir -p "$out/$folder"
  # A caller speaks loud and a little slower than reading speed.
  espeak-ng -v "$voice" -s 140 -p 45 -a 180 -w "$work/say.wav" "$text"
  lame --quiet -m m --resample 16 -b 16 --noreplaygain -t "$work/say.wav" "$out/$folder/$file"
}

# English
for n in $(seq 0 180); do
  case "$n" in
    0) text="No score" ;;
    180) text="One hundred and eighty!" ;;
    *) text="$n" ;;
  esac
  say English en-gb "$n.mp3" "$text"
done
say English en-gb gameon.mp3 "Game on!"
say English en-gb Gewonnen.mp3 "Game shot!"
say English en-gb leg.mp3 "Game shot, and the leg!"
say English en-gb set.mp3 "Game shot, and the set!"
say English en-gb match.mp3 "Game shot, and the match!"

# German
for n in $(seq 0 180); do
  case "$n" in
    0) text="Keine Punkte" ;;
    180) text="Einhundertachtzig!" ;;
    *) text="$n" ;;
  esac
  say German de "$n.mp3" "$text"
done
say German de gameon.mp3 "Das Spiel beginnt!"
say German de Gewonnen.mp3 "Gewonnen!"
say German de leg.mp3 "Das Leg ist gewonnen!"
say German de set.mp3 "Der Satz ist gewonnen!"
say German de match.mp3 "Spiel, Satz und Sieg!"

echo "gensounds: $(find "$out" -name '*.mp3' | wc -l) files in $out ($(du -sh "$out" | cut -f1))"

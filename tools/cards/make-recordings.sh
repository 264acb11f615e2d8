#!/usr/bin/env bash
# Makes the card recordings: espeak-ng's Hebrew voice says each text of the
# card table into a WAV file, the generator checks that each can be heard, and
# lame encodes them as short mono MP3 files into the resource folder. Speaking
# and encoding run on every core; each file is independent of the others.
#
#   make-recordings.sh TOOL CARDS RESOURCES WORK ESPEAK LAME
set -euo pipefail

tool=$1 cards=$2 resources=$3 work=$4
export ESPEAK=$5 LAME=$6 WAV_DIR="$work/wav" RESOURCES="$resources"
jobs=$(nproc)
list="$work/recordings.tsv"

mkdir -p "$work"
rm -rf "$WAV_DIR"
"$tool" recordings --cards "$cards" --list "$list"

# Each line after the header is "path<TAB>text"; both go to the worker as
# NUL-separated arguments, so no text is ever read by a shell.
each() {
  tail -n +2 "$list" | while IFS=$'\t' read -r path text; do printf '%s\0%s\0' "$path" "$text"; done
}

# Slower than the default and a little apart, for a learner's ear.
each | xargs -0 -n 2 -P "$jobs" sh -c '
  wav="$WAV_DIR/${1%.mp3}.wav"
  mkdir -p "$(dirname "$wav")"
  "$ESPEAK" -v he -s 130 -g 4 -w "$wav" "$2"
' speak

"$tool" check-recordings --list "$list" --wav-dir "$WAV_DIR"

each | xargs -0 -n 2 -P "$jobs" sh -c '
  mp3="$RESOURCES/$1"
  mkdir -p "$(dirname "$mp3")"
  "$LAME" --quiet --noreplaygain -m m -b 64 --resample 22.05 "$WAV_DIR/${1%.mp3}.wav" "$mp3"
' encode

echo "made $(tail -n +2 "$list" | wc -l) recordings"

#!/usr/bin/env bash
# Remakes the seed corpora under corpus/ from the game's real files and a few small
# pictures of every PNG colour type (needs ImageMagick). The corpora are committed; run
# this only to change them. regressions/ holds the inputs of past findings, kept as they
# were found.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
gfx=$here/../../gfx
out=$here/corpus
# corpus/replay is not made here: it holds a bot's game as the simulator recorded it and
# three variants written with tests/sim/replay_codec.py (the first 12 frames, unfinished;
# the same as version 2; the first 60 bytes), all of layout 1, and two of layout 2 (the
# bot's game; its first 12 frames with keys, characters, a focus change and a race). It
# stays as it is.
rm -rf "$out"/{highscore,font_metrics,text_to_int,read_line,png}
mkdir -p "$out"/{highscore,font_metrics,text_to_int,read_line,png}

# Highscore files: as the game writes them, with LF line ends, short, long, odd.
crlf() { printf '%s\r\n' "$@"; }
{ for _ in $(seq 10); do crlf - 119990; done; } >"$out/highscore/defaults"
{ crlf "Bot $(printf '\xe9')" 61234 Ann 70000 "A name of twenty ch" 88000; for _ in $(seq 7); do crlf - 119990; done; } >"$out/highscore/played"
printf 'ann\n5000\nbob\n6000\n' >"$out/highscore/lf_only"
printf 'ann\n5000\nbob' >"$out/highscore/three_lines"
printf 'a\0$10\0b\0%%11\0c\r\n  -7x\r\n' >"$out/highscore/zero_bytes_and_bases"
{ for i in $(seq 12); do crlf "n$i" "$((i * 1000))"; done; } >"$out/highscore/more_than_twenty_lines"
printf 'x\n99999999999\ny\n-2147483648\nz\n2147483648\n' >"$out/highscore/out_of_range"

# Font metrics: the game's own and a few shapes of the format.
cp "$gfx/font.dat" "$out/font_metrics/font.dat"
printf '4 5,6\r\n7' >"$out/font_metrics/separators"
printf -- '-12 1.5 99999999999' >"$out/font_metrics/signs_points_wrap"
seq -s ' ' 1 300 >"$out/font_metrics/three_hundred"

# Texts, two bytes per character, low byte first.
for t in 119990 '  -42' '+$ff' '%101' 12abc 2147483648 -2147483649 ' $7FFFFFFF' '' x; do
  printf '%s' "$t" | iconv -f latin1 -t utf-16le >"$out/text_to_int/$(printf '%s' "$t" | md5sum | cut -c1-8)"
done

# Line files: the first byte is the keep limit (255: none).
{ printf '\xff'; cat "$out/highscore/played"; } >"$out/read_line/table"
printf '\x03a\rbcdef\n\0\n\nxyz' >"$out/read_line/keep_three"
printf '\xff\r\r\n' >"$out/read_line/only_cr"

# Pictures, each followed by four grid bytes: cell width, cell height, first, count.
grid() { cat "$1"; printf "\\x$(printf %02x "$2")\\x$(printf %02x "$3")\\x$(printf %02x "$4")\\x$(printf %02x "$5")"; }
grid "$gfx/countdown.png" 128 128 0 3 >"$out/png/countdown"
grid "$gfx/shadow_token.png" 8 8 1 4 >"$out/png/shadow_token"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
src=(-size 9x7 gradient:#400000-#00c0ff -fill black -draw "point 3,3")
make() {  # name, output format (PNG, PNG24, ...), ImageMagick options
  local name=$1 format=$2
  shift 2
  convert "${src[@]}" "$@" "$format:$tmp/$name.png"
  grid "$tmp/$name.png" 3 2 1 5 >"$out/png/$name"
}
make grey1 PNG -colorspace Gray -define png:color-type=0 -define png:bit-depth=1
make grey4 PNG -colorspace Gray -define png:color-type=0 -define png:bit-depth=4
make grey16 PNG -colorspace Gray -define png:color-type=0 -define png:bit-depth=16
make grey_alpha PNG -alpha set -channel A -evaluate set 50% +channel -colorspace Gray -define png:color-type=4
make palette PNG -colors 5 -define png:color-type=3
make palette_trns PNG -transparent black -colors 5 -define png:color-type=3
make rgb PNG24
make rgb16 PNG48
make rgba_interlaced PNG32 -alpha set -interlace PNG
make rgba16 PNG64 -alpha set

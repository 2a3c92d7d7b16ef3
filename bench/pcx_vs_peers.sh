#!/bin/sh
# Decoding a 1024 x 768 256-colour and a 640 x 480 16-colour PCX picture
# (plasma, dithered to the colours: ImageMagick writes the first, netpbm's
# ppmtopcx -planes 4 the second): in process with our decoder (Google
# Benchmark), and as whole processes with `convert x.pcx rgb:-`, ffmpeg to
# raw RGB and pcxtoppm, each the mean wall time of 10 runs; beside them,
# when it is built, FXSHOW loading and showing the picture headless and
# ending at the Enter of its key script.
# Usage: pcx_vs_peers.sh BUILD_DIR
set -eu
build=$(cd "${1:-build}" && pwd)
for c in convert ppmtopcx pcxtoppm ffmpeg; do
  command -v "$c" >/dev/null || { echo "pcx_vs_peers: needs ImageMagick, netpbm and ffmpeg"; exit 0; }
done
[ -x "$build/pcx_decode_bench" ] || { echo "pcx_vs_peers: $build/pcx_decode_bench is not built"; exit 0; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
convert -size 1024x768 -seed 7 plasma:fractal -colors 256 -type palette "$work/PIC256.PCX"
convert -size 640x480 -seed 7 plasma:fractal -colors 16 ppm:- | ppmtopcx -planes 4 > "$work/PIC16.PCX" 2>/dev/null

"$build/pcx_decode_bench" "$work/PIC256.PCX" "$work/PIC16.PCX"

# mean_ms COMMAND...: the mean wall time of 10 runs in milliseconds.
mean_ms() {
  start=$(date +%s%N)
  for _ in 1 2 3 4 5 6 7 8 9 10; do "$@" >/dev/null 2>&1; done
  end=$(date +%s%N)
  awk -v t="$((end - start))" 'BEGIN { printf "%.1f", t / 10 / 1e6 }'
}
fxshow() {
  (cd "$work" && KELVOR_DISPLAY=headless KELVOR_KEYS="$work/keys" "$build/fxshow" "$1")
}
printf '{Enter}' >"$work/keys"
echo "whole process, mean of 10 runs:"
for f in PIC256 PIC16; do
  pcx="$work/$f.PCX"
  ours="not built"
  [ -x "$build/fxshow" ] && ours="$(mean_ms fxshow "$f") ms"
  printf '  %-11s %4s KB  convert rgb:- %6s ms  ffmpeg %6s ms  pcxtoppm %6s ms  fxshow %s\n' "$f.PCX" \
    "$(($(wc -c <"$pcx") / 1024))" \
    "$(mean_ms convert "$pcx" rgb:-)" \
    "$(mean_ms ffmpeg -v error -i "$pcx" -f rawvideo -pix_fmt rgb24 -)" \
    "$(mean_ms pcxtoppm "$pcx")" "$ours"
done

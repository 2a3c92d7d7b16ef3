#!/usr/bin/env bash
# Makes the working folder that `make run` starts ZOLDESK in, with the data
# files the programs read. Data files the user already has there are kept;
# what the build makes (the encoded manual) is copied afresh each time.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
dir=${2:-run}
mkdir -p "$dir"
for f in "$src"/data/*; do
  [ -e "$f" ] || continue
  name=$(basename "$f")
  [ -e "$dir/$name" ] || cp "$f" "$dir/$name"
done
# Generated data (the encoded manual) comes from the build.
for f in "$build"/data/*; do
  [ -e "$f" ] || continue
  cp "$f" "$dir/$(basename "$f")"
done
# VOXGRAB offers a new recording to voxplay.exe in the current folder, and
# ZOLPAD shows its logo through pixview.exe there, as on DOS: here
# stand-ins that start the built programs with the same line.
for program in voxplay pixview; do
  printf '#!/bin/sh\nexec "%s/%s" "$@"\n' "$(cd "$build" && pwd)" "$program" > "$dir/$program.exe"
  chmod +x "$dir/$program.exe"
done

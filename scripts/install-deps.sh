#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and `make run` need,
# through sudo when not root. Does nothing when all are there.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config make
  libncurses-dev libsdl2-dev
  libchafa-dev libpng-dev console-setup-linux
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  tmux locales netpbm imagemagick ffmpeg sox python3-pil libsndfile1-dev
  clang libclang-rt-14-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq || true
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"

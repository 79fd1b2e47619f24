#!/usr/bin/env bash
# Installs every Debian package that building, playing, testing and fuzzing
# need (clang with its runtimes builds the tests and the fuzz targets);
# "setup.sh bench" adds the peer libraries the benchmarks compare against. A
# second run with everything present installs nothing and returns quickly.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev lld pkg-config
  libsdl2-dev libgl-dev libgl1-mesa-dri
  libpng-dev libjpeg-dev zlib1g-dev
  libvorbisidec-dev libvorbis-dev libjsoncpp-dev
  libcairo2-dev libfreetype-dev fonts-dejavu-core
  libgtest-dev libbenchmark-dev
  xvfb xauth x11-utils openbox xdotool
)
case "${1:-}" in
  bench) packages+=(libsdl2-mixer-dev libexpat1-dev) ;;
esac

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"

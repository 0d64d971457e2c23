#!/usr/bin/env bash
# Installs, only when missing, every Debian 12 package that building, running and
# testing Kestrune needs. Safe to run again and again.
set -euo pipefail

packages=(
  cmake make g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-base-private-dev qt6-qpa-plugins libgl-dev
  libhunspell-dev hunspell-en-us hunspell
  libssl-dev libfontconfig-dev
  libmythes-dev mythes-en-us
  fonts-liberation2
  xvfb xauth
  poppler-utils unrtf
  qt6-image-formats-plugins
  libreoffice-calc-nogui
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -eq 0 ]; then
  echo "All packages Kestrune needs are installed."
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  # Name this script by the path that works from where the user is (run-program.sh and
  # run-tests.sh call it before leaving the user's folder), so the line can be pasted.
  self="$(printf '%q' "$0")"
  {
    echo "These packages are missing: ${missing[*]}"
    echo "Install them as root, once, with:"
    echo "  sudo bash ${self}"
    echo "or, where sudo is not set up:"
    echo "  su -c 'bash ${self}'"
    echo "Then build and run as yourself, without sudo."
  } >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"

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
  echo "These packages are missing; run this script as root to install them: ${missing[*]}" >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"

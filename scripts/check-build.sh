#!/usr/bin/env bash
# Refuses a clone, or a build folder of the clone, that the user cannot write, before
# anything is installed or built: a build run as root (with sudo) leaves one that stops
# every later build run as oneself with the build tools' raw errors.
#   bash scripts/check-build.sh build-folder...   (named as in the clone)
set -euo pipefail
clone="$(realpath -- "$(dirname "$0")/..")"
# Another user's clone is no place for a build of one's own, whatever build/ it holds: its
# owner's build is theirs, not a sudo leftover. root writes in any clone, as CI does.
if [ ! -w "$clone" ] && [ "$(stat -c %u -- "$clone")" -ne "$(id -u)" ]; then
  owner="$(stat -c %U -- "$clone")"
  [ "$owner" != "UNKNOWN" ] || owner="the user $(stat -c %u -- "$clone")"
  {
    echo "${clone} is not your clone: it belongs to ${owner}, and you cannot write in it."
    echo "Clone Kestrune into a folder of your own, as yourself, and run this command in that clone."
  } >&2
  exit 2
fi
told=()
paths=()
for name in "$@"; do
  path="${clone}/${name}"
  [ -e "$path" ] || continue
  # A sudo build leaves its files to root, the folder itself too when it made it: the
  # first such entry is enough, so the walk stops there and costs little otherwise. A link
  # is nothing the build writes through.
  entry="$(find -H "$path" ! -type l ! -writable -print -quit 2>/dev/null || true)"
  [ -n "$entry" ] || continue
  owner="$(stat -c %U -- "$entry")"
  [ "$owner" != "UNKNOWN" ] || owner="the user $(stat -c %u -- "$entry")"
  if [ "$entry" = "$path" ]; then
    told+=("You cannot write in the build folder ${path}, owned by ${owner}.")
  else
    told+=("You cannot write in the build folder ${path}: ${entry#"$path"/} in it is owned by ${owner}.")
  fi
  paths+=("$(printf '%q' "$path")")
done
if [ "${#paths[@]}" -gt 0 ]; then
  {
    printf '%s\n' "${told[@]}"
    echo "A build run as root, with sudo, leaves such folders, and no build can go on over one."
    if [ "${#paths[@]}" -eq 1 ]; then
      echo "It holds only what the build makes again. Remove it once, as root, with:"
    else
      echo "They hold only what the build makes again. Remove them once, as root, with:"
    fi
    echo "  sudo rm -rf ${paths[*]}"
    echo "or, where sudo is not set up:"
    echo "  su -c 'rm -rf ${paths[*]}'"
    echo "Then run the command again as yourself, without sudo."
  } >&2
  exit 2
fi

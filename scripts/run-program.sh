#!/usr/bin/env bash
# Installs what is missing, builds Kestrune, installs it into its program folder and
# starts it from there. The program folder is ~/Kestrune unless another one is given:
#   bash scripts/run-program.sh [program-folder]
# It holds the program and its shipped files, and the records you make; installing again
# replaces the shipped files only. Without a display Kestrune starts under a virtual X
# server, so it can be seen to start on a headless machine.
set -euo pipefail
# Before leaving the user's folder, so that a message naming the install script gives a
# path that works from there.
bash "$(dirname "$0")/install-packages.sh"
# A program folder given as an argument is taken from where the user typed it, before
# leaving for the clone: read from inside the clone, a relative path would put the
# program and every record into an untracked folder there, which cleaning or deleting
# the clone would take with it.
folder=""
if [ "$#" -gt 0 ]; then
  if [ -z "$1" ]; then
    echo "The program folder given is empty; give a path, or nothing for ~/Kestrune." >&2
    exit 2
  fi
  folder="$(realpath -m -- "$1")"
fi
cd "$(dirname "$0")/.."
# The program and its shipped files alone: the tests and benchmarks are built by
# run-tests.sh.
bash scripts/build.sh kestrune
if [ -n "$folder" ]; then
  cmake --install build --prefix "$folder" >/dev/null
else
  cmake --install build >/dev/null
  folder="$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' build/CMakeCache.txt)"
fi
echo "Kestrune is installed in ${folder}; your records are kept there."
if [ -n "${DISPLAY:-}" ]; then
  exec "${folder}/kestrune"
else
  echo "No display: starting Kestrune under xvfb-run (a virtual 1280 x 1024 screen). Ctrl+C ends it."
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "${folder}/kestrune"
fi

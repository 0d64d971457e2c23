#!/usr/bin/env bash
# Installs what is missing, builds Kestrune, installs it into its program folder and
# starts it from there. The program folder is ~/Kestrune unless another one is given:
#   bash scripts/run-program.sh [program-folder]
# It holds the program and its shipped files, and the records you make; installing again
# replaces the shipped files only. Without a display Kestrune starts under a virtual X
# server, so it can be seen to start on a headless machine.
set -euo pipefail
# The folder is checked before anything is installed or built, so that a folder that
# cannot be used is told at once, in plain words, and nothing is left behind for it.
self="$(printf '%q' "$0")"
clone="$(realpath -- "$(dirname "$0")/..")"
own="Give a folder of your own, such as ~/Kestrune; do not run this command with sudo."
refuse() {
  printf '%s\n' "$@" >&2
  exit 2
}
# An earlier install is known by the program and the help it left.
installed() {
  [ -f "$1/kestrune" ] && [ ! -L "$1/kestrune" ] && [ -x "$1/kestrune" ] && [ -d "$1/help" ]
}
# A program folder given as an argument is taken from where the user typed it, before
# leaving for the clone.
folder=""
if [ "$#" -gt 1 ]; then
  refuse "The program folder is one argument, but $# were given." \
    "A name with blanks goes in quotes:" \
    "  bash ${self} \"$*\""
fi
if [ "$#" -eq 1 ]; then
  if [ -z "$1" ]; then
    refuse "The program folder given is empty; give a path, or nothing for ~/Kestrune."
  fi
  if [ "${1:0:1}" = "~" ]; then
    refuse "The program folder given, $1, begins with a ~ that the shell did not turn into" \
      "a home folder: a ~ in quotes is kept as it is. Leave the ~ outside the quotes," \
      "as in ~/\"My Records\", or write \$HOME in its place."
  fi
  folder="$(realpath -m -- "$1")"
elif [ -n "${HOME:-}" ]; then
  # The folder used when none is given is checked like any other: a clone made at
  # ~/Kestrune, or a ~/Kestrune that holds someone's own files, is no place for records.
  folder="$(realpath -m -- "$HOME/Kestrune")"
fi
if [ -n "$folder" ]; then
  # Links are resolved on both sides: a folder reached through a link is still in the
  # clone, where cleaning the clone or deleting build/ would take every record with it.
  if [ "$folder" = "$clone" ] || [[ "$folder" == "$clone"/* ]]; then
    where="inside the clone ${clone}"
    [ "$folder" != "$clone" ] || where="the clone itself"
    instead="Give a folder outside the clone, such as ~/Kestrune (the one used when none is given)."
    [ "$#" -eq 1 ] || instead="Give a folder outside the clone as the command's one argument."
    refuse "The program folder ${folder} is ${where}:" \
      "cleaning or deleting the clone or its build/ would delete the program and your records." \
      "$instead"
  fi
  if [ -e "$folder" ]; then
    if [ ! -d "$folder" ]; then
      refuse "${folder} is not a folder." \
        "Give a folder, or a path that does not exist yet, for the program folder."
    fi
    if [ ! -r "$folder" ] || [ ! -w "$folder" ] || [ ! -x "$folder" ]; then
      refuse "You cannot open and write in ${folder}." "$own"
    fi
    # Anything else already there is someone's own files, which the shipped files must
    # not be mixed in with.
    if [ -n "$(ls -A -- "$folder")" ] && ! installed "$folder"; then
      refuse "${folder} already holds other files and is not a program folder of Kestrune." \
        "Give a new or empty folder, such as ~/Kestrune, or the program folder of an earlier install."
    fi
  else
    parent="$(dirname -- "$folder")"
    while [ ! -e "$parent" ]; do
      parent="$(dirname -- "$parent")"
    done
    if [ ! -d "$parent" ]; then
      refuse "${folder} cannot be made: ${parent} is not a folder." \
        "Give a folder, or a path that does not exist yet, for the program folder."
    fi
    if [ ! -w "$parent" ] || [ ! -x "$parent" ]; then
      refuse "${folder} cannot be made: you cannot open and write in ${parent}." "$own"
    fi
  fi
fi
# Before leaving the user's folder, so that a message naming the install script gives a
# path that works from there.
bash "$(dirname "$0")/install-packages.sh"
cd "$clone"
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

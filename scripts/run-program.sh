#!/usr/bin/env bash
# Installs what is missing, builds Kestrune, installs it into its program folder and
# starts it from there. The program folder is ~/Kestrune unless another one is given:
#   bash scripts/run-program.sh [program-folder]
#   bash scripts/run-program.sh --help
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
usage() {
  cat <<EOF
Usage:
  bash ${self}
      installs what is missing, builds Kestrune, installs it into its program folder
      ~/Kestrune and starts it from there
  bash ${self} FOLDER
      the same with FOLDER as the program folder: a new or empty folder, or the program
      folder of an earlier install (in quotes when its name holds blanks)
The program folder holds the program, its shipped files and every record you make;
installing again replaces the shipped files only. A folder whose name begins with -
is given as ./-name. More in the README, under "Set-up on a fresh Debian 12 machine":
  ${clone}/README.md
EOF
}
# An option would otherwise be taken for a folder, and the build started to install there.
for argument in "$@"; do
  case "$argument" in
    -h | --help)
      usage
      exit 0
      ;;
    -*)
      {
        echo "The command has no option ${argument}."
        usage
      } >&2
      exit 2
      ;;
  esac
done
# root's build in a user's clone leaves there what the user cannot write, and would
# install and start the program as root: the clone's owner runs it instead.
if [ "$(id -u)" -eq 0 ] && [ "$(stat -c %u -- "$clone")" -ne 0 ]; then
  owner="$(stat -c %U -- "$clone")"
  [ "$owner" != "UNKNOWN" ] || owner="the user $(stat -c %u -- "$clone")"
  again="bash ${self}"
  [ "$#" -eq 0 ] || again+="$(printf ' %q' "$@")"
  refuse "You are running this command as root in ${clone}, a clone that belongs to ${owner}." \
    "As root it would leave there a build that ${owner} cannot write, and install and start" \
    "Kestrune as root. Run it as ${owner}, without sudo:" \
    "  ${again}"
fi
# Nor can a build go on over one that root left in the clone.
bash "$(dirname "$0")/check-build.sh" build
# An earlier install is known by the program and the help it left.
installed() {
  [ -f "$1/kestrune" ] && [ ! -L "$1/kestrune" ] && [ -x "$1/kestrune" ] && [ -d "$1/help" ]
}
# Refuses a folder the user cannot open and write in, saying why where it can be told.
# $1 opens the message; $2 is the folder.
unwritable() {
  local options rights
  options="$(findmnt -n -o OPTIONS -T "$2" 2>/dev/null || true)"
  if [[ ",${options}," == *,ro,* ]]; then
    refuse "$1 $2, which is on a read-only file system." \
      "Give a folder on a file system that can be written."
  fi
  rights="$(stat -c %A -- "$2")"
  if [ "$(stat -c %u -- "$2")" -eq "$(id -u)" ] && [[ "$rights" != ?rwx* ]]; then
    refuse "$1 $2, whose rights (${rights}) keep out even you, its owner." \
      "Give them to yourself with chmod u+rwx $(printf '%q' "$2"), or give another folder."
  fi
  refuse "$1 $2." "$own"
}
# A running program holds the system's lock on its folder (an earlier version, on its
# hidden lock file there): the same lock is tried here, without waiting, and let go at once.
held() {
  local status=0 old="$1/.kestrune.lock"
  flock -n -E 75 "$1" true 2>/dev/null || status=$?
  [ "$status" -ne 75 ] || return 0
  # Opened for reading only, so that no lock file is ever made, and never a link or a pipe.
  if [ -f "$old" ] && [ ! -L "$old" ]; then
    status=0
    { flock -n -E 75 3 || status=$?; } 2>/dev/null 3<"$old"
    [ "$status" -ne 75 ] || return 0
  fi
  return 1
}
# A program folder given as an argument is taken from where the user typed it, before
# leaving for the clone.
folder=""
if [ "$#" -gt 1 ]; then
  refuse "The program folder is one argument, but $# were given." \
    "If you meant one name with blanks, put it in quotes:" \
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
      unwritable "You cannot open and write in" "$folder"
    fi
    # Anything else already there is someone's own files, which the shipped files must
    # not be mixed in with.
    shopt -s nullglob
    shown=("$folder"/*)
    shopt -s dotglob
    entries=("$folder"/*)
    shopt -u nullglob dotglob
    if [ "${#entries[@]}" -gt 0 ] && ! installed "$folder"; then
      others="already holds other files"
      # ls shows such a folder empty: one of its files is named.
      [ "${#shown[@]}" -gt 0 ] ||
        others="holds hidden files, such as $(printf '%q' "${entries[0]##*/}") (ls -A lists them),"
      refuse "${folder} ${others} and is not a program folder of Kestrune." \
        "Give a new or empty folder, such as ~/Kestrune, or the program folder of an earlier install."
    fi
    # Installing over a running program would replace it under it and start a second
    # copy, which the lock turns away.
    if held "$folder"; then
      refuse "Kestrune is running with the program folder ${folder}." \
        "Close it first, then run this command again."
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
      unwritable "${folder} cannot be made: you cannot open and write in" "$parent"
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

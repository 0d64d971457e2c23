#!/usr/bin/env bash
# Installs what is missing, builds Kestrune with its tests and runs every test. The
# file codecs are also built and run once under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
bash "$(dirname "$0")/check-build.sh" build build-sanitize
# Before leaving the user's folder, so that a message naming the install script gives a
# path that works from there.
bash "$(dirname "$0")/install-packages.sh"
cd "$(dirname "$0")/.."
bash scripts/build.sh
jobs="$(nproc)"

# The tests get a temporary folder of their own, which must be as empty after the run as
# before it: a test removes everything it made, whatever names it holds. Qt's run-time
# folder lies beside it, since Qt leaves it by design.
# It is open to all, sticky, like /tmp: some tests run a step as another user.
scratch="$(mktemp -d)"
trap 'rm -rf -- "$scratch"' EXIT
chmod 755 "$scratch"
mkdir -m 1777 "$scratch/tmp"
mkdir -m 700 "$scratch/runtime"
export TMPDIR="$scratch/tmp" XDG_RUNTIME_DIR="$scratch/runtime"

leftovers() {
  local names
  names="$(find "$TMPDIR" -mindepth 1 -maxdepth 1 -printf '  %P\n' | head -20)"
  if [ -n "$names" ]; then
    echo "The tests (${1}) left these in their temporary folder:" >&2
    echo "$names" >&2
    return 1
  fi
}

ctest --test-dir build --output-on-failure -j"$jobs"
leftovers "build"

echo "== Codec tests under AddressSanitizer and UndefinedBehaviorSanitizer =="
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DKESTRUNE_SANITIZE=ON >/dev/null
cmake --build build-sanitize -j"$jobs" --target sanitized_tests
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize -L sanitized --output-on-failure -j"$jobs"
leftovers "sanitizers"

#!/usr/bin/env bash
# Installs what is missing, builds Kestrune with its tests and runs every test. The
# file codecs are also built and run once under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
# Before leaving the user's folder, so that a message naming the install script gives a
# path that works from there.
bash "$(dirname "$0")/install-packages.sh"
cd "$(dirname "$0")/.."
bash scripts/build.sh
jobs="$(nproc)"

ctest --test-dir build --output-on-failure -j"$jobs"

echo "== Codec tests under AddressSanitizer and UndefinedBehaviorSanitizer =="
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DKESTRUNE_SANITIZE=ON >/dev/null
cmake --build build-sanitize -j"$jobs" --target sanitized_tests
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize -L sanitized --output-on-failure -j"$jobs"

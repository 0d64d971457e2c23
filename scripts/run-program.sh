#!/usr/bin/env bash
# Installs what is missing, builds Kestrune and starts it. Without a display it starts
# under a virtual X server, so it can be seen to start on a headless machine.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-packages.sh
bash scripts/build.sh
if [ -n "${DISPLAY:-}" ]; then
  exec ./build/kestrune
else
  echo "No display: starting Kestrune under xvfb-run (a virtual 1280 x 1024 screen). Ctrl+C ends it."
  exec xvfb-run -a -s "-screen 0 1280x1024x24" ./build/kestrune
fi

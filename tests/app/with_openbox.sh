#!/usr/bin/env bash
# Runs a command on an X server of its own, 1920 x 1080, whose windows openbox manages, then ends
# both. usage: with_openbox.sh COMMAND [ARGUMENTS...]
set -u
if ! command -v openbox >/dev/null; then
  echo "with_openbox.sh: openbox is not installed (scripts/packages.txt lists it)"
  exit 1
fi
exec xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" bash -c '
  openbox --sm-disable >/dev/null 2>&1 &
  wm=$!
  MORVENTA_WINDOW_MANAGER=openbox "$@"
  status=$?
  kill "$wm"
  wait "$wm" 2>/dev/null
  exit "$status"' with_openbox "$@"

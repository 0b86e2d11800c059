#!/usr/bin/env bash
# Runs a command as a Wayland client of its own headless Weston (GL renderer, never idle, with
# the screenshooter), then ends that Weston. usage: with_weston.sh SCALE COMMAND [ARGUMENTS...]
# The output is 1280 x 800 unless MORVENTA_WESTON_SIZE gives WIDTHxHEIGHT.
set -u
scale=$1
shift
runtime=$(mktemp -d)  # mode 0700, as Wayland wants its runtime folder
socket=morventa-test
size=${MORVENTA_WESTON_SIZE:-1280x800}
width=${size%x*}
height=${size#*x}
# No panel: the area a window is maximized to is the whole output from the start, not whatever the
# shell's panel had claimed by the time the window maps. No animations: a window that maps within
# the shell's first second was seen tinted (red + 3) in the first screenshot.
printf '[shell]\npanel-position=none\nstartup-animation=none\nanimation=none\nfocus-animation=none\n' >"$runtime/weston.ini"
XDG_RUNTIME_DIR="$runtime" weston --backend=headless-backend.so --use-gl --idle-time=0 --debug --socket="$socket" \
  --config="$runtime/weston.ini" --width="$width" --height="$height" --scale="$scale" --log="$runtime/weston.log" &
weston_pid=$!
for ((wait = 0; wait < 100; wait++)); do
  [[ -S "$runtime/$socket" ]] && break
  sleep 0.1
done
if [[ ! -S "$runtime/$socket" ]]; then
  echo "with_weston.sh: Weston did not start:"
  cat "$runtime/weston.log"
  kill "$weston_pid" 2>/dev/null
  rm -rf "$runtime"
  exit 1
fi
# The headless back end announces no wl_seat but does offer text input (zwp_text_input_manager_v1),
# and Qt 6.4 then makes its Wayland input context, which asks the missing seat for its text input
# when a line edit takes a key release (QLineEdit::keyReleaseEvent asks for the input panel): a
# null pointer, and the test dies with a segmentation fault. No desktop lacks a seat, and without
# one no key reaches the program; a test's own key events do, so the tests run without an input
# method.
run_client() {
  XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland QT_IM_MODULE=none "$@" 2>"$runtime/client.err"
  local status=$?
  cat "$runtime/client.err" >&2
  return "$status"
}
run_client "$@"
status=$?
# Qt 6.4's Wayland client can free a proxy twice when its event thread and the main thread both
# dispatch (fixed upstream in qtwayland change 445585, after Debian 12's 6.4.2): libwayland then
# aborts in wl_proxy_unref, about one run in ten here. That abort alone, and only once, is run again;
# any other failure, or the same one twice, fails the suite.
if [[ $status -eq 134 ]] && grep -q "wl_proxy_unref: Assertion" "$runtime/client.err"; then
  echo "with_weston.sh: Qt's Wayland client aborted in wl_proxy_unref (a known Qt 6.4 race); running once more"
  run_client "$@"
  status=$?
fi
kill "$weston_pid"
wait "$weston_pid" 2>/dev/null
rm -rf "$runtime"
exit "$status"

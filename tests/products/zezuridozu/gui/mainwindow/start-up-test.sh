#!/usr/bin/env bash
# zorbel-spam-filter from a copy of its folder:
#   start-up-test.sh headless PROGRAM SYSTEM_FOLDER
#     without a display: a missing filter.so and a missing config.cfg each end
#     start-up with the report on standard error, status 1, nothing created.
#   start-up-test.sh gui PROGRAM SYSTEM_FOLDER INTERCEPTOR
#     on a display, started minimised: the window's socket appears and the
#     window stays out of sight; a second start says the program runs (on
#     standard error, as it has no display) and brings the first one's window
#     up; SIGTERM ends the program with status 0.
set -uo pipefail
mode="$1" program="$2" system="$3"
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }
install_copy() {
  rm -rf "$folder/app" && mkdir -p "$folder/app/system"
  cp "$program" "$folder/app/" && cp "$system"/config.cfg "$system"/emailprograms.dat "$folder/app/system/"
}
export XDG_CONFIG_HOME="$folder/config"

if [ "$mode" = headless ]; then
  install_copy
  out="$(cd / && env -u DISPLAY -u WAYLAND_DISPLAY "$folder/app/zorbel-spam-filter" 2>&1)" && fail "status 0 without filter.so"
  grep -q "Couldn't load the dll: ./system/filter.so" <<<"$out" || fail "no report of the missing library: $out"
  grep -q "Method: GuiApp::InitInstance" <<<"$out" || fail "the report names no method: $out"
  install_copy
  rm "$folder/app/system/config.cfg"
  out="$(env -u DISPLAY -u WAYLAND_DISPLAY "$folder/app/zorbel-spam-filter" 2>&1)" && fail "status 0 without config.cfg"
  grep -q "config.cfg" <<<"$out" || fail "no report of the missing configuration: $out"
  [ ! -e "$folder/app/system/good.dat" ] || fail "a data file was created before the configuration was read"
  exit 0
fi

interceptor="$4"
install_copy
cp "$interceptor" "$folder/app/system/filter.so"
export XDG_RUNTIME_DIR="$folder/runtime" && mkdir -m 700 "$XDG_RUNTIME_DIR"
"$folder/app/zorbel-spam-filter" -minimized &
pid=$!
for _ in $(seq 100); do
  [ -S "$XDG_RUNTIME_DIR/zorbel-spam/main-window" ] && break
  sleep 0.1
done
[ -S "$XDG_RUNTIME_DIR/zorbel-spam/main-window" ] || { kill -KILL $pid; fail "the window's socket never appeared"; }
visible() { xdotool search --onlyvisible --name "^Zorbel Spam Filter\$" >/dev/null 2>&1; }
sleep 1
visible && { kill -KILL $pid; fail "the window showed although started minimised"; }
out="$(env -u DISPLAY -u WAYLAND_DISPLAY "$folder/app/zorbel-spam-filter" 2>&1)" || fail "second start: status $?"
grep -q "Zorbel Spam Filter is already running." <<<"$out" || fail "second start said: $out"
for _ in $(seq 50); do visible && break; sleep 0.1; done
visible || { kill -KILL $pid; fail "the second start did not bring the window up"; }
kill -TERM $pid
for _ in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
if kill -0 $pid 2>/dev/null; then kill -KILL $pid; fail "SIGTERM did not end the program"; fi
wait $pid || fail "status $? after SIGTERM"
[ -e "$folder/app/system/good.dat" ] || fail "the data files were not initialised"

#!/usr/bin/env bash
# zorbel-spam-filter end to end on a display, as a user meets it: a missing
# config.cfg or filter.so ends start-up with the report box; the first
# start shows the welcome dialog; without a tray the program says so and goes
# on; requests from `zorbel-spam ask` are answered through the training
# dialog and trained, five trainings of a store save it and four do not; a
# second start says the program runs and brings the hidden window forward;
# the close box only hides it; SIGTERM while a training dialog waits saves the
# pending trainings and ends with status 0; "Don't show me again." ticked
# keeps the welcome dialog away. Started again with -minimized it
# shows no window, and 20 clients at once, one of them waiting on a training
# dialog while the others arrive, all get their verdict.
# usage: zorbel-spam-filter-test.sh BIN_FOLDER   (under xvfb-run -a dbus-run-session --)
set -u
bin="$1"
work="$(mktemp -d)"
program="$work/program"
pid=""
cleanup() { [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
failures=0
check() {  # check NAME EXPECTED ACTUAL
  if [ "$2" != "$3" ]; then
    echo "FAIL $1: expected [$2], got [$3]"
    failures=$((failures + 1))
    return 1
  fi
}
[ -n "${DISPLAY:-}" ] || { echo "FAIL no display: run under xvfb-run -a dbus-run-session --"; exit 1; }

mkdir -p "$program" "$work/home" "$work/runtime" "$work/mail"
chmod 700 "$work/runtime"
cp "$bin/zorbel-spam-filter" "$program/"
cp -r "$bin/system" "$program/"
rm -f "$program/system/good.dat" "$program/system/spam.dat"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/runtime"
export WEBKIT_DISABLE_COMPOSITING_MODE=1 NO_AT_BRIDGE=1
tool="$bin/zorbel-spam"
for n in 1 2 3 4 5 6 7; do
  printf 'From: a%s@example.org\nSubject: note %s\n\nAgenda item %s for Monday.\n' "$n" "$n" "$n" \
    > "$work/mail/$n.eml"
done

# Waits until a window whose name matches is shown; its id.
window() {  # window NAME_PATTERN
  local id=""
  for _ in $(seq 1 150); do
    id="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)"
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.2
  done
  return 1
}
# Gives the window one key with the pointer over it (without a window
# manager the keyboard follows the pointer).
press() {  # press NAME_PATTERN KEY
  local id
  id="$(window "$1")" || { echo "FAIL no window named $1"; failures=$((failures + 1)); return 1; }
  sleep 1  # the page fills after the frame maps
  xdotool mousemove --window "$id" 40 40
  xdotool key "$2"
}
store_count() {  # the number of messages a store file holds (its first 4 bytes)
  if [ -s "$1" ]; then od -An -tu4 -N4 "$1" | tr -d ' '; else echo 0; fi
}
ask() {  # ask N KEY: one request, the training dialog answered with KEY
  "$tool" ask --timeout 60 "$work/mail/$1.eml" > "$work/ask.out" 2> "$work/ask.err" &
  local asker=$!
  press '^Filter training - is this e-mail a spam\?$' "$2"
  wait "$asker"
  check "ask $1: exit status" "0" "$?" || cat "$work/ask.err"
  check "ask $1: verdict" "$work/mail/$1.eml	1" "$(cat "$work/ask.out")"
}

# A missing config.cfg or filter.so ends start-up with the report box.
for missing in config.cfg filter.so; do
  mv "$program/system/$missing" "$work/$missing"
  "$program/zorbel-spam-filter" > "$work/out" 2> "$work/err" &
  pid=$!
  press '^Zorbel Spam Filter Error$|^Spam Filter Error$' Return
  wait "$pid"
  check "no $missing: exit status" "1" "$?"
  pid=""
  mv "$work/$missing" "$program/system/$missing"
done
rm -f "$program/system/good.dat" "$program/system/spam.dat"

# First start: the welcome dialog, then the report that no tray runs here.
"$program/zorbel-spam-filter" > "$work/out" 2> "$work/err" &
pid=$!
press '^Welcome to Zorbel Spam Filter$' Return
press '^Zorbel Spam Filter Error$' Return
window '^Zorbel Spam Filter$' > /dev/null
check "welcome: Ok with the box unticked keeps it" "true" \
  "$("$tool" config --dir "$program" get ShowWelcomeDialog)"

# Enter in the training dialog takes the filter's side: not spam here.
for n in 1 2 3 4; do ask "$n" Return; done
sleep 1
check "four trainings: not saved yet" "0" "$(store_count "$program/system/good.dat")"
ask 5 Return
sleep 1
check "five trainings: saved" "5" "$(store_count "$program/system/good.dat")"

# The close box (Escape) only hides the window; a second start says the
# program runs and brings it back.
press '^Zorbel Spam Filter$' Escape
sleep 1
check "close box: still running" "yes" "$(kill -0 "$pid" 2>/dev/null && echo yes)"
check "close box: hidden" "" "$(xdotool search --onlyvisible --name '^Zorbel Spam Filter$' 2>/dev/null)"
"$program/zorbel-spam-filter" > "$work/second.out" 2> "$work/second.err" &
second=$!
press '^Zorbel Spam Filter Information$' Return
wait "$second"
check "second start: exit status" "0" "$?"
check "second start: the first window shows itself" "yes" \
  "$(window '^Zorbel Spam Filter$' > /dev/null && echo yes)"

# SIGTERM while a training dialog waits: the pending training is saved.
ask 6 Return
"$tool" ask --timeout 60 "$work/mail/7.eml" > "$work/ask.out" 2> "$work/ask.err" &
asker=$!
window '^Filter training - is this e-mail a spam\?$' > /dev/null
kill -TERM "$pid"
wait "$pid"
check "SIGTERM: exit status" "0" "$?"
pid=""
check "SIGTERM: pending training saved" "6" "$(store_count "$program/system/good.dat")"
wait "$asker"
check "SIGTERM: the waiting request gets no verdict" "1" "$?"

# The welcome dialog again, its box ticked from the keyboard: it is kept off,
# and the next start goes straight to the main window.
"$program/zorbel-spam-filter" > "$work/out" 2> "$work/err" &
pid=$!
press '^Welcome to Zorbel Spam Filter$' Tab && xdotool key Tab space Return
press '^Zorbel Spam Filter Error$' Return
window '^Zorbel Spam Filter$' > /dev/null
check "welcome: the box ticked turns it off" "false" \
  "$("$tool" config --dir "$program" get ShowWelcomeDialog)"
kill -TERM "$pid"
wait "$pid"
"$program/zorbel-spam-filter" > "$work/out" 2> "$work/err" &
pid=$!
press '^Zorbel Spam Filter Error$' Return
check "welcome ticked off: the next start opens the main window" "yes" \
  "$(window '^Zorbel Spam Filter$' > /dev/null && echo yes)"
check "welcome ticked off: no welcome dialog" "" \
  "$(xdotool search --onlyvisible --name '^Welcome to' 2>/dev/null)"
kill -TERM "$pid"
wait "$pid"
pid=""

# -minimized: no welcome dialog, no main window; 20 clients at once.
"$program/zorbel-spam-filter" -minimized > "$work/out" 2> "$work/err" &
pid=$!
press '^Zorbel Spam Filter Error$' Return
sleep 2
check "-minimized: no welcome dialog" "" "$(xdotool search --onlyvisible --name '^Welcome to' 2>/dev/null)"
check "-minimized: no main window" "" "$(xdotool search --onlyvisible --name '^Zorbel Spam Filter$' 2>/dev/null)"
mkdir -p "$work/many"
askers=()
for n in $(seq 1 20); do
  printf 'From: c%s@example.org\nSubject: many %s\n\nLine %s.\n' "$n" "$n" "$n" > "$work/many/$n.eml"
  "$tool" ask --timeout 120 "$work/many/$n.eml" > "$work/many/$n.out" 2>&1 &
  askers+=($!)
  [ "$n" = 1 ] && window '^Filter training - is this e-mail a spam\?$' > /dev/null
done
for _ in $(seq 1 240); do
  running=0
  for asker in "${askers[@]}"; do kill -0 "$asker" 2>/dev/null && running=$((running + 1)); done
  [ "$running" = 0 ] && break
  id="$(xdotool search --onlyvisible --name '^Filter training - is this e-mail a spam\?$' 2>/dev/null | tail -1)"
  if [ -n "$id" ]; then
    sleep 0.5
    xdotool mousemove --window "$id" 40 40
    xdotool key Return
  fi
  sleep 0.5
done
verdicts=0
for n in $(seq 1 20); do
  grep -q "^$work/many/$n.eml	1\$" "$work/many/$n.out" && verdicts=$((verdicts + 1))
done
check "20 clients at once: every verdict" "20" "$verdicts" ||
  { head -3 "$work/many/1.out" "$work/many/20.out"
    grep -m1 -A40 "ERROR\|runtime error" "$work/err" || tail -40 "$work/err"; }
kill -TERM "$pid"
wait "$pid"
check "second life, SIGTERM: exit status" "0" "$?"
pid=""
check "second life: every training kept" "26" "$(store_count "$program/system/good.dat")"

[ "$failures" = 0 ] && echo "zorbel-spam-filter: every check passed"
exit $((failures > 0))

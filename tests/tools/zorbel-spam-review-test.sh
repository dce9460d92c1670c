#!/usr/bin/env bash
# zorbel-spam review end to end. "headless": without a display it says so on
# one line and fails, and a usage mistake is told apart. "gui" (under a
# display): Enter in the training dialog takes the filter's side and trains
# that store, which is saved; closing the dialog stops the review and
# teaches nothing.
set -u
mode="$1"
tool="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
check() {  # check NAME EXPECTED ACTUAL
  if [ "$2" != "$3" ]; then
    echo "FAIL $1: expected [$2], got [$3]"
    failures=$((failures + 1))
  fi
}
printf 'From: a@example.org\nSubject: meeting notes\n\nAgenda for Monday.\n' > "$work/one.eml"
printf 'From: b@example.org\nSubject: second\n\nMore words.\n' > "$work/two.eml"

if [ "$mode" = headless ]; then
  env -u DISPLAY -u WAYLAND_DISPLAY "$tool" review --dir "$work/program" "$work/one.eml" \
    > "$work/out" 2> "$work/err"
  check "no display: exit code" "1" "$?"
  check "no display: one line" "1" "$(wc -l < "$work/err")"
  check "no display: says so" "yes" "$(grep -q 'no display' "$work/err" && echo yes)"
  check "no display: nothing saved" "no" "$([ -e "$work/program/system" ] && echo yes || echo no)"
  "$tool" review --dir "$work/program" > /dev/null 2> "$work/err"
  check "no file: usage exit code" "2" "$?"
  check "the tool itself loads no GTK or WebKit" "0" "$(ldd "$tool" | grep -ciE 'gtk|webkit')"
  exit $((failures > 0))
fi

# Waits for the training dialog, then gives it one key with the pointer over
# it (without a window manager the keyboard follows the pointer).
answer() {  # answer KEY
  local window=""
  for _ in $(seq 1 100); do
    window="$(xdotool search --name '^Filter training - is this e-mail a spam\?$' 2>/dev/null | head -1)"
    [ -n "$window" ] && break
    sleep 0.2
  done
  [ -n "$window" ] || { echo "FAIL the training dialog did not appear"; return 1; }
  sleep 1  # the page fills after the frame maps
  xdotool mousemove --window "$window" 40 40
  xdotool key "$1"
}

WEBKIT_DISABLE_COMPOSITING_MODE=1 NO_AT_BRIDGE=1 \
  "$tool" review --dir "$work/program" "$work/one.eml" > "$work/out" 2> "$work/err" &
answer Return
wait $!
check "Enter: exit code" "0" "$?"
check "Enter at 50%: not spam" "$work/one.eml	good" "$(head -1 "$work/out")"
check "Enter: tally" "learnt 1 good and 0 spam message(s)" "$(tail -1 "$work/out")"
check "good store saved" "01000000" "$(head -c 4 "$work/program/system/good.dat" | od -An -tx1 | tr -d ' \n')"
check "spam store not written" "no" "$([ -e "$work/program/system/spam.dat" ] && echo yes || echo no)"

WEBKIT_DISABLE_COMPOSITING_MODE=1 NO_AT_BRIDGE=1 \
  "$tool" review --dir "$work/program" "$work/two.eml" "$work/one.eml" > "$work/out" 2> "$work/err" &
answer Escape
wait $!
check "Escape: exit code" "0" "$?"
check "Escape: stops at the first" "$work/two.eml	not reviewed: the dialog was closed" "$(head -1 "$work/out")"
check "Escape: tally" "learnt 0 good and 0 spam message(s)" "$(tail -1 "$work/out")"
check "good store unchanged" "01000000" "$(head -c 4 "$work/program/system/good.dat" | od -An -tx1 | tr -d ' \n')"
exit $((failures > 0))

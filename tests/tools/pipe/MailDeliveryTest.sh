#!/usr/bin/env bash
# procmail and maildrop deliver the test corpora into Maildirs through the
# pipe client, against a window answering a fixed verdict: every message
# arrives once, byte for byte as it came apart from the tag, and exactly the
# ones the window calls spam are tagged. Without a running program nothing is
# tagged and nothing is lost.
#   usage: MailDeliveryTest.sh PIPE_CLIENT VERDICT_WINDOW CORPORA_DIR
set -u
pipe="$(realpath "$1")" window="$(realpath "$2")" corpora="$(realpath "$3")"
for tool in procmail maildrop maildirmake.maildrop; do
  command -v "$tool" > /dev/null || { echo "FAIL $tool is missing (Debian packages procmail, maildrop)"; exit 1; }
done
work="$(mktemp -d)"
window_pid=""
trap '[ -n "$window_pid" ] && kill "$window_pid" 2> /dev/null; rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

# It starts once per message: no GLib, GMime or GUI library may come with it.
heavy="$(ldd "$pipe" | grep -oE 'lib(glib|gobject|gio|gmime|gtk|gdk|webkit|xml2)[^ ]*' | tr '\n' ' ')"
[ -z "$heavy" ] || fail "the pipe client loads $heavy"

# Messages as an MDA meets them: as kept (many with an mbox From line), and
# with CR LF line ends.
mkdir "$work/mail"
for file in "$corpora"/golden/spam/0000* "$corpora"/golden/good/0003* "$corpora"/plain/*.eml \
            "$corpora"/encodings/*.eml "$corpora"/attachments/*.eml; do
  name="$(basename "$(dirname "$file")")-$(basename "$file")"
  cp "$file" "$work/mail/$name"
  sed 's/\r*$/\r/' "$file" > "$work/mail/crlf-$name"
done

start_window() {  # start_window VERDICT
  "$window" "$1" > "$work/window.out" 2> "$work/window.err" &
  window_pid=$!
  for _ in $(seq 100); do
    grep -q ready "$work/window.out" 2> /dev/null && return
    sleep 0.05
  done
  fail "the verdict window did not start: $(cat "$work/window.err")"
}
stop_window() { kill "$window_pid"; wait "$window_pid" 2> /dev/null; window_pid=""; }

# procmail clears the environment, and this folder is no user's runtime folder.
cat > "$work/procmail.rc" <<RC
SHELL=/bin/sh
XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR
LOGFILE=$work/procmail.log
:0 fw
| $pipe
:0
$work/box/
RC
# maildrop takes only 0 from a filter: 1 (not spam) and 3 (no verdict) are
# fine here too; anything else keeps the message for a later try.
printf 'xfilter "%s || test $? -le 3"\nto "%s"\n' "$pipe" "$work/box" > "$work/maildrop.rc"
chmod 600 "$work/maildrop.rc"

deliver() {  # deliver MDA MESSAGE: the one delivered file, in $work/delivered
  rm -rf "$work/box" "$work/delivered"
  if [ "$1" = maildrop ]; then
    maildirmake.maildrop "$work/box"
    maildrop "$work/maildrop.rc" < "$2" 2>> "$work/mda.err"
  else
    procmail -m "$work/procmail.rc" < "$2" 2>> "$work/mda.err"
  fi
  local status=$? files=("$work"/box/new/*)
  [ "$status" -eq 0 ] || fail "$1 $(basename "$2"): exit status $status"
  [ "${#files[@]}" -eq 1 ] && [ -f "${files[0]}" ] || { fail "$1 $(basename "$2"): not delivered once"; return 1; }
  cp "${files[0]}" "$work/delivered"
}

# The source as the Maildir should hold it: procmail leaves out an mbox
# From line when it delivers into a Maildir, maildrop keeps it. A message
# procmail took from a filter ends with LF LF: it adds an LF when not.
expected() {  # expected MDA MESSAGE [filtered]
  if [ "$1" = procmail ]; then
    sed '1{/^From /d}' "$2"
    [ -n "${3:-}" ] && [ "$(tail -c 2 "$2" | od -An -tx1 | tr -d ' ')" != 0a0a ] && echo
  else
    cat "$2"
  fi
}

# The delivered message with our marks taken out again.
untagged() {
  sed -e '/^X-Spam-Flag: YES\r\{0,1\}$/d' -e '/^X-Spam-Status: Yes\r\{0,1\}$/d' \
      -e '/^Subject: \[SPAM\]\r\{0,1\}$/d' -e '0,/^Subject: \[SPAM\] /s//Subject: /' "$work/delivered"
}

for verdict in 2 1 none; do
  [ "$verdict" != none ] && start_window "$verdict"
  for mda in procmail maildrop; do
    for message in "$work"/mail/*; do
      name="$mda $(basename "$message") verdict $verdict"
      deliver "$mda" "$message" || continue
      flags="$(grep -c '^X-Spam-Flag: YES' "$work/delivered")"
      if [ "$verdict" = 2 ]; then
        [ "$flags" -ge 1 ] || fail "$name: not tagged"
        cmp -s <(untagged) <(expected "$mda" "$message" filtered) || fail "$name: differs apart from the tag"
      else
        [ "$flags" -eq "$(grep -c '^X-Spam-Flag: YES' "$message")" ] || fail "$name: tagged"
        cmp -s "$work/delivered" <(expected "$mda" "$message") || fail "$name: changed"
      fi
    done
  done
  [ "$verdict" != none ] && stop_window
done

if [ "$failures" -ne 0 ]; then
  echo "MDA errors:"; head -n 20 "$work/mda.err"
  exit 1
fi
echo "all delivered"

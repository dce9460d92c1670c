#!/bin/bash
# Runs the config and programs commands of zorbel-spam against a copy of the
# installation defaults in a temporary folder, with a private HOME and XDG
# folders, and checks what the user sees and what reaches the files.
# Usage: SettingsCommandsTest.sh ZORBEL_SPAM DEFAULTS_SYSTEM_FOLDER
set -u
tool=$(realpath "$1")
defaults=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/system" "$work/share/applications" "$work/bin"
cp "$defaults/config.cfg" "$defaults/emailprograms.dat" "$work/system/"
export HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/share" XDG_DATA_DIRS="$work/none"
cd "$work" || exit 1
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# run NAME EXPECTED_STATUS COMMAND...: runs the tool, keeps stdout and stderr.
run() {
    local name=$1 expected=$2
    shift 2
    "$tool" "$@" >"$work/out" 2>"$work/err"
    local status=$?
    [ "$status" -eq "$expected" ] || fail "$name: exit status $status, expected $expected ($(cat "$work/err"))"
}

contains() {  # contains NAME FILE TEXT
    grep -qF -- "$3" "$2" || fail "$1: '$3' missing from $(basename "$2"): $(cat "$2")"
}

# Reading the installed configuration.
run "show" 0 config --dir "$work" show
[ "$(wc -l <"$work/out")" -eq 9 ] || fail "show: expected the nine installed keys: $(cat "$work/out")"
run "get" 0 config --dir "$work" get ProductName
[ "$(cat "$work/out")" = "Zorbel Spam Filter" ] || fail "get: $(cat "$work/out")"
grep -q "ProductName" "$work/system/config.cfg" && fail "config.cfg is not scrambled"

# Bad values are refused with the program's own words, and the file stays.
cp "$work/system/config.cfg" "$work/config.before"
run "boolean yes" 1 config --dir "$work" set StartAutomatically yes
contains "boolean yes" "$work/err" "The value, yes, could not be converted into a boolean. Error details:"
run "training mode out of range" 1 config --dir "$work" set TrainingMode 7
run "empty value" 1 config --dir "$work" set Version ""
contains "empty value" "$work/err" "Parse error. The line is not a valid key=value line. "
run "value with a line break" 1 config --dir "$work" set Version $'1\nTrainingMode=2'
contains "value with a line break" "$work/err" "The key and value cannot be written as one key=value line. "
run "missing key" 1 config --dir "$work" get Missing
contains "missing key" "$work/err" "The key does not exist. "
contains "missing key" "$work/err" " Key: 'Missing'"
cmp -s "$work/system/config.cfg" "$work/config.before" || fail "a refused change reached config.cfg"

# A good value is written and read back.
run "set" 0 config --dir "$work" set TrainingMode 2
run "get after set" 0 config --dir "$work" get TrainingMode
[ "$(cat "$work/out")" = "2" ] || fail "get after set: $(cat "$work/out")"

# A file edited as plain text no longer unscrambles into key=value lines.
printf 'TrainingMode=1\n' >"$work/system/config.cfg"
run "hand-edited file" 1 config --dir "$work" show
contains "hand-edited file" "$work/err" "Parse error. The line is not a valid key=value line. "

# The e-mail programs.
run "list" 0 programs --dir "$work" list
[ "$(wc -l <"$work/out")" -eq 10 ] || fail "list: expected ten programs: $(cat "$work/out")"
contains "list" "$work/out" $'thunderbird\tThunderbird'
[ "$(head -n 1 "$work/out")" = $'fetchmail\tfetchmail' ] || fail "list is not in descending order"

printf '#!/bin/sh\n' >"$work/bin/testmail"
chmod +x "$work/bin/testmail"
printf '[Desktop Entry]\nType=Application\nName=Test Mail Reader\nExec=%s %%u\n' \
    "$work/bin/testmail" >"$work/share/applications/testmail.desktop"
run "add with desktop entry" 0 programs --dir "$work" add "$work/bin/testmail"
contains "add with desktop entry" "$work/out" \
    "If Test Mail Reader is currently running, you will have to restart it before the spam filter is activated."
run "add without desktop entry" 0 programs --dir "$work" add /nowhere/plainmail
run "add again" 0 programs --dir "$work" add /elsewhere/plainmail
contains "add again" "$work/out" "plainmail is already in the list"
run "remove" 0 programs --dir "$work" remove mutt
contains "remove" "$work/out" \
    "If Mutt is currently running, you will have to restart it before the spam filter is deactivated."
run "remove missing" 1 programs --dir "$work" remove mutt
run "list after edits" 0 programs --dir "$work" list
contains "list after edits" "$work/out" $'testmail\tTest Mail Reader'
contains "list after edits" "$work/out" $'plainmail\tplainmail'
grep -q $'^mutt\t' "$work/out" && fail "mutt was not removed"
[ "$(wc -l <"$work/out")" -eq 11 ] || fail "list after edits: $(cat "$work/out")"

# A cut-off file reports the damage and still lists every program it names.
truncate -s -3 "$work/system/emailprograms.dat"
run "truncated list" 0 programs --dir "$work" list
contains "truncated list" "$work/err" "endsWithWholeRecord(bytes)"
[ "$(grep -c $'\t' "$work/out")" -eq 11 ] || fail "truncated list: $(cat "$work/out")"

[ "$failures" -eq 0 ] && echo "all settings command checks passed"
exit $((failures != 0))

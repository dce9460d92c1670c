#!/usr/bin/env bash
# End-to-end run of the command-line tool on a few small messages: train,
# classify and eval in raw mode, stores saved in a program folder, and the
# errors a user meets.
set -u
tool="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
checks=0
check() {  # check NAME EXPECTED ACTUAL
  checks=$((checks + 1))
  if [ "$2" != "$3" ]; then
    echo "FAIL $1: expected [$2], got [$3]"
    failures=$((failures + 1))
  fi
}

mkdir -p "$work/mail"
for i in 1 2 3; do
  printf 'Subject: meeting notes %s\n\nAgenda for the project meeting on Monday.\n' "$i" > "$work/mail/good$i"
  printf 'Subject: WIN CASH NOW %s\n\nClaim your free prize!!! Click here.\n' "$i" > "$work/mail/spam$i"
done
printf 'Subject: project meeting\n\nMonday agenda.\n' > "$work/mail/probe-good"
printf 'Subject: WIN CASH NOW\n\nClaim your free prize!!! Click here.\n' > "$work/mail/probe-spam"

"$tool" train --good --raw --dir "$work/program" "$work"/mail/good? > /dev/null
"$tool" train --spam --raw --dir "$work/program" "$work"/mail/spam? > /dev/null
check "good store written" "yes" "$([ -s "$work/program/system/good.dat" ] && echo yes)"
check "good store message count" "03000000" "$(head -c 4 "$work/program/system/good.dat" | od -An -tx1 | tr -d ' \n')"

out="$("$tool" classify --raw --dir "$work/program" "$work/mail/probe-good" "$work/mail/probe-spam")"
check "classify line count" "2" "$(printf '%s\n' "$out" | wc -l)"
check "probe-good category" "good" "$(printf '%s\n' "$out" | sed -n 1p | cut -f3)"
check "probe-spam category" "spam" "$(printf '%s\n' "$out" | sed -n 2p | cut -f3)"
check "probability has 17 significant digits" "yes" \
  "$(printf '%s\n' "$out" | sed -n 1p | cut -f2 | grep -Eq '^0\.[0-9]{15,}' && echo yes)"

"$tool" classify --raw --dir "$work/program" "$work/mail/missing" > "$work/out" 2> "$work/err"
check "unreadable file exit code" "1" "$?"
check "unreadable file is named on one line" "1" "$(grep -c "mail/missing: An error occurred when trying to open the file for reading. (" "$work/err")"

# Messages judged side by side come out in the order they were named, an
# unreadable one reported in its place; training on several threads trains
# the same store as on one.
many=()
for i in $(seq 40); do many+=("$work/mail/probe-good" "$work/mail/spam$((i % 3 + 1))"); done
many[17]="$work/mail/missing"
"$tool" classify --raw --jobs 1 --dir "$work/program" "${many[@]}" > "$work/one" 2> "$work/one-err"
"$tool" classify --raw --jobs 3 --dir "$work/program" "${many[@]}" > "$work/three" 2> "$work/three-err"
check "classify on three threads exit code" "1" "$?"
check "classify on three threads prints as on one" "$(cat "$work/one")" "$(cat "$work/three")"
check "classify on three threads reports the unreadable file" "$(cat "$work/one-err")" "$(cat "$work/three-err")"
check "classify names every readable file in order" "$(printf '%s\n' "${many[@]}" | grep -v missing)" "$(cut -f1 "$work/three")"
"$tool" train --good --raw --jobs 3 --dir "$work/threads" "$work"/mail/good? > /dev/null
"$tool" train --good --raw --jobs 1 --dir "$work/thread" "$work"/mail/good? > /dev/null
check "train on three threads writes the same store" "yes" \
  "$(cmp -s "$work/threads/system/good.dat" "$work/thread/system/good.dat" && echo yes)"
rm -rf "$work/threads" "$work/thread"
# Read as mail, the test corpora (broken messages among them) are parsed on
# three threads at once.
corpora="$(cd "$(dirname "$0")/../corpora" && pwd)"
mails=("$corpora"/*/*.eml "$corpora"/*/*.eml "$corpora"/*/*.eml)
"$tool" classify --jobs 1 --dir "$work/program" "${mails[@]}" > "$work/one" 2> "$work/one-err"
"$tool" classify --jobs 3 --dir "$work/program" "${mails[@]}" > "$work/three" 2> "$work/three-err"
check "mail on three threads exit code" "0" "$?"
check "mail on three threads prints as on one" "$(cat "$work/one")" "$(cat "$work/three")"
check "mail on three threads classifies every file" "${#mails[@]}" "$(wc -l < "$work/three")"
check "mail on three threads reports each failed check whole" \
  "$(grep -c '^Assertion failed. Message: false$' "$work/one-err")" \
  "$(grep -c '^Assertion failed. Message: false$' "$work/three-err")"
for jobs in 0 257 -1 two; do
  "$tool" classify --raw --jobs "$jobs" --dir "$work/program" "$work/mail/probe-good" > /dev/null 2> "$work/err"
  check "--jobs $jobs is a usage error" "2" "$?"
done

# Every failure is one line on standard error and a non-zero exit.
"$tool" classify --raw --dir "$work/program" "$work/mail/probe-good" > /dev/full 2> "$work/err"
check "full standard output exit code" "1" "$?"
check "full standard output is reported on one line" \
  "zorbel-spam classify: cannot write the results to standard output (No space left on device)" \
  "$(cat "$work/err")"
printf 'not a folder' > "$work/plain-file"
"$tool" train --good --raw --dir "$work/plain-file/program" "$work/mail/good1" > /dev/null 2> "$work/err"
check "unwritable store exit code" "1" "$?"
check "unwritable store is reported on one line" \
  "zorbel-spam train: An error occurred when trying to write the file. ($work/plain-file/program/system/good.dat: Not a directory)" \
  "$(cat "$work/err")"

# "--" ends the options, so a file may be named like one.
cp "$work/mail/probe-spam" "$work/mail/--good"
(cd "$work/mail" && "$tool" classify --raw --dir "$work/program" -- --good) > "$work/out" 2> "$work/err"
check "file named --good after -- exit code" "0" "$?"
check "file named --good after -- is classified" "--good spam" "$(cut -f1,3 "$work/out" | tr '\t' ' ')"

{
  printf '0\tham\tgood1\n1\tspam\tspam1\n2\tham\tgood2\n3\tspam\tspam2\n'
  printf '4\tham\tmissing\n5\tham\tprobe-good\n6\tspam\tprobe-spam\n'
} > "$work/list.tsv"
"$tool" eval --raw --root "$work/mail" "$work/list.tsv" > "$work/eval" 2> "$work/eval-err"
check "eval exit code after an unreadable file" "1" "$?"
check "eval lines" "7" "$(wc -l < "$work/eval")"
check "eval first line" "0	ham	0.5	uncertain	good" "$(head -n 1 "$work/eval")"
# 3 good against 2 spam messages raise tmax to 0.8333: a spam-leaning probe stays uncertain.
check "eval probe-spam is uncertain in the widened band" "uncertain good" \
  "$(grep '^6	spam	0\.[78]' "$work/eval" | cut -f4,5 | tr '\t' ' ')"
check "eval summary" "messages 6, false positives 0, false negatives 3, uncertain 5," \
  "$(tail -n 1 "$work/eval" | sed 's/ [0-9]* msg\/s$//')"
check "eval leaves no store behind" "0" "$(find "$work" -name '*.dat' -not -path "$work/program/*" | wc -l)"

# A cut-off store is kept beside it before the next training saves over it.
cp "$work/program/system/good.dat" "$work/whole-good.dat"
head -c -2 "$work/whole-good.dat" > "$work/program/system/good.dat"
"$tool" train --good --raw --dir "$work/program" "$work/mail/good1" > /dev/null 2> "$work/err"
check "training over a damaged store succeeds" "0" "$?"
kept="$(find "$work/program/system" -name 'good.dat.damaged-*')"
check "damaged store kept once" "1" "$(printf '%s' "$kept" | grep -c .)"
check "kept copy holds the damaged bytes" "yes" \
  "$(head -c -2 "$work/whole-good.dat" | cmp -s - "$kept" && echo yes)"
check "the report names the kept copy" "1" "$(grep -cF "kept as '$kept'" "$work/err")"
check "saved store counts the new message" "04000000" \
  "$(head -c 4 "$work/program/system/good.dat" | od -An -tx1 | tr -d ' \n')"

# A store reached through a link stays a link; the file it points to is replaced.
mkdir "$work/elsewhere"
mv "$work/program/system/spam.dat" "$work/elsewhere/spam.dat"
ln -s ../../elsewhere/spam.dat "$work/program/system/spam.dat"
"$tool" train --spam --raw --dir "$work/program" "$work/mail/spam1" > /dev/null
check "linked store is still a link" "yes" "$([ -L "$work/program/system/spam.dat" ] && echo yes)"
check "linked store's target counts the new message" "04000000" \
  "$(head -c 4 "$work/elsewhere/spam.dat" | od -An -tx1 | tr -d ' \n')"
check "no temporary file beside the target" "spam.dat" "$(ls -A "$work/elsewhere")"

"$tool" eval --raw --mode sometimes --root "$work/mail" "$work/list.tsv" > /dev/null 2> "$work/err"
check "bad mode is a usage error" "2" "$?"
"$tool" train --good --spam --raw "$work/mail/good1" > /dev/null 2> "$work/err"
check "train needs one store" "2" "$?"

echo "$((checks - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]

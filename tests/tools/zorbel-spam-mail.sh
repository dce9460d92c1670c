#!/usr/bin/env bash
# The command-line tool reading mail as mail: train, classify, eval, show
# and explain over the test corpora, in a throwaway program folder.
# usage: zorbel-spam-mail.sh ZORBEL_SPAM CORPORA_DIR
set -euo pipefail
tool=$1
corpora=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"

fail() { echo "FAIL: $*" >&2; exit 1; }

# show: what the training dialog shows of a message.
"$tool" show "$corpora/attachments/mixed.eml" > show.out
grep -qx 'From: Heidi <heidi@example.org>' show.out || fail "show From"
grep -qx 'Subject: Quarterly report and pictures' show.out || fail "show Subject"
grep -qx 'Attachments: report.pdf; logo.png; été.txt' show.out || fail "show Attachments"
grep -qx 'Ivan, the report and two pictures are attached.' show.out || fail "show body"
"$tool" show "$corpora/html/html-only.eml" | grep -qx 'Valid until Sunday' || fail "show HTML text"

# explain before any training: no evidence yet.
"$tool" explain --dir "$work" "$corpora/plain/simple-lf.eml" > explain0.out
grep -qx 'probability 0.500000' explain0.out || fail "explain untrained probability"
grep -q 'no evidence' explain0.out || fail "explain untrained evidence"

# train the two stores the way the program reads mail.
"$tool" train --good --dir "$work" "$corpora"/golden/good/*.eml | grep -qx 'trained 20 message(s) as good' \
  || fail "train good"
"$tool" train --spam --dir "$work" "$corpora"/golden/spam/*.eml | grep -qx 'trained 20 message(s) as spam' \
  || fail "train spam"
[ -s system/good.dat ] && [ -s system/spam.dat ] || fail "stores not saved"

# classify agrees with the golden table and never trains.
before=$(cksum system/good.dat system/spam.dat)
"$tool" classify --dir "$work" "$corpora/golden/probe/easy-ham-2-00377.eml" > classify.out
[ "$(awk -F'\t' '{ printf "%.6f %s", $2, $3 }' classify.out)" = "0.254156 good" ] \
  || fail "classify: $(cat classify.out)"
[ "$before" = "$(cksum system/good.dat system/spam.dat)" ] || fail "classify changed a store"

# explain lists the kept evidence, most telling first.
"$tool" explain --dir "$work" "$corpora/golden/probe/easy-ham-2-00377.eml" > explain.out
grep -qx 'probability 0.254156' explain.out || fail "explain probability"
grep -q '^category good' explain.out || fail "explain category"
awk -F'\t' 'NR > 4 { d = $2 - 0.5; if (d < 0) d = -d; if (NR > 5 && d > last + 1e-12) bad = 1; last = d }
            END { exit (NR > 5 && !bad) ? 0 : 1 }' explain.out || fail "explain evidence order"

# eval, read as mail and raw, over a small list.
i=0
for f in "$corpora"/golden/good/*.eml; do printf '%d\tham\tgood/%s\n' $i "$(basename "$f")"; i=$((i+1)); done > list.tsv
for f in "$corpora"/golden/spam/*.eml; do printf '%d\tspam\tspam/%s\n' $i "$(basename "$f")"; i=$((i+1)); done >> list.tsv
for mode in always automatic off; do
  "$tool" eval --mode $mode --root "$corpora/golden" list.tsv | tail -n 1 | grep -q '^messages 40, ' || fail "eval $mode"
  "$tool" eval --raw --mode $mode --root "$corpora/golden" list.tsv | tail -n 1 | grep -q '^messages 40, ' \
    || fail "eval --raw $mode"
done
echo "zorbel-spam mail commands: ok"

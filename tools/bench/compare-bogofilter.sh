#!/usr/bin/env bash
# Throughput against Debian's bogofilter on the same real mail: both
# bulk-train the first half of the fixed corpus order and classify the second
# half, each reading the files itself; prints msg/s of both and their ratio,
# in raw mode and, where the tool has it, in parsed (mail message) mode.
#   usage: compare-bogofilter.sh [CORPUS_ORDER_TSV]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
order="${1:-${ZS_CORPUS_ORDER:-$root/../shared/corpus-order.tsv}}"
runs="${ZS_BENCH_RUNS:-3}"

"$root/tools/bench/need-bogofilter.sh"
"$root/scripts/install-packages.sh"
data="$("$root/tools/bench/fetch-corpus.sh")"
cmake -S "$root" -B "$root/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$root/build-bench" --target zorbel-spam >/dev/null
tool="$root/build-bench/bin/zorbel-spam"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
total="$(wc -l < "$order")"
half=$((total / 2))
head -n "$half" "$order" | awk -F'\t' -v d="$data" '$2 == "ham" { print d "/" $3 }' > "$work/ham"
head -n "$half" "$order" | awk -F'\t' -v d="$data" '$2 == "spam" { print d "/" $3 }' > "$work/spam"
tail -n +"$((half + 1))" "$order" | awk -F'\t' -v d="$data" '{ print d "/" $3 }' > "$work/probe"
probes="$(wc -l < "$work/probe")"
mapfile -t ham < "$work/ham"
mapfile -t spam < "$work/spam"
mapfile -t probe < "$work/probe"

# best_rate COMMAND...: the best msg/s over $runs runs of classifying the probes.
best_rate() {
  local best=0 start end rate
  for _ in $(seq "$runs"); do
    start="$(date +%s%N)"
    "$@" > /dev/null
    end="$(date +%s%N)"
    rate=$(( probes * 1000000000 / (end - start) ))
    [ "$rate" -gt "$best" ] && best="$rate"
  done
  echo "$best"
}

bogofilter -d "$work/bogo" -n -B "${ham[@]}"
bogofilter -d "$work/bogo" -s -B "${spam[@]}"
bogo_rate="$(best_rate bogofilter -d "$work/bogo" -B -t "${probe[@]}")"

report() {  # report MODE OUR_RATE
  echo "$1: zorbel-spam $2 msg/s, bogofilter -B $bogo_rate msg/s, ratio $(awk -v a="$2" -v b="$bogo_rate" 'BEGIN { printf "%.2f", a / b }')"
}

"$tool" train --raw --good --dir "$work/raw" "${ham[@]}" > /dev/null
"$tool" train --raw --spam --dir "$work/raw" "${spam[@]}" > /dev/null
echo "corpus: $total messages, trained on the first $half, classifying $probes"
report "raw mode" "$(best_rate "$tool" classify --raw --dir "$work/raw" "${probe[@]}")"

if "$tool" train --good --dir "$work/parsed" "${ham[0]}" > /dev/null 2>&1; then
  rm -rf "$work/parsed"
  "$tool" train --good --dir "$work/parsed" "${ham[@]}" > /dev/null
  "$tool" train --spam --dir "$work/parsed" "${spam[@]}" > /dev/null
  report "parsed mode" "$(best_rate "$tool" classify --dir "$work/parsed" "${probe[@]}")"
fi

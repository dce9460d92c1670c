#!/usr/bin/env bash
# What one message costs a mail delivery program: 500 real messages, one
# process each, through zorbel-spam-pipe against a window that answers at
# once, against one bogofilter process per message (classifying, and passing
# the message through tagged as our client does), and against /bin/true, the
# cost of starting any small process. Prints milliseconds per call, the best
# of several runs, and the pipe client's share of a bogofilter call.
#   usage: compare-pipe-bogofilter.sh [CORPUS_ORDER_TSV]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
order="${1:-${ZS_CORPUS_ORDER:-$root/../shared/corpus-order.tsv}}"
runs="${ZS_BENCH_RUNS:-3}"
count=500

"$root/tools/bench/need-bogofilter.sh"
"$root/scripts/install-packages.sh"
data="$("$root/tools/bench/fetch-corpus.sh")"
cmake -S "$root" -B "$root/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON >/dev/null
cmake --build "$root/build-bench" --target zorbel-spam-pipe zs_verdict_window | tail -n 1
pipe="$root/build-bench/bin/zorbel-spam-pipe"
window="$root/build-bench/tests/tools/pipe/zs_verdict_window"

work="$(mktemp -d)"
window_pid=""
trap '[ -n "$window_pid" ] && kill "$window_pid" 2>/dev/null; rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# The first 500 messages are the ones timed; bogofilter learns from the next 1000.
head -n "$count" "$order" | awk -F'\t' -v d="$data" '{ print d "/" $3 }' > "$work/timed"
mapfile -t timed < "$work/timed"
sed -n "$((count + 1)),$((count + 1000))p" "$order" > "$work/training"
mapfile -t ham < <(awk -F'\t' -v d="$data" '$2 == "ham" { print d "/" $3 }' "$work/training")
mapfile -t spam < <(awk -F'\t' -v d="$data" '$2 == "spam" { print d "/" $3 }' "$work/training")
bogofilter -d "$work/bogo" -n -B "${ham[@]}"
bogofilter -d "$work/bogo" -s -B "${spam[@]}"

"$window" 2 > "$work/window.out" &
window_pid=$!
for _ in $(seq 100); do grep -q ready "$work/window.out" && break; sleep 0.05; done
"$pipe" < "${timed[0]}" > /dev/null || { echo "the pipe client got no spam verdict" >&2; exit 1; }

# per_call COMMAND...: the best milliseconds per message over $runs runs,
# each starting COMMAND once per message with the message on standard input.
per_call() {
  local best="" start end elapsed message
  for _ in $(seq "$runs"); do
    start="$(date +%s%N)"
    for message in "${timed[@]}"; do
      "$@" < "$message" > /dev/null || true
    done
    end="$(date +%s%N)"
    elapsed=$((end - start))
    if [ -z "$best" ] || [ "$elapsed" -lt "$best" ]; then best="$elapsed"; fi
  done
  awk -v ns="$best" -v n="$count" 'BEGIN { printf "%.3f", ns / n / 1e6 }'
}

start_cost="$(per_call /bin/true)"
bogo="$(per_call bogofilter -d "$work/bogo")"
bogo_pass="$(per_call bogofilter -d "$work/bogo" -p -e)"
ours="$(per_call "$pipe")"
share() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
echo "$count messages, one process each, best of $runs runs (ms per message):"
echo "  /bin/true (starting a process)         $start_cost"
echo "  bogofilter (classify)                  $bogo"
echo "  bogofilter -p -e (pass through, tag)   $bogo_pass"
echo "  zorbel-spam-pipe (window answers 2)    $ours"
echo "zorbel-spam-pipe / bogofilter: $(share "$ours" "$bogo") (classify), $(share "$ours" "$bogo_pass") (pass through)"

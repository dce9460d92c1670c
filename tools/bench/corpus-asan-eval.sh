#!/usr/bin/env bash
# Runs the whole corpus order through `zorbel-spam eval` (mail read as mail,
# training mode "always") with AddressSanitizer and UndefinedBehaviorSanitizer,
# for sensitivity 1 and 0, and fails on any sanitizer report.
#
# usage: tools/bench/corpus-asan-eval.sh [--corpus DIR] [--order FILE] [--build DIR]
#   --corpus DIR  the corpus' data folder (holding easy-ham-1, spam-1, ...);
#                 without it tools/bench/fetch-corpus.sh fetches it once
#   --order FILE  the list INDEX<TAB>ham|spam<TAB>PATH (default ../shared/corpus-order.tsv
#                 beside the repository)
#   --build DIR   the sanitizer build folder (default build-asan-corpus; an existing
#                 one is used with its own settings)
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
corpus=""
order="$root/../shared/corpus-order.tsv"
build="$root/build-asan-corpus"
while [ $# -gt 0 ]; do
  case "$1" in
    --corpus) corpus=$2; shift 2 ;;
    --order) order=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    *) echo "unknown argument $1" >&2; exit 2 ;;
  esac
done

if [ -z "$corpus" ]; then
  corpus=$("$root/tools/bench/fetch-corpus.sh")
fi
[ -f "$order" ] || { echo "no corpus order at $order" >&2; exit 2; }

# A sanitizer build folder that already holds the tool (test.sh's) is used as it is.
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DZS_SANITIZE=ON -DZS_BENCHMARKS=OFF \
    -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
ninja -C "$build" zorbel-spam >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

status=0
for sensitivity in 1 0; do
  log="$work/eval-$sensitivity.err"
  if ! (cd "$work" && "$build/bin/zorbel-spam" eval --mode always --sensitivity "$sensitivity" \
      --root "$corpus" "$order" > "$work/eval-$sensitivity.out" 2> "$log"); then
    echo "sensitivity $sensitivity: eval failed; the end of what it said:" >&2
    tail -n 20 "$log" >&2
    status=1
  fi
  if grep -qE "AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer|runtime error:" "$log"; then
    echo "sensitivity $sensitivity: sanitizer report" >&2
    cat "$log" >&2
    status=1
  fi
  echo "sensitivity $sensitivity: $(tail -n 1 "$work/eval-$sensitivity.out")"
done
reports=$(cat "$work"/eval-*.err | grep -c '^Assertion failed' || true)
echo "assertion reports: $reports"
exit $status

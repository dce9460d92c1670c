#!/usr/bin/env bash
# Runs every libFuzzer target (bin/fuzz_*) for a short while, starting from
# its seeds in tests/fuzz/seeds/<target>/. Fails when a target finds a crash.
set -euo pipefail
bin_dir="$1"
seconds="$2"
root="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0
passed=0
failed=0
for target in "$bin_dir"/fuzz_*; do
  [ -x "$target" ] || continue
  name="$(basename "$target")"
  mkdir -p "$work/$name"
  seeds="$root/tests/fuzz/seeds/$name"
  [ -d "$seeds" ] || seeds=""
  echo "-- $name"
  if ! "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
      -artifact_prefix="$work/$name-" -print_final_stats=0 "$work/$name" $seeds \
      >"$work/$name.log" 2>&1; then
    echo "$name failed:"; tail -n 40 "$work/$name.log"
    mkdir -p "$root/build-fuzz/crashes" && cp "$work/$name-"* "$root/build-fuzz/crashes/" 2>/dev/null || true
    status=1
    failed=$((failed + 1))
  else
    grep -E '^#[0-9]+.*DONE' "$work/$name.log" | tail -n 1 || true
    passed=$((passed + 1))
  fi
done
echo "fuzz: $passed passed, $failed failed"
exit "$status"

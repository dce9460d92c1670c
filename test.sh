#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the unit tests, the
# same tests under AddressSanitizer and UndefinedBehaviorSanitizer, and a
# short smoke run of each libFuzzer target.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-packages.sh
jobs="$(nproc)"
fuzz_seconds="${ZS_FUZZ_SECONDS:-20}"

echo "== build and unit tests"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs" -LE gui

echo "== unit tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZS_SANITIZE=ON -DZS_BENCHMARKS=OFF >/dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs" -LE gui

echo "== dialogs under Xvfb with a private session bus (label gui), normal and sanitized"
./scripts/run-gui-tests.sh build
./scripts/run-gui-tests.sh build-asan

echo "== the real-mail corpus through eval under the sanitizers"
order="$(cd .. && pwd)/shared/corpus-order.tsv"
if [ ! -f "$order" ]; then
  echo "FAILED: no corpus order at $order (the shared folder belongs beside the repository)" >&2
  exit 1
fi
if ! corpus="$(./tools/bench/fetch-corpus.sh)"; then
  echo "FAILED: the real-mail corpus could not be fetched, so it did not run under the sanitizers" >&2
  exit 1
fi
./tools/bench/corpus-asan-eval.sh --build "$PWD/build-asan" --corpus "$corpus" --order "$order"

echo "== fuzz smoke, ${fuzz_seconds} s per target"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZS_FUZZ=ON -DBUILD_TESTING=OFF -DZS_BENCHMARKS=OFF >/dev/null
cmake --build build-fuzz -j "$jobs"
./scripts/run-fuzzers.sh build-fuzz/bin "$fuzz_seconds"

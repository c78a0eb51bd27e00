#!/bin/bash
# Builds the fuzzers with clang (AddressSanitizer + UndefinedBehaviorSanitizer) and runs
# one target or all, each for a number of seconds, from the committed seeds in
# fuzz/corpus plus what earlier runs found (build/fuzz/corpus). Prints executions,
# coverage and time per target; any crash, sanitizer report or hang fails the script.
# With RUNS, each target stops after that many executions, or at SECONDS if sooner.
#
#     scripts/fuzz.sh [TARGET|all] [SECONDS] [RUNS]   (default: all, 60 seconds each)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
WHICH="${1:-all}"
SECONDS_EACH="${2:-60}"
RUNS="${3:-}"
TARGETS=(fuzz_sample_file fuzz_wav fuzz_support_files fuzz_paths fuzz_analyse_args)
if [ "$WHICH" != all ]; then
    TARGETS=("$WHICH")
fi

cmake -S "$ROOT" -B "$ROOT/build/fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DZENTROVA_FUZZ=ON -DZENTROVA_BUILD_QT=OFF \
    -DZENTROVA_BUILD_TESTS=OFF -DZENTROVA_BUILD_BENCH=OFF >/dev/null
cmake --build "$ROOT/build/fuzz" --target "${TARGETS[@]}"

for t in "${TARGETS[@]}"; do
    corpus="$ROOT/build/fuzz/corpus/$t"
    mkdir -p "$corpus"
    args=(-max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
          -artifact_prefix="$ROOT/build/fuzz/$t-")
    if [ -n "$RUNS" ]; then
        args+=(-runs="$RUNS")
    fi
    if [ "$t" = fuzz_analyse_args ]; then
        args+=(-close_fd_mask=3) # the tool's own output and messages
    fi
    if [ -f "$ROOT/fuzz/$t.dict" ]; then
        args+=(-dict="$ROOT/fuzz/$t.dict")
    fi
    log="$ROOT/build/fuzz/$t.log"
    if ! "$ROOT/build/fuzz/fuzz/$t" "${args[@]}" "$corpus" "$ROOT/fuzz/corpus/$t" >"$log" 2>&1; then
        tail -n 40 "$log"
        echo "fuzz: $t failed; the input is in build/fuzz/$t-*" >&2
        exit 1
    fi
    runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | awk '{print $2}' || true)
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 | awk '{print $2}' || true)
    took=$(grep -o 'Done [0-9]* runs in [0-9]* second' "$log" | awk '{print $5}' || true)
    echo "fuzz: $t: $runs executions in ${took:-$SECONDS_EACH} s, coverage $cov edges, no crash"
done

#!/bin/bash
# A random user in the analyser's real windows over a hostile folder tree, in a build
# with AddressSanitizer and UndefinedBehaviorSanitizer, on the offscreen platform; as
# an unprivileged user when started as root. Fails when the program died, a sanitizer
# reported anything, or the program does not start again on its working folder.
#
#     scripts/exercise.sh [EVENTS] [SEED] [SECONDS]
#
# Defaults: 3000 events, a seed from the clock, no limit of time (with SECONDS the run
# also ends after that many seconds).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
EVENTS="${1:-3000}"
SEED="${2:-$(date +%s)}"
SECONDS_LIMIT="${3:-0}"
BUILD="$ROOT/build/exercise"

cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZENTROVA_SANITIZE=ON \
    -DZENTROVA_BUILD_TESTS=OFF -DZENTROVA_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target zentrova-exercise

tree="$(mktemp -d -t zentrova-exercise.XXXXXX)"
log="$tree.log"
if [ "$(id -u)" -eq 0 ]; then
    chown 65534:65534 "$tree"
fi
echo "zentrova-exercise: $EVENTS events, seed $SEED, tree $tree"
status=0
start=$(date +%s)
QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$tree/config" \
    ASAN_OPTIONS=detect_leaks=1 \
    LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan-suppressions.txt:print_suppressions=0" \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$ROOT/scripts/as-user.sh" "$BUILD/exercise/zentrova-exercise" \
    --events="$EVENTS" --seconds="$SECONDS_LIMIT" --seed="$SEED" --root="$tree/c" >"$log" 2>&1 ||
    status=$?
# The process's own lines: progress every 10,000 events and the summary.
echo "zentrova-exercise: $(($(date +%s) - start)) s"
grep '^zentrova-exercise:' "$log" || true
reports="$(grep -cE 'AddressSanitizer|LeakSanitizer|runtime error:' "$log" || true)"
if [ "$status" -ne 0 ] || [ "$reports" -ne 0 ]; then
    tail -n 60 "$log" >&2
    echo "zentrova-exercise FAILED (exit $status, $reports sanitizer reports); the log is $log" >&2
    echo "repeat with: scripts/exercise.sh $EVENTS $SEED $SECONDS_LIMIT" >&2
    exit 1
fi
chmod -R u+rwX "$tree" 2>/dev/null || true
rm -rf "$tree" "$log"

#!/bin/bash
# Builds everything and runs every test headless: the normal build with the Qt view
# tests on the offscreen platform, the installed tree and the Debian package, then the
# unit tests again under AddressSanitizer
# and UndefinedBehaviorSanitizer, then a short run of every fuzzer.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
JOBS="$(nproc)"
export QT_QPA_PLATFORM=offscreen

"$ROOT/scripts/install-deps.sh" test

cmake -S "$ROOT" -B "$ROOT/build/test" -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$ROOT/build/test" -j "$JOBS"
ctest --test-dir "$ROOT/build/test" --output-on-failure -j "$JOBS"
# The installed tree and the Debian package, made from the same build.
"$ROOT/scripts/package-test.sh" "$ROOT/build/test"

cmake -S "$ROOT" -B "$ROOT/build/sanitize" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DZENTROVA_SANITIZE=ON -DZENTROVA_BUILD_QT=OFF -DZENTROVA_BUILD_BENCH=OFF >/dev/null
cmake --build "$ROOT/build/sanitize" -j "$JOBS"
ctest --test-dir "$ROOT/build/sanitize" --output-on-failure -j "$JOBS"

# A short run of every fuzzer (clang, ASan + UBSan): a few seconds each; long runs are
# made by hand with scripts/fuzz.sh.
"$ROOT/scripts/fuzz.sh" all 5

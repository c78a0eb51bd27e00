#!/bin/bash
# Builds everything and runs every test headless: the normal build with the Qt view
# tests on the offscreen platform (and, when started as root, the tests that touch
# files, folders and the started program again as an unprivileged user), the installed
# tree and the Debian package, then the unit tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, a short run of a random user in the real windows, and a
# short run of every fuzzer.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
JOBS="$(nproc)"
export QT_QPA_PLATFORM=offscreen
# The sound card's tests start a sound server of their own (PipeWire, installed below):
# here they fail rather than skip without one.
export ZENTROVA_REQUIRE_SOUND_SERVER=1

"$ROOT/scripts/install-deps.sh" test

cmake -S "$ROOT" -B "$ROOT/build/test" -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$ROOT/build/test" -j "$JOBS"
ctest --test-dir "$ROOT/build/test" --output-on-failure -j "$JOBS"
if [ "$(id -u)" -eq 0 ]; then
    # Most users are not root (folders they may not read, files they may not open), and
    # many have a desktop whose numbers take a decimal comma.
    userlog="$(mktemp -t zentrova-user-test.XXXXXX)"
    for t in platform/platform_tests formats/formats_tests disk/disk_handler_tests core/core_tests \
        link/link_handler_tests app/capture_tests app/app_tests app/start_folder_tests \
        qt/qt_tests; do
        echo "As an unprivileged user under a German locale: $t"
        LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 \
            "$ROOT/scripts/as-user.sh" "$ROOT/build/test/tests/$t" --gtest_brief=1 >"$userlog" 2>&1 ||
            { tail -n 40 "$userlog"; exit 1; }
    done
fi
# The installed tree and the Debian package, made from the same build.
"$ROOT/scripts/package-test.sh" "$ROOT/build/test"

cmake -S "$ROOT" -B "$ROOT/build/sanitize" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DZENTROVA_SANITIZE=ON -DZENTROVA_BUILD_QT=OFF -DZENTROVA_BUILD_BENCH=OFF >/dev/null
cmake --build "$ROOT/build/sanitize" -j "$JOBS"
ctest --test-dir "$ROOT/build/sanitize" --output-on-failure -j "$JOBS"

# A random user in the real windows over a hostile folder tree, with the sanitizers;
# long runs are made by hand with scripts/exercise.sh.
"$ROOT/scripts/exercise.sh" 3000 "$(date +%s)" 120

# A short run of every fuzzer (clang, ASan + UBSan): a few seconds each; long runs are
# made by hand with scripts/fuzz.sh.
"$ROOT/scripts/fuzz.sh" all 5

#!/bin/bash
# Installs what is missing to build and run, builds the analyser (the program alone:
# no tests or benchmarks) and starts it. The program works in a per-user folder
# (~/.local/share/zentrova) seeded from data/ without overwriting the user's files.
# Extra arguments go to the program, e.g. --port=sim.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "The analyser needs a graphical display, and none is set (DISPLAY, WAYLAND_DISPLAY)." >&2
    echo "Run this from a desktop session, or on a virtual display:" >&2
    echo "    sudo apt-get install -y xvfb && xvfb-run -a scripts/run.sh" >&2
    exit 1
fi

"$ROOT/scripts/install-deps.sh" run
cmake -S "$ROOT" -B "$ROOT/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DZENTROVA_BUILD_TESTS=OFF -DZENTROVA_BUILD_BENCH=OFF >/dev/null
cmake --build "$ROOT/build/release" --target zentrova zentrova-analyse

exec "$ROOT/build/release/app/zentrova" --data="$ROOT/data" "$@"

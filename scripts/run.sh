#!/bin/bash
# Installs what is missing, builds the analyser and starts it. The program works in a
# per-user folder (~/.local/share/zentrova) seeded from data/ without overwriting the
# user's files. Extra arguments go to the program, e.g. --port=sim.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

"$ROOT/scripts/install-deps.sh"
cmake -S "$ROOT" -B "$ROOT/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DZENTROVA_BUILD_TESTS=OFF -DZENTROVA_BUILD_BENCH=OFF >/dev/null
cmake --build "$ROOT/build/release" --target zentrova zentrova-analyse

exec "$ROOT/build/release/app/zentrova" --data="$ROOT/data" "$@"

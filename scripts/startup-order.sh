#!/bin/bash
# Writes app/startup_order.txt: the functions of `zentrova` that its start runs, up to
# a second after the main window's first paint, for the release link to lay side by
# side (see app/CMakeLists.txt). Run it again when the start has changed much; a
# function missing from the list still works, it only lies elsewhere.
#
#     scripts/startup-order.sh [BUILD_DIR]      (default build/release)
#
# Needs valgrind (callgrind) and xvfb-run. The program starts on the simulated unit in a
# working folder seeded by an earlier start, as the start-up benchmark starts it.
set -euo pipefail

# On a display of its own.
if [ -z "${ZENTROVA_STARTUP_ORDER_DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" env ZENTROVA_STARTUP_ORDER_DISPLAY=1 "$0" "$@"
fi

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
program=$(cd "$build" && pwd)/app/zentrova
out=$root/app/startup_order.txt
[ -x "$program" ] || { echo "no program at $program: build the zentrova target first" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/folder"
printf 'Zentrova first loaded 01-01-2001 00:00:00\r\n' >"$work/folder/ZentrovaClear.txt"
printf 'C:\\\r\n' >"$work/folder/ZentrovaHistory.txt"

# Runs COMMAND... until its first paint and SETTLE seconds more; with callgrind, dumps
# what ran so far before the end.
run_to_first_paint() {
    local settle=$1 dump=$2
    shift 2
    ZENTROVA_REPORT_FIRST_PAINT=1 "$@" --port=sim --workdir="$work/folder" \
        >/dev/null 2>"$work/log" </dev/null &
    local pid=$!
    for _ in $(seq 600); do
        grep -q ': painted, ' "$work/log" && break
        sleep 0.1
    done
    grep -q ': painted, ' "$work/log" || { echo "no first paint:" >&2; cat "$work/log" >&2; exit 1; }
    sleep "$settle"
    if [ "$dump" = dump ]; then
        callgrind_control -d "$pid" >/dev/null 2>&1
        sleep 1
    fi
    kill -9 "$pid"
    wait "$pid" 2>/dev/null || true
}

run_to_first_paint 1 none "$program" # finishes seeding the folder
run_to_first_paint 3 dump valgrind --tool=callgrind --demangle=no --compress-strings=no \
    --dump-line=no --callgrind-out-file="$work/callgrind.out" "$program"

# The program's own functions, once each, by their symbols.
awk -v program="$program" '
    /^ob=/ { ob = substr($0, 4) }
    /^fn=/ && ob == program {
        name = substr($0, 4)
        sub(/'"'"'.*/, "", name)
        if (name ~ /^[A-Za-z_]/ && !(name in seen)) {
            seen[name] = 1
            print name
        }
    }' "$work"/callgrind.out.1 >"$out"
echo "$(wc -l <"$out") functions in $out"

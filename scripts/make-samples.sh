#!/bin/bash
# Makes the sample recordings shipped in data/samples from the simulated unit, with the
# program's own capture: a TZA file at each rate of each unit, and from them a Marvix
# sample file (W??) and a simulation file (QDK) in their layout (a 20-byte header that
# is not read, two bytes per sample of which the second is the value, CR LF).
#
#     scripts/make-samples.sh [BUILD_DIR]      (default build/release)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${1:-$ROOT/build/release}"
ANALYSE="$BUILD/app/zentrova-analyse"
OUT="$ROOT/data/samples"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

capture() { # NAME ARGS...: one batch, saved as NAME
    local name="$1"
    shift
    "$ANALYSE" capture --port=sim --data="$ROOT/data" "$@" "$scratch/$name" >/dev/null
    mv "$scratch/$name"/*.TZA "$scratch/$name.TZA"
}

capture zn --unit=zentrova --rate=normal
capture zs --unit=zentrova --rate=slow
capture zv --unit=zentrova --rate=vslow
capture mn --unit=marvix --rate=normal
capture ms --unit=marvix --rate=slow --channel=2

rm -rf "$OUT"
mkdir -p "$OUT"
# The window's own names, at fixed times so that the files do not change between runs.
cp "$scratch/zn.TZA" "$OUT/12162026101500.TZA"
cp "$scratch/zs.TZA" "$OUT/12162026101600.TZA"
cp "$scratch/zv.TZA" "$OUT/12162026101700.TZA"
cp "$scratch/mn.TZA" "$OUT/12162026101800.TZA"
cp "$scratch/ms.TZA" "$OUT/12162026101900.TZA"

marvix_layout() { # FROM TO: the samples of a TZA file in the W?? and QDK layout
    python3 - "$1" "$2" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()[20:-2]
out = bytearray(b"MARVIX SAMPLES 2048 ")
for value in data:
    out += bytes((0xA5, value))
out += b"\r\n"
open(sys.argv[2], "wb").write(out)
PY
}
# 16 December 2026, 10:20:30: day 16, month C (12), hour A (10).
marvix_layout "$scratch/mn.TZA" "$OUT/16CA2030.W26"
marvix_layout "$scratch/ms.TZA" "$OUT/DEMO.QDK"
ls -l "$OUT"

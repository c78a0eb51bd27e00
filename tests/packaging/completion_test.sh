#!/bin/bash
# zentrova-analyse's bash completion: the words it offers for a command line, as bash
# splits it (COMP_WORDBREAKS holds "=", so "--port=s" arrives as "--port" "=" "s").
#
#     tests/packaging/completion_test.sh COMPLETION_FILE
set -uo pipefail
source "$1"

folder="$(mktemp -d -t zentrova-completion.XXXXXX)"
trap 'rm -rf "$folder"' EXIT
mkdir "$folder/batches" && touch "$folder/bench.TZA" "$folder/b_c.QDK"
cd "$folder" || exit 1

passed=0
failed=0
# expect "WORDS OFFERED" WORD...: the line so far, the last word being completed.
expect() {
    local want="$1"
    shift
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _zentrova_analyse
    local got
    got="$(printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd' ')"
    want="$(tr ' ' '\n' <<<"$want" | sort | paste -sd' ')"
    if [ "$got" = "$want" ]; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAILED: [$*] offered \"$got\", expected \"$want\""
    fi
}

# expect_one WORD WORD...: exactly one word offered, spaces and all.
expect_one() {
    local want="$1"
    shift
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _zentrova_analyse
    if [ "${#COMPREPLY[@]}" -eq 1 ] && [ "${COMPREPLY[0]}" = "$want" ]; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAILED: [$*] offered ${#COMPREPLY[@]} words (${COMPREPLY[*]}), expected \"$want\""
    fi
}

A=zentrova-analyse
# Commands, and the options that stand before one.
expect "describe samples spectrum measure plot export spectrogram capture sources" $A ""
expect "samples spectrum spectrogram sources" $A s
expect "sources" $A so
expect "--help --version" $A --
expect "" $A nothing
# Each command's own options.
expect "--channel= --help" $A describe --
expect "--slot --batch --channel= --csv --help" $A samples --
expect "--slot --batch --channel= --amplify --csv --help" $A spectrum --
expect "--slot --batch --channel= --json --help" $A measure --
expect "--png --slot --batch --channel= --amplify --sync --help" $A plot --
expect "--wav --sr --slot --rate= --channel= --help" $A export --
expect "--png --csv --slot --channel= --from --count --hop --help" $A spectrogram --
expect "" $A spectrogram x.wav --hop ""
expect "--source= --port= --base= --unit= --rate= --channel= --count= --pause-scale= --sync" $A capture --
# sources takes nothing.
expect "" $A sources ""
expect "" $A sources --
expect "--pause-scale=" $A capture --pa
# The pause scale is a number: nothing to offer.
expect "" $A capture --pause-scale =
expect "--amplify" $A spectrum x.TZA --a
expect "" $A unknown --
# Values from a list, after a space or after "=".
expect "0 1 2 3" $A samples x.TZA --slot ""
expect "" $A samples x.TZA --batch ""
expect "auto sim ppdev direct" $A capture --port =
expect "sim" $A capture --port = s
expect "378 278 3BC" $A capture --base =
expect "zentrova marvix" $A capture --unit = ""
expect "1 2" $A capture --channel =
expect "normal slow vslow" $A capture --rate =
expect "normal slow" $A capture --unit = marvix --rate =
expect "vslow" $A capture --rate = v
# A rate in hertz and a WAV file's channel are numbers: nothing to offer.
expect "" $A export x.W26 --rate =
expect "" $A spectrum x.wav --channel =
# Capture from the sound card: its source, then only its own options, whose values are
# numbers (a rate in hertz, a channel from 1 to 32), with the input's name split off
# at ":" by COMP_WORDBREAKS or not.
expect "audio" $A capture --source =
expect "audio" $A capture --source = a
expect_one "--source=audio" $A capture --source=a
expect "--rate= --channel= --count=" $A capture --source = audio --
expect "--rate= --channel= --count=" $A capture --source = audio : alsa_input.usb-mic --
expect "--rate= --channel= --count=" $A capture --source=audio:alsa_input.usb-mic --
expect "" $A capture --source = audio --rate =
expect "" $A capture --source = audio --channel =
expect "batches" $A capture --source = audio --count = 3 b
# Files for the commands on recordings, folders for capture's output.
expect "bench.TZA batches b_c.QDK" $A describe b
expect "b_c.QDK" $A spectrum b_
expect "batches" $A capture --port = sim b
expect "bench.TZA batches b_c.QDK" $A plot x.TZA --png b
expect "bench.TZA batches b_c.QDK" $A export x.TZA --wav b
expect "bench.TZA batches b_c.QDK" $A export x.TZA --sr b
# A name with a space is one word offered.
touch "with space.W26"
expect_one "with space.W26" $A measure w
# After "--" every word is a file, even one that looks like an option.
touch -- --csv.TZA
expect "--csv.TZA" $A describe -- --c

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]

#!/bin/bash
# Installs the Debian 12 packages the analyser needs, when they are missing. Uses sudo
# when not run as root. The package manager's output goes to a log file; one line says
# what is being installed.
#
#     scripts/install-deps.sh run     what building and running the program needs
#     scripts/install-deps.sh test    that, and what the tests, benchmarks and fuzzers need
set -euo pipefail

RUN_PACKAGES=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev libgl1-mesa-dev libfontconfig-dev fonts-liberation2 lld
    libpulse-dev
)
TEST_PACKAGES=(
    libgtest-dev libgmock-dev libbenchmark-dev libfftw3-dev
    xvfb xauth locales valgrind
    clang libclang-rt-14-dev
    dpkg-dev file
    sigrok-cli
    lintian appstream desktop-file-utils man-db
    pipewire wireplumber pipewire-pulse pulseaudio-utils dbus
)

case "${1:-test}" in
run) PACKAGES=("${RUN_PACKAGES[@]}") ;;
test) PACKAGES=("${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}") ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac

missing=()
for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi

# The tests run the program under a German locale (a decimal comma) as well.
german_locale() {
    if [ "${1:-test}" = test ] && ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
        echo "Generating the de_DE.UTF-8 locale for the tests"
        $SUDO sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
        grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen ||
            echo 'de_DE.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
        $SUDO locale-gen >/dev/null
    fi
}

if [ ${#missing[@]} -eq 0 ]; then
    german_locale "${1:-test}"
    exit 0
fi
log="$(mktemp -t zentrova-apt.XXXXXX)"
echo "Installing ${#missing[@]} Debian packages (${missing[*]}); the log is $log"
if ! { $SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq \
        --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
    tail -n 20 "$log" >&2
    echo "Installing the packages failed; the whole log is $log" >&2
    exit 1
fi
german_locale "${1:-test}"

#!/bin/bash
# Checks the installed program: installs a build with `cmake --install` into a
# temporary prefix and checks the tree, then makes the Debian package with CPack,
# checks its computed dependencies, unpacks it into a clean staging root and starts
# the unpacked program offscreen in a fresh working folder, where it must find its
# support files from its own prefix and show its main window. The package must pass
# lintian without an error or a warning, its AppStream entry `appstreamcli validate`
# and its desktop entry `desktop-file-validate`; the package, its changelog, its
# AppStream entry and both programs' --version name one version, and the package,
# its changelog and its AppStream entry one maintainer.
#
#     scripts/package-test.sh [BUILD_DIR]     (default: a Release build in build/package)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${1:-$ROOT/build/package}"
if [ ! -f "$BUILD/CMakeCache.txt" ]; then
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DZENTROVA_BUILD_TESTS=OFF -DZENTROVA_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$BUILD" --target zentrova zentrova-analyse zentrova_icons zentrova_packaging >/dev/null

scratch="$(mktemp -d -t zentrova-package.XXXXXX)"
trap 'rm -rf "$scratch"' EXIT
fail() {
    echo "package-test: $*" >&2
    exit 1
}

# The tree an install leaves, under any prefix.
expect_tree() {
    local root="$1"
    for f in bin/zentrova bin/zentrova-analyse \
        share/applications/zentrova.desktop \
        share/icons/hicolor/scalable/apps/zentrova.svg \
        share/icons/hicolor/16x16/apps/zentrova.png \
        share/icons/hicolor/48x48/apps/zentrova.png \
        share/icons/hicolor/256x256/apps/zentrova.png \
        share/man/man1/zentrova-analyse.1.gz share/man/man1/zentrova.1.gz \
        share/metainfo/io.github.zentrova.Analyser.metainfo.xml \
        share/bash-completion/completions/zentrova-analyse \
        share/doc/zentrova/copyright share/doc/zentrova/changelog.gz \
        share/zentrova/ZentrovaSettings.txt share/zentrova/ZentrovaTable.txt \
        share/zentrova/ZentrovaScales.TXT share/zentrova/ZentrovaNotesDIR.TXT \
        share/zentrova/ZentrovaFFT.TXT share/zentrova/samples/DEMO.QDK \
        share/zentrova/samples/16CA2030.W26 share/zentrova/samples/12162026101500.TZA; do
        [ -f "$root/$f" ] || fail "$f is missing under $root"
    done
    local mode
    mode=$(stat -c %a "$root/share/zentrova/ZentrovaSettings.txt")
    [ "$mode" = 644 ] || fail "the shipped support files have mode $mode, not 644"
    [ "$(file -b --mime-type "$root/share/icons/hicolor/48x48/apps/zentrova.png")" = image/png ] ||
        fail "the 48x48 icon is no PNG"
}

# Starts an installed program in a fresh working folder, without --data.
expect_start() {
    local program="$1" work="$scratch/work-$2"
    local title
    title=$(QT_QPA_PLATFORM=offscreen timeout 60 "$program" --check --port=sim \
        --workdir="$work" 2>"$scratch/start-$2.err") ||
        { cat "$scratch/start-$2.err" >&2; fail "$program did not start"; }
    [[ "$title" == *"simulated unit"* ]] || fail "$program showed the title \"$title\""
    [ -f "$work/ZentrovaSettings.txt" ] && [ -f "$work/samples/DEMO.QDK" ] ||
        fail "$program did not seed its working folder"
    echo "package-test: $program started: $title"
}

cmake --install "$BUILD" --prefix "$scratch/prefix" >/dev/null
expect_tree "$scratch/prefix"
expect_start "$scratch/prefix/bin/zentrova" prefix
"$scratch/prefix/bin/zentrova-analyse" --help >/dev/null
for page in zentrova zentrova-analyse; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l \
        "$scratch/prefix/share/man/man1/$page.1.gz" 2>&1 >/dev/null) ||
        fail "the manual page $page(1) does not format"
    [ -z "$warnings" ] || fail "the manual page $page(1) formats with warnings: $warnings"
done

# The desktop entry and the AppStream entry, as the desktop's tools read them.
desktop-file-validate "$scratch/prefix/share/applications/zentrova.desktop" ||
    fail "desktop-file-validate refuses the desktop entry"
appstreamcli validate --no-net --explain \
    "$scratch/prefix/share/metainfo/io.github.zentrova.Analyser.metainfo.xml" ||
    fail "appstreamcli refuses the AppStream entry"

(cd "$BUILD" && cpack -G DEB >/dev/null 2>&1) || fail "cpack could not make the package"
deb=$(ls -t "$BUILD"/zentrova_*.deb | head -n 1)
# Every tag kept on purpose has an override with its reason in the package.
lintian --fail-on error,warning --display-level '>=warning' --show-overrides "$deb" ||
    fail "lintian finds errors or warnings in $(basename "$deb")"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libqt6widgets6 libstdc++6 qt6-qpa-plugins libpulse0; do
    [[ "$depends" == *"$lib"* ]] || fail "the package does not depend on $lib: $depends"
done
# What installing the package brings: its dependencies alone suffice, and with the
# recommended packages (as apt installs by default) no terminal emulator or other
# program the analyser has no use for comes along.
apt-get install -s --no-install-recommends "$deb" >"$scratch/apt-minimal.log" 2>&1 ||
    { cat "$scratch/apt-minimal.log" >&2; fail "the package does not install without recommends"; }
apt-get install -s "$deb" >"$scratch/apt-default.log" 2>&1 ||
    { cat "$scratch/apt-default.log" >&2; fail "the package does not install with recommends"; }
for pkg in $(awk '/^Inst /{print $2}' "$scratch/apt-default.log"); do
    if apt-cache show "$pkg" 2>/dev/null | grep -q '^Provides:.*x-terminal-emulator'; then
        fail "installing the package brings the terminal emulator $pkg"
    fi
done
dpkg-deb -x "$deb" "$scratch/root"
expect_tree "$scratch/root/usr"
expect_start "$scratch/root/usr/bin/zentrova" package

# One version: the package's, the changelog's latest, the AppStream entry's latest
# release and both programs' own.
version=$(dpkg-deb -f "$deb" Version)
changelog=$(zcat "$scratch/root/usr/share/doc/zentrova/changelog.gz")
metainfo="$scratch/root/usr/share/metainfo/io.github.zentrova.Analyser.metainfo.xml"
[[ "$(head -n 1 <<<"$changelog")" == "zentrova ($version) "* ]] ||
    fail "the changelog's latest entry is not version $version: $(head -n 1 <<<"$changelog")"
grep -q "<release version=\"$version\"" "$metainfo" ||
    fail "the AppStream entry has no release $version"
for program in zentrova zentrova-analyse; do
    said=$("$scratch/root/usr/bin/$program" --version)
    [ "$said" = "$program $version" ] || fail "$program --version says \"$said\", not $version"
done
# One maintainer: the package's, the changelog's and the AppStream entry's contact.
maintainer=$(dpkg-deb -f "$deb" Maintainer)
grep -q -- "^ -- $maintainer  " <<<"$changelog" ||
    fail "the changelog's entries are not signed by the maintainer $maintainer"
grep -q "<update_contact>$(sed 's/.*<\(.*\)>/\1/' <<<"$maintainer")</update_contact>" "$metainfo" ||
    fail "the AppStream entry's contact is not the maintainer's address $maintainer"
echo "package-test: $(basename "$deb") installs and starts; it depends on: $depends"

#!/bin/bash
# Runs a command as an unprivileged user (nobody, with no groups) when started as root,
# and as the caller otherwise, with a home and a temporary folder of that user's own:
# permission faults that root never meets show up. CI runs as root.
#
#     scripts/as-user.sh COMMAND [ARG...]
set -euo pipefail
if [ "$(id -u)" -ne 0 ]; then
    exec "$@"
fi
# The user must reach the repository (its programs and its data): a clone under a
# folder that only root may enter (/root) gets search permission on the folders above
# it, nothing more.
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="$repo"
while [ "$dir" != "/" ]; do
    if ! setpriv --reuid=65534 --regid=65534 --clear-groups test -x "$dir"; then
        echo "as-user: letting other users pass through $dir (chmod o+x)" >&2
        chmod o+x "$dir"
    fi
    dir="$(dirname "$dir")"
done
home="$(mktemp -d -t zentrova-user.XXXXXX)"
chown 65534:65534 "$home"
status=0
setpriv --reuid=65534 --regid=65534 --clear-groups \
    env HOME="$home" TMPDIR="$home" XDG_RUNTIME_DIR="$home" "$@" || status=$?
rm -rf "$home"
exit "$status"

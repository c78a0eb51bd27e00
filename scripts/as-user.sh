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
home="$(mktemp -d -t zentrova-user.XXXXXX)"
chown 65534:65534 "$home"
status=0
setpriv --reuid=65534 --regid=65534 --clear-groups \
    env HOME="$home" TMPDIR="$home" XDG_RUNTIME_DIR="$home" "$@" || status=$?
rm -rf "$home"
exit "$status"

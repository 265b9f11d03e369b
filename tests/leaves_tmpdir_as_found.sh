#!/bin/sh
# Runs a command (the test suite) with TMPDIR set to a fresh folder of its own, private (0700) and
# with a long name, as some machines have it; fails when the command fails or leaves anything there.
# Usage: leaves_tmpdir_as_found.sh COMMAND [ARG...]
set -u
base=${TMPDIR:-/tmp}
scratch=$(mktemp -d "$base/trafo-tmpdir-with-a-long-private-name-XXXXXX") || exit 1
chmod 0700 "$scratch"
TMPDIR=$scratch "$@"
status=$?
left=$(ls -A "$scratch")
if [ -n "$left" ]; then
    echo "FAIL: the tests left these in TMPDIR:" >&2
    ls -lA "$scratch" >&2
    [ "$status" -ne 0 ] || status=1
fi
rm -rf "$scratch"
exit "$status"

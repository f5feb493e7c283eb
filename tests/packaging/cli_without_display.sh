#!/bin/sh
# --help, --help-all and --version print and end with 0 where there is no display at all.
# Usage: cli_without_display.sh PROGRAM VERSION
set -u
program=$1
version=$2
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
failed=0

out=$("$program" --version 2>&1)
code=$?
if [ $code -ne 0 ] || [ "$out" != "Lumisond $version" ]; then
    echo "--version: exit $code, printed: $out"
    failed=1
fi

out=$("$program" --help 2>&1)
code=$?
if [ $code -ne 0 ] || ! printf '%s\n' "$out" | grep -q -- '--evaluate <FILE>'; then
    echo "--help: exit $code, printed: $out"
    failed=1
fi
out=$("$program" --help-all 2>&1)
code=$?
if [ $code -ne 0 ] || ! printf '%s\n' "$out" | grep -q -- '-platform'; then
    echo "--help-all: exit $code, printed: $out"
    failed=1
fi
exit $failed

#!/bin/sh
# Unpacks the Debian package into a temporary root and runs the program from there as an
# installation runs it: --version without a display, an evaluation of a sample file, and
# the German catalogue found in the installed data folder.
# Usage: installed_program.sh PACKAGE.deb VERSION SAMPLE.csv
set -u
deb=$1
version=$2
sample=$3
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root" || exit 1
program=$root/usr/bin/lumisond
# Nothing of the build around: not the current folder, not the settings of the user.
cd "$root" || exit 1
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export HOME="$root/home" XDG_CONFIG_HOME="$root/home/.config" LC_ALL=C.UTF-8
failed=0

out=$("$program" --version 2>&1)
if [ $? -ne 0 ] || [ "$out" != "Lumisond $version" ]; then
    echo "--version printed: $out"
    failed=1
fi

# label TAB value TAB unit
expect_line() {
    if ! printf '%s\n' "$2" | grep -q -x -F "$3"; then
        echo "$1: no line \"$3\" in:"
        printf '%s\n' "$2"
        failed=1
    fi
}
tab=$(printf '\t')

out=$("$program" --evaluate "$sample" 2>&1)
[ $? -eq 0 ] || { echo "--evaluate failed: $out"; failed=1; }
expect_line English "$out" "Overall Dose${tab}2,38${tab}µJ/cm2"

mkdir -p "$XDG_CONFIG_HOME/Vantoria"
printf '[Setup]\nSprache=0\n' > "$XDG_CONFIG_HOME/Vantoria/Lumisond.conf"
out=$("$program" --evaluate "$sample" 2>&1)
[ $? -eq 0 ] || { echo "--evaluate in German failed: $out"; failed=1; }
expect_line German "$out" "Gesamtdosis${tab}2,38${tab}µJ/cm2"
exit $failed

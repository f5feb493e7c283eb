#!/bin/sh
# Each manual page renders with man and groff without a warning, as lintian checks it.
# Usage: man_pages_render.sh PAGE.gz...
set -u
failed=0
for page in "$@"; do
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
        man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
    text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>&1)
    code=$?
    if [ -n "$warnings" ] || [ $code -ne 0 ]; then
        echo "$page: exit $code"
        printf '%s\n' "$warnings"
        failed=1
    fi
    for section in NAME SYNOPSIS DESCRIPTION OPTIONS; do
        if ! printf '%s\n' "$text" | grep -q "^$section\$"; then
            echo "$page: no section $section"
            failed=1
        fi
    done
done
exit $failed

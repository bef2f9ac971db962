#!/bin/sh
# Runs a test program on a private Xvfb display; exits 77 (ctest's skip) where Xvfb is not installed.
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "xvfb-run not found (Debian: xvfb); display tests skipped"
    exit 77
fi
# -noreset: without it the server resets as the last window closes, and a window opened during the
# reset finds no display.
exec xvfb-run -a -s "-screen 0 1280x720x24 -nolisten tcp -noreset" "$@"

#!/usr/bin/env bash
# Runs the clipboard keeper's test program on a private X server.
# Usage: clipboard_keeper_test.sh [LAUNCHER...] TEST_PROGRAM
source "$(dirname "$0")/../../../tests/real_window/x_session.sh"
start_x_server
"$@"

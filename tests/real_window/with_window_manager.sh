#!/usr/bin/env bash
# Runs a Qt program on a private virtual X server with openbox, an EWMH window manager.
# Usage: with_window_manager.sh PROGRAM [ARGUMENTS...]
source "$(dirname "$0")/x_session.sh"
start_x_server
start_window_manager
QT_QPA_PLATFORM=xcb "$@"

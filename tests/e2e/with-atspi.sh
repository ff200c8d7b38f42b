#!/usr/bin/env bash
# Runs a Python end-to-end script on this display with a session bus and the
# accessibility bus: with-atspi.sh SCRIPT.py ARGS...
set -euo pipefail
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
eval "$(dbus-launch --sh-syntax)"
trap 'kill $DBUS_SESSION_BUS_PID 2>/dev/null; kill $bus 2>/dev/null || true' EXIT
/usr/libexec/at-spi-bus-launcher --launch-immediately &
bus=$!
sleep 0.5
script=$1
shift
/usr/bin/python3 "$(dirname "$0")/$script" "$@"

#!/bin/bash
# on_private_bus "$0" "$@": runs the calling script again on a session bus of its own when
# dbus-run-session is there, as on a desktop; returns at once when it already runs on one.
on_private_bus() {
  if [ -z "${VORN_PRIVATE_BUS:-}" ] && command -v dbus-run-session >/dev/null 2>&1; then
    VORN_PRIVATE_BUS=1 exec dbus-run-session -- bash "$@"
  fi
}

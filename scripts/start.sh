#!/usr/bin/env bash
# Installs what is missing, builds and starts Ochebox.
# Arguments are passed to the program (for example --data-dir DIR).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
ochebox_install_packages
ochebox_build
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found. On a machine without a screen run: xvfb-run -s '-screen 0 1280x800x24' scripts/start.sh" >&2
  exit 1
fi
exec "$OCHEBOX_BUILD/bin/ochebox" "$@"

#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
ochebox_install_packages
ochebox_build
export QT_QPA_PLATFORM=offscreen
cd "$OCHEBOX_BUILD"
ctest --output-on-failure --parallel "$(nproc)" --timeout 900

#!/usr/bin/env bash
# Installs what is missing, builds and starts Ochebox.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
ochebox_install_packages
ochebox_build
# The desktop program is not built yet: play a short scripted 501 game instead.
"$OCHEBOX_BUILD/tools/cli/ochebox-cli" play --game FifeO1DOut --players "Ann,Bob" \
    < "$OCHEBOX_ROOT/scripts/demo-501.txt" | tee /dev/stderr | tail -n 1 | grep -o '"message":"[^"]*"' 

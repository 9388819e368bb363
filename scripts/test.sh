#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
ochebox_install_packages
ochebox_build
export QT_QPA_PLATFORM=offscreen
# The persistence cases run on a scratch PostgreSQL server as well (ctest starts
# and stops it); here it must be there. Stopped also when ctest is interrupted.
export OCHEBOX_REQUIRE_PG=1
trap '"$OCHEBOX_ROOT/scripts/pgscratch.sh" stop "$OCHEBOX_BUILD/pgscratch" || true' EXIT
cd "$OCHEBOX_BUILD"
ctest --output-on-failure --parallel "$(nproc)" --timeout 900

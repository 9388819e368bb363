# Shared by start.sh and test.sh: installs what is missing and builds.
set -euo pipefail

OCHEBOX_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OCHEBOX_BUILD="${OCHEBOX_BUILD:-$OCHEBOX_ROOT/build}"

OCHEBOX_PACKAGES=(
  cmake ninja-build ccache g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev qt6-multimedia-dev libgl-dev
  libqt6opengl6-dev
  libsqlite3-dev libsqlitecpp-dev sqlite3 nlohmann-json3-dev
  libpqxx-dev postgresql
  libbenchmark-dev googletest libgtest-dev libgmock-dev
  xvfb xauth fonts-dejavu-core
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  poppler-utils
  desktop-file-utils appstream dpkg-dev file
  qt6-httpserver-dev qt6-websockets-dev libqrencode-dev
  chromium chromium-driver python3-selenium
)

ochebox_install_packages() {
  local missing=()
  local pkg
  for pkg in "${OCHEBOX_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installing: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo -n"
  fi
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 update -q </dev/null
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "${missing[@]}" </dev/null
}

ochebox_build() {
  export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
  # Paths relative to the checkout, so that another checkout (a git worktree, a
  # fresh clone) reuses the cache.
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$OCHEBOX_ROOT}"
  export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
  if [ ! -f "$OCHEBOX_BUILD/build.ninja" ]; then
    cmake -S "$OCHEBOX_ROOT" -B "$OCHEBOX_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  fi
  cmake --build "$OCHEBOX_BUILD" --parallel "$(nproc)"
}

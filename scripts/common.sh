# Shared by scripts/run and scripts/test: install what is missing, then build.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${BUILD_DIR:-$ROOT/build}"

ensure_packages() {
  local missing=()
  while read -r pkg; do
    [ -z "$pkg" ] && continue
    case "$pkg" in \#*) continue ;; esac
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done < "$ROOT/scripts/packages.txt"
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing Debian packages: ${missing[*]}" >&2
    echo "Install them as root: apt-get install ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
}

# Extra CMake settings (scripts/test turns warnings into errors) reconfigure an existing build.
# Arguments name the targets to build; none builds everything.
build_all() {
  if [ ! -f "$BUILD/build.ninja" ] || [ -n "${BRIDGE_CMAKE_ARGS:-}" ]; then
    # shellcheck disable=SC2086  # the settings are separate words
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" ${BRIDGE_CMAKE_ARGS:-}
  fi
  local targets=()
  for target in "$@"; do targets+=(--target "$target"); done
  cmake --build "$BUILD" -j "$(nproc)" "${targets[@]}"
}

#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, play and test, when any is missing.
# Sourced by ./play and ./test; quiet and quick when everything is already there.
set -euo pipefail

NUMGRID_PACKAGES=(
  build-essential clang cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libicu-dev libspdlog-dev nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-core fonts-noto-cjk  # Noto Sans (Display) with tabular digits for board numbers; CJK, Thai, Devanagari
  clang-14 libclang-rt-14-dev      # the loader fuzzers: libFuzzer and the sanitizer runtimes
)

numgrid_missing_packages() {
  local missing=()
  for p in "${NUMGRID_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  echo "${missing[@]:-}"
}

numgrid_install_packages() {
  local missing
  missing=$(numgrid_missing_packages)
  [ -z "$missing" ] && return 0
  echo "Installing: $missing"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
}

# Configures (once) and builds one preset.
numgrid_build() {
  local preset=$1
  shift
  if [ ! -f "build/$preset/build.ninja" ]; then
    cmake --preset "$preset" >/dev/null
  fi
  cmake --build --preset "$preset" "$@"
}

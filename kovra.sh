#!/usr/bin/env bash
# Set-up, build, run and test KovraPage on Debian 12.
#   ./kovra.sh run [program] [args...]   install what is missing, build, start a program (KovraPage_2)
#   ./kovra.sh test                      install what is missing, build, run the whole test suite
#   ./kovra.sh build                     install what is missing and build only
# Environment: BUILD_DIR (default build), KOVRA_SANITIZE=1 for an ASan/UBSan build.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build_dir=${BUILD_DIR:-$here/build}

packages=(
    build-essential cmake ninja-build ccache pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev qt6-qpa-plugins
    adwaita-icon-theme fonts-dejavu-core
    poppler-utils libreoffice-writer-nogui
    xvfb xauth x11-utils xdotool
    chromium libxml2-utils
    clang libclang-rt-14-dev
)

install_packages() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    # Node.js may come from another source that bundles npm; only ask Debian when it is absent.
    command -v npm >/dev/null 2>&1 || missing+=(nodejs npm)
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}" >&2
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build() {
    local extra=()
    [ "${KOVRA_SANITIZE:-0}" = 1 ] && extra+=(-DKOVRA_SANITIZE=ON)
    cmake -S "$here" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${extra[@]}" >/dev/null
    cmake --build "$build_dir" --parallel "$(nproc)"
}

cmd=${1:-run}
shift || true
case "$cmd" in
    run)
        install_packages
        build
        program=${1:-KovraPage_2}
        shift || true
        exec "$build_dir/KovraPage/$program" "$@"
        ;;
    test)
        install_packages
        build
        cd "$build_dir"
        ctest --output-on-failure --timeout 900 -j "$(nproc)" "$@"
        ;;
    build)
        install_packages
        build
        ;;
    *)
        echo "usage: $0 run [program] [args...] | test | build" >&2
        exit 2
        ;;
esac

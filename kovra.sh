#!/usr/bin/env bash
# Set-up, build, run and test KovraPage on Debian 12.
#   ./kovra.sh run [program] [args...]   install what is missing, build, start a program (KovraPage_2)
#   ./kovra.sh test                      install what is missing, build, run the whole test suite
#   ./kovra.sh build                     install what is missing and build only
#   ./kovra.sh package                   install what is missing, build a Release in build-package
#                                        and make the Debian package; its path is the last line
#   ./kovra.sh fuzz [seconds] [name...]  build the libFuzzer targets with clang (build-fuzz) and run
#                                        each for the given time (default 60 s), one per core
# Environment: BUILD_DIR (default build, or build-asan with KOVRA_SANITIZE=1), KOVRA_SANITIZE=1 for
# an ASan/UBSan build whose tests run with leak detection, KOVRA_LSAN=required to keep leak
# detection on even where this machine cannot run it (CI), FUZZ_BUILD_DIR (default build-fuzz),
# PACKAGE_BUILD_DIR (default build-package).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
if [ "${KOVRA_SANITIZE:-0}" = 1 ]; then
    build_dir=${BUILD_DIR:-$here/build-asan}
else
    build_dir=${BUILD_DIR:-$here/build}
fi

packages=(
    build-essential cmake ninja-build ccache pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev qt6-qpa-plugins libzip-dev
    adwaita-icon-theme fonts-dejavu-core fonts-crosextra-carlito qt6-translations-l10n
    poppler-utils libreoffice-writer-nogui
    xvfb xauth x11-utils xdotool
    chromium libxml2-utils w3c-sgml-lib time xdg-utils
    clang libclang-rt-14-dev
    librsvg2-bin dpkg-dev desktop-file-utils appstream shared-mime-info groff-base
    python3 python3-pyatspi at-spi2-core dbus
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

# playwright-core for the browser tests, at the version the committed lock file names. It drives
# Debian's chromium; it downloads no browser of its own.
install_browser_driver() {
    local dir=$here/tests/browser
    if [ -f "$dir/node_modules/.package-lock.json" ] &&
        [ "$dir/node_modules/.package-lock.json" -nt "$dir/package-lock.json" ]; then
        return 0
    fi
    echo "Installing playwright-core for the browser tests" >&2
    (cd "$dir" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
}

build() {
    local extra=()
    # The sanitizer build is for the tests: the benchmarks would only measure the sanitizers.
    [ "${KOVRA_SANITIZE:-0}" = 1 ] && extra+=(-DKOVRA_SANITIZE=ON -DKOVRA_BUILD_BENCH=OFF)
    cmake -S "$here" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${extra[@]}" >/dev/null
    cmake --build "$build_dir" --parallel "$(nproc)"
}

# Whether LeakSanitizer can run here: it stops the threads of the process it checks, which some
# containers forbid (ptrace). A tiny leaking program must be reported.
leak_sanitizer_works() {
    local probe
    probe=$(mktemp -d)
    printf '#include <stdlib.h>\nvoid* volatile kept;\nint main(void) { kept = malloc(42); kept = 0; return 0; }\n' >"$probe/leak.c"
    local works=1
    if cc -fsanitize=address -g "$probe/leak.c" -o "$probe/leak" 2>/dev/null; then
        ASAN_OPTIONS=detect_leaks=1 "$probe/leak" >"$probe/out" 2>&1 || true
        grep -q "detected memory leaks" "$probe/out" || works=0
    else
        works=0
    fi
    rm -rf "$probe"
    [ "$works" = 1 ]
}

# The sanitizers' settings for the test run: every report fails its test. A sanitizer report
# ends a program with its own exit status (86 ASan, 87 LSan, abort for UBSan), so no test can
# take it for the program's own failure status.
sanitizer_environment() {
    local supp=$here/.ci/sanitizers
    local leaks=1
    if [ "${KOVRA_LSAN:-}" != required ] && ! leak_sanitizer_works; then
        echo "WARNING: LeakSanitizer cannot run on this machine (no ptrace for it here?);" \
            "the sanitizer run goes on without leak detection. CI keeps it on (KOVRA_LSAN=required)." >&2
        leaks=0
    fi
    export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=$leaks:exitcode=86:halt_on_error=1:detect_stack_use_after_return=1:strict_init_order=1:check_initialization_order=1}
    export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$supp/lsan.supp:print_suppressions=0:exitcode=87}
    export UBSAN_OPTIONS=${UBSAN_OPTIONS:-suppressions=$supp/ubsan.supp:print_stacktrace=1:halt_on_error=1}
}

fuzz() {
    local seconds=${1:-60}
    shift || true
    local fuzz_dir=${FUZZ_BUILD_DIR:-$here/build-fuzz}
    CC=clang CXX=clang++ cmake -S "$here" -B "$fuzz_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DKOVRA_FUZZ=ON -DKOVRA_BUILD_TESTS=OFF -DKOVRA_BUILD_BENCH=OFF >/dev/null
    cmake --build "$fuzz_dir" --parallel "$(nproc)" --target kovra_fuzzers
    "$here/fuzz/run.sh" "$seconds" "$fuzz_dir" "$@"
}

# A Release build of its own, without tests and benchmarks, installed below /usr by the package.
package() {
    local dir=${PACKAGE_BUILD_DIR:-$here/build-package}
    cmake -S "$here" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
        -DKOVRA_BUILD_TESTS=OFF -DKOVRA_BUILD_BENCH=OFF >/dev/null
    cmake --build "$dir" --parallel "$(nproc)" >&2
    local log deb
    log=$(cd "$dir" && cpack -G DEB 2>&1) || {
        echo "$log" >&2
        return 1
    }
    echo "$log" >&2
    deb=$(sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p' <<<"$log" | tail -n1)
    [ -f "$deb" ] || {
        echo "cpack reported no package" >&2
        return 1
    }
    echo "$deb"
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
        install_browser_driver
        build
        [ "${KOVRA_SANITIZE:-0}" = 1 ] && sanitizer_environment
        cd "$build_dir"
        ctest --output-on-failure --timeout 900 -j "$(nproc)" "$@"
        ;;
    build)
        install_packages
        install_browser_driver
        build
        ;;
    fuzz)
        install_packages
        fuzz "$@"
        ;;
    package)
        install_packages >&2
        package
        ;;
    *)
        echo "usage: $0 run [program] [args...] | test | build | fuzz [seconds] [name...] | package" >&2
        exit 2
        ;;
esac

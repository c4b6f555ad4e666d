#!/usr/bin/env bash
# Publications opened in headless Chromium (from disk and over HTTP on loopback): frames, pages,
# navigation controls, page indicator, bottom-text link, colours, background, console errors.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
: "${KOVRA_PROGRAM_DIR:?run through ctest}"

chromium=${KOVRA_CHROMIUM:-/usr/bin/chromium}
[ -x "$chromium" ] || { echo "Chromium is not installed at $chromium (Debian package chromium)." >&2; exit 1; }
command -v node >/dev/null || { echo "node is not installed (Debian packages nodejs, npm)." >&2; exit 1; }
if [ ! -f "$here/node_modules/playwright-core/package.json" ]; then
    echo "playwright-core is not installed: run ./kovra.sh build, or npm ci in $here." >&2
    exit 1
fi
exec node "$here/browser_test.mjs"

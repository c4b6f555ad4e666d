#!/usr/bin/env bash
# Every file of real publications is well-formed XML and valid XHTML 1.0 (Transitional for pages
# and frames, Frameset for the entry page) apart from the markup the publication format fixes.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
: "${KOVRA_PROGRAM_DIR:?run through ctest}"
command -v node >/dev/null || { echo "node is not installed (Debian packages nodejs, npm)." >&2; exit 1; }
exec node "$here/xhtml_test.mjs"

#!/usr/bin/env bash
# Every word a user reads comes from the language files: user_texts.py finds string literals
# with words in src/ and apps/ outside its short list of reasoned exceptions.
set -euo pipefail
source_dir=${KOVRA_SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}
command -v python3 >/dev/null || { echo "FAIL: python3 is missing" >&2; exit 1; }
if python3 "$(dirname "$0")/user_texts.py" "$source_dir"; then
    echo "PASS: no user-facing literal outside the language files"
else
    echo "FAIL: see the literals above" >&2
    exit 1
fi

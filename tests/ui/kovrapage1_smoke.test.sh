#!/usr/bin/env bash
# Smoke test of KovraPage_1: the run of the KovraPage_2 smoke test, for this program (its window
# under Xvfb, SIGTERM, "1" in the settings file's first line, the missing-language-file stop).
exec bash "$(dirname "$0")/kovrapage2_smoke.test.sh" 1

#!/usr/bin/env bash
# Takes the README screenshot of KovraPage_2 under Xvfb: the sample document opened and laid
# out (a click on the lay-out button), the window cut out of the X screen.
# Usage: tools/screenshot_kovrapage2.sh <build dir> [out.png] [program number, default 2]
# (an empty out.png gives docs/screenshots/kovrapage<number>.png). KOVRA_SCREENSHOT_LANG=<code>
# starts the program in that language.
set -euo pipefail
build=${1:?build folder}
variant=${3:-2}
out=${2:-$(dirname "$0")/../docs/screenshots/kovrapage$variant.png}
# Middle of the tool bar's buttons and a bare point of its strip, from the window's top: the
# tool bar lies under KovraPage_3's menu bar and KovraPage_1's menu with pictures.
case $variant in
1) tool_y=41 strip_y=28 ;;
2) tool_y=19 strip_y=4 ;;
3) tool_y=35 strip_y=22 ;;
*) echo "no program KovraPage_$variant" >&2; exit 2 ;;
esac
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'kill "${app:-}" "${xvfb:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

cp -r "$build/KovraPage" "$work/home"
rm -f "$work/home/KovraPage.ini"
if [ -n "${KOVRA_SCREENSHOT_LANG:-}" ]; then
    printf '%s\r\n300\r\n300\r\n14505\r\n9000\r\n%s\r\n' "$variant" "$KOVRA_SCREENSHOT_LANG" >"$work/home/KovraPage.ini"
fi
mkdir "$work/fb"
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1100x700x24 -fbdir "$work/fb" -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -e "$work/fb/Xvfb_screen0" ] && break; sleep 0.1; done

sample=$(ls "$work/home"/*.txt | head -n1)
DISPLAY=$display KOVRAPAGE_HOME="$work/home" "$work/home/KovraPage_$variant" "$sample" >/dev/null 2>&1 &
app=$!
window=
for _ in $(seq 100); do
    window=$(DISPLAY=$display xdotool search --name "K o v r a P a g e" 2>/dev/null | head -n1) && [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "the window did not appear" >&2; exit 1; }
sleep 1.5
# The lay-out button is the second of the tool bar (24-pixel pictures, 96 DPI).
DISPLAY=$display xdotool mousemove --window "$window" 51 "$tool_y" click 1
# Pointing at the bare tool-bar strip clears the hover frame again.
DISPLAY=$display xdotool mousemove --window "$window" 958 "$strip_y"
sleep 0.3
DISPLAY=$display xdotool mousemove --window "$window" 400 300
sleep 1
eval "$(DISPLAY=$display xdotool getwindowgeometry --shell "$window")"
mkdir -p "$(dirname "$out")"
python3 "$here/xwd_to_png.py" "$work/fb/Xvfb_screen0" "$out" "$X" "$Y" "$WIDTH" "$HEIGHT"
kill -TERM "$app"
wait "$app" || true
echo "written $out (${WIDTH}x${HEIGHT})"

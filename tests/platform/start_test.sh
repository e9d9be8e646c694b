#!/usr/bin/env bash
# On a plain X server without a window manager: asked for the full screen, the game fills it and is played
# there; a game that cannot start says why in a window too.
set -euo pipefail

game=$1
scratch=$(mktemp -d)
pid=
trap '[[ -z $pid ]] || kill -KILL "$pid" 2>/dev/null || true; rm -rf "$scratch"' EXIT
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
echo leak:libdbus >"$scratch/leaks"
export LSAN_OPTIONS=suppressions=$scratch/leaks
read -r width height < <(xdotool getdisplaygeometry)

"$game" --store "$scratch/store" --frame-rate 50 --fullscreen &
pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Mirel Pinewood$')
geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/ *Geometry: //p')
[[ $geometry == "${width}x$height" ]] || { echo "a full screen of ${width}x$height got a window of $geometry" >&2 && exit 1; }
# The start button, Play and the bonus all lie at 400, 330 of the stage.
limit=$((SECONDS + 60))
until grep -Eqs '"coins": ?200\b' "$scratch/store/20176.json"; do
    ((SECONDS < limit)) || { echo "the bonus was never reached on the full screen" >&2 && exit 1; }
    xdotool mousemove $((width * 400 / 800)) $((height * 330 / 480)) click 1
    sleep 0.2
done
kill "$pid"
wait "$pid"
pid=

cp "$game" "$(dirname "$game")"/lib*.so "$scratch"
"$scratch/$(basename "$game")" --store "$scratch/store" 2>"$scratch/said" &
pid=$!
box=$(timeout 60 xdotool search --sync --onlyvisible --name '^Mirel Pinewood cannot start$') || {
    echo "no window says why the game cannot start" >&2 && exit 1
}
xdotool windowfocus --sync "$box" key Return
for _ in {1..300}; do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
status=0
kill -0 "$pid" 2>/dev/null && { echo "the window that says why does not close" >&2 && exit 1; }
wait "$pid" || status=$?
pid=
[[ $status == 1 ]] && grep -q "VAVClass.pack" "$scratch/said" || {
    echo "wanted status 1 and a line about VAVClass.pack, got $status and: $(cat "$scratch/said")" >&2 && exit 1
}

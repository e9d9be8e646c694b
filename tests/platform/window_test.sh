#!/usr/bin/env bash
# Plays the real window, on a display of its own without a window manager, from an empty store to the first-run
# bonus: once with the mouse in a stretched window, once on the full screen, and once from a recording. Then a
# game that cannot start says why in a window too.
set -euo pipefail

game=$1
scratch=$(mktemp -d)
pid=
trap '[[ -z $pid ]] || kill -KILL "$pid" 2>/dev/null || true; rm -rf "$scratch"' EXIT
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
# In a UTF-8 locale the X library marks a window's name as UTF-8, which xdotool's search does not match.
export LC_ALL=C

# The desktop's message bus keeps a table until the process ends, which is no leak of ours.
echo leak:libdbus >"$scratch/leaks"
export LSAN_OPTIONS=suppressions=$scratch/leaks

# start STORE [OPTION...]
start() {
    store=$scratch/$1
    "$game" --store "$store" --frame-rate 50 "${@:2}" &
    pid=$!
}

# Repeats the command until the bonus is in the store, and then sees that the game ends cleanly.
until_bonus() {
    local limit=$((SECONDS + 60))
    until grep -Eqs '"coins": ?200\b' "$store/20176.json"; do
        ((SECONDS < limit)) || { echo "the bonus never reached $store" >&2 && exit 1; }
        kill -0 "$pid"
        "$@"
        sleep 0.2
    done
    kill "$pid"
    wait "$pid"
    pid=
}

# The start button, Play and the bonus all lie at 400, 330 of the stage.
start clicked
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Mirel Pinewood$')
xdotool windowmove "$window" 0 0 windowsize --sync "$window" 1200 600
until_bonus xdotool mousemove --window "$window" 600 412 click 1

start full --fullscreen
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Mirel Pinewood$')
read -r width height < <(xdotool getdisplaygeometry)
geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/ *Geometry: //p')
[[ $geometry == "${width}x$height" ]] || { echo "a full screen of ${width}x$height got a window of $geometry" >&2 && exit 1; }
until_bonus xdotool mousemove $((width * 400 / 800)) $((height * 330 / 480)) click 1

printf 'tick 40\ntap 400 330\n%.0s' start play collect >"$scratch/input"
start replayed --replay "$scratch/input"
until_bonus true

cp "$game" "$(dirname "$game")"/lib*.so "$scratch"
game=$scratch/$(basename "$game")
start broken 2>"$scratch/said"
box=$(timeout 60 xdotool search --sync --onlyvisible --name '^Mirel Pinewood cannot start$') || {
    echo "no window says why the game cannot start" >&2 && exit 1
}
xdotool windowfocus --sync "$box" key Return
for _ in {1..300}; do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && { echo "the window that says why does not close" >&2 && exit 1; }
status=0
wait "$pid" || status=$?
pid=
[[ $status == 1 ]] && grep -q "VAVClass.pack" "$scratch/said" || {
    echo "wanted status 1 and a line about VAVClass.pack, got $status and: $(cat "$scratch/said")" >&2 && exit 1
}

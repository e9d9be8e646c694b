#!/usr/bin/env bash
# Plays the real window, on a display of its own, from an empty store to the first-run bonus: once with the
# mouse in a stretched window, and once from a recording.
set -euo pipefail

game=$1
scratch=$(mktemp -d)
pid=
trap '[[ -z $pid ]] || kill -KILL "$pid" 2>/dev/null || true; rm -rf "$scratch"' EXIT
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0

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

printf 'tick 40\ntap 400 330\n%.0s' start play collect >"$scratch/input"
start replayed --replay "$scratch/input"
until_bonus true

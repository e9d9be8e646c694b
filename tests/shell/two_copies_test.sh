#!/usr/bin/env bash
# Two copies of the game on one store, both running: what the first finishes is never lost to the second.
set -euo pipefail

drive=$1
scratch=$(mktemp -d)
pids=()
trap 'for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; rm -rf "$scratch"' EXIT

# start NAME: a driver on the shared store, fed through a pipe of its own on descriptor 3 or 4.
start() {
    mkfifo "$scratch/$1.in"
    "$drive" --store "$scratch/store" <"$scratch/$1.in" >"$scratch/$1.out" 2>"$scratch/$1.err" &
    pids+=($!)
}

# ask NAME DESCRIPTOR COMMAND: sends the command and waits for its answer.
ask() {
    local before
    before=$(wc -l <"$scratch/$1.out")
    echo "$3" >&"$2"
    local limit=$((SECONDS + 600))
    until (($(wc -l <"$scratch/$1.out") > before)); do
        ((SECONDS < limit)) || { echo "$1 never answered $3" >&2 && exit 1; }
        sleep 0.1
    done
}

start first
exec 3>"$scratch/first.in"
ask first 3 state
start second
exec 4>"$scratch/second.in"
ask second 4 state

ask first 3 "walk 2"
ask second 4 "walk 4"
exec 3>&- 4>&-
wait "${pids[@]}"
pids=()

grep -Eq '"isLevel2Played": ?true' "$scratch/store/20176.json" || {
    echo "the second copy lost level 2, which the first had finished" >&2 && exit 1
}
grep -q "another copy of the game keeps the progress" "$scratch/second.err" || {
    echo "the second copy did not say that the first keeps the progress" >&2 && exit 1
}
if grep -q "another copy" "$scratch/first.err"; then
    echo "the first copy thinks it is the second" >&2 && exit 1
fi

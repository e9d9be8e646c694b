#!/usr/bin/env bash
# A game that cannot start says why in one line, and fails.
set -euo pipefail

game=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# refuses REASON COMMAND...
refuses() {
    local status=0 said
    said=$(timeout 60 "${@:2}" --store "$scratch/store" 2>&1) || status=$?
    [[ $status == 1 && $said == *"$1"* && $said != *$'\n'* ]] && return
    echo "wanted one line with \"$1\", got status $status and: $said" >&2
    exit 1
}

refuses "no display" env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER "$game"

cp "$game" "$(dirname "$game")"/lib*.so "$scratch"
refuses "VAVClass.pack" env SDL_VIDEODRIVER=dummy "$scratch/$(basename "$game")"

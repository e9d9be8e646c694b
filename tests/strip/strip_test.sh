#!/usr/bin/env bash
# The strip tool draws every pose that the content names, and refuses a label that no clip has.
set -euo pipefail

strip=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Alone on a strip, a pose has no owner to call back and no ancestors to reach: those it may miss, but nothing
# that it holds itself, such as a child, a label or a drawing.
"$strip" "$scratch/poses.png" --frames 3 --every 15 --cell 40 '*:*' 2>"$scratch/poses.err" ||
    { cat "$scratch/poses.err" >&2 && echo "the strip of every pose failed" >&2 && exit 1; }
if grep -v -e 'has no owner with the callback' -e 'has no ancestor that holds' "$scratch/poses.err" >&2; then
    echo "a pose lacks something of its own" >&2
    exit 1
fi
[[ -s $scratch/poses.png ]] || { echo "the strip of every pose was not written" >&2 && exit 1; }

# A label that no clip has is refused by name, with the labels there are, and draws nothing.
if "$strip" "$scratch/wrong.png" level8/Mirel:no_such_pose 2>"$scratch/wrong.err"; then
    echo "an unknown label was drawn" >&2
    exit 1
fi
grep -q "level8/Mirel has no label 'no_such_pose'; it has normal, " "$scratch/wrong.err" ||
    { cat "$scratch/wrong.err" >&2 && echo "the refusal does not say what is wrong" >&2 && exit 1; }
[[ ! -e $scratch/wrong.png ]] || { echo "a refused strip was written" >&2 && exit 1; }

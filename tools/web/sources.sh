#!/usr/bin/env bash
# Lets apt fetch source packages from the same archives that this machine installs its packages from.
set -euo pipefail

name=/etc/apt/sources.list.d/pinewood-sources
[[ -e $name.list || -e $name.sources ]] && exit 0
as_root=()
((EUID == 0)) || as_root=(sudo)
shopt -s nullglob

# One-line entries.
lines=$(sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list /etc/apt/sources.list.d/*.list \
    2>/dev/null || true)
# Paragraphs: each that offers binary packages is repeated for sources.
paragraphs=$(awk 'BEGIN { RS = ""; ORS = "\n\n" }
    /(^|\n)Types:[^\n]*[[:space:]]deb([[:space:]]|$)/ && !/(^|\n)Enabled:[[:space:]]*no/ {
        sub(/Types:[^\n]*/, "Types: deb-src"); print }' /dev/null /etc/apt/sources.list.d/*.sources)

[[ -n $lines ]] && "${as_root[@]}" tee "$name.list" <<<"$lines" >/dev/null
[[ -n $paragraphs ]] && "${as_root[@]}" tee "$name.sources" <<<"$paragraphs" >/dev/null
"${as_root[@]}" apt-get update -qq

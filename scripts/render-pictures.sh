#!/usr/bin/env bash
# Renders the toolbar pictures and the program icon from their SVG sources
# (needs rsvg-convert from librsvg2-bin). The PNGs are kept in the repository.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT/resources/toolbar"
for svg in *.svg; do
    base="${svg%.svg}"
    rsvg-convert -w 32 -h 32 "$svg" -o "$base.png"
    rsvg-convert -w 64 -h 64 "$svg" -o "$base@2x.png"
done
cd "$ROOT/resources/icons"
for size in 64 128; do
    rsvg-convert -w "$size" -h "$size" qorv95.svg -o "qorv95-$size.png"
done

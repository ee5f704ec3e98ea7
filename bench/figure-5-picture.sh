#!/usr/bin/env bash
# The picture: decode time of the window's JPEG, ours in process against djpeg on
# the same bytes (a djpeg process on the picture less one on an 8 x 8 picture),
# for a true-colour and for an 8-bit display. Medians of interleaved repetitions.
# Usage: bench/figure-5-picture.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

{ printf 'P6 8 8 255\n'; head -c 192 /dev/zero; } > "$work/tiny.ppm"
cjpeg -outfile "$work/tiny.jpg" "$work/tiny.ppm"

"$build/bench/jpeg_decode_bench" --benchmark_repetitions=9 --benchmark_min_time=0.3 \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
    --benchmark_format=csv "$work/tiny.jpg" 2>/dev/null > "$work/times.csv"

awk -F, '
    # Median real times in ns, by benchmark name.
    $1 ~ /_median"?$/ {
        name = $1; gsub(/"/, "", name); sub(/_median$/, "", name); sub(/\/real_time$/, "", name)
        sub(/^BM_/, "", name)
        scale = ($5 ~ /us/) ? 1e3 : ($5 ~ /ms/) ? 1e6 : 1
        t[name] = $3 * scale
    }
    function row(label, ours, reference) {
        printf "%s\t%.0f us\t%.0f us\t%.2fx\t<= 1.2x\n", label, ours / 1e3, reference / 1e3,
               ours / reference
    }
    END {
        row("5. picture decode, 24-bit display", t["OursTrueColour"],
            t["DjpegTrueColour"] - t["DjpegTinyTrueColour"])
        row("5. picture decode, 8-bit display (236 colours)", t["OursIndexed"],
            t["DjpegIndexed"] - t["DjpegTinyIndexed"])
    }' "$work/times.csv"

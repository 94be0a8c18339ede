#!/usr/bin/env bash
# Launch time to the first painted window and resident memory after every page
# was shown, for Melvara, for a bare Qt window and for a bare window showing one
# label under Melvara's style sheet, under a virtual display.
#   bash tools/startup.sh [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh --bench
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DMELVARA_TESTS=OFF -DMELVARA_BENCH=ON >/dev/null
cmake --build build/bench -j"$(nproc)" --target melvara_startup >/dev/null
runs=${1:-15}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

declare -A paints
for what in bare text melvara; do
    out=$(xvfb-run -a bash -c "for i in \$(seq $runs); do build/bench/bench/melvara_startup $what; done" 2>/dev/null)
    paint=$(echo "$out" | sed -n 's/.*first_paint_ms=\([0-9.]*\).*/\1/p' | median)
    rss=$(echo "$out" | sed -n 's/.*rss_kib=\([0-9]*\).*/\1/p' | median)
    paints[$what]=$paint
    printf '%-8s median first paint %6.1f ms   median RSS %5.1f MB   (%d runs)\n' \
        "$what" "$paint" "$(awk -v k="$rss" 'BEGIN { print k / 1024 }')" "$runs"
done
awk -v b="${paints[bare]}" -v t="${paints[text]}" -v m="${paints[melvara]}" \
    'BEGIN { printf "ratio to bare: text %.2f, melvara %.2f\n", t / b, m / b }'

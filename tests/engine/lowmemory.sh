#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every game, at Master and Expert, under address-space limits from the
# smallest the engine starts in up: each must answer every genmove and exit
# cleanly, its tables taking what memory there is.
# usage: lowmemory.sh ENGINE
engine=$1
limits="52000 56000 60000 64000 80000 128000"
games="go reversi checkers connectfour quoridor morris dotsandboxes"
commands=$'genmove b\ngenmove w\ngenmove b\ngenmove w\nquit\n'
failures=0
started=0
for kb in $limits; do
    for game in $games; do
        for level in master expert; do
            out=$( (ulimit -v "$kb"; printf '%s' "$commands" |
                   "$engine" --game "$game" --level "$level" --time 0 --nodes 20000) 2>&1)
            status=$?
            # Below the engine's own need the loader refuses: not a run.
            if grep -q "error while loading shared libraries" <<<"$out"; then
                continue
            fi
            started=$((started + 1))
            answers=$(grep -c '^= ' <<<"$out")
            if [ "$status" -ne 0 ] || [ "$answers" -ne 4 ]; then
                echo "FAIL $game $level at ulimit -v $kb: status $status, $answers moves"
                echo "$out" | head -5
                failures=$((failures + 1))
            fi
        done
    done
done
# A line of 100 MB in the same bounds: refused, and read without being held.
out=$( (ulimit -v 80000; { printf '1 name\n2 play b '; head -c 100000000 /dev/zero | tr '\0' x;
                           printf '\n3 name\n'; } | "$engine" --game reversi) 2>&1)
expected=$'=1 Melvara\n\n?2 line too long\n\n=3 Melvara'
if [ "$out" != "$expected" ]; then
    echo "FAIL the 100 MB line:"
    echo "$out" | head -c 300
    failures=$((failures + 1))
fi
echo "runs: $started, failures: $failures"
[ "$started" -gt 0 ] && [ "$failures" -eq 0 ]

#!/usr/bin/env bash
# The desktop program on big drawings, under Xvfb: seconds until its window is shown, until it answers
# a key (Escape closes the start assistant of a fresh profile) while the rest loads, and until it has ended after SIGTERM.
# bench/app-oeffnen.sh [build dir]; the two drawings (20,000 separate walls, a grid of 100,000) are
# made with the command-line program first.
set -euo pipefail
build=$(realpath "${1:-build/release}")
quelle=$(realpath "$(dirname "$0")/..")
app="$build/KelvoCADApp/kelvocad"
cli="$build/kelvocad-cli/kelvocad-cli"
ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT

zeichnung() { # name count columns
    python3 - "$ordner/$1.jsonl" "$2" "$3" <<'PY'
import json, sys
pfad, n, spalten = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
with open(pfad, "w") as f:
    for i in range(n):
        x, y = 400 * (i % spalten), 1500 * (i // spalten)
        f.write(json.dumps({"befehl": "wand-anlegen", "von": [x, y], "bis": [x, y + 1000]}) + "\n")
PY
    "$cli" neu --titel "$1" --ziel "$ordner/$1.qvcad" >/dev/null
    "$cli" stapel "$ordner/$1.qvcad" --eingabe "$ordner/$1.jsonl" >/dev/null
}
zeichnung getrennt20k 20000 20000
zeichnung raster100k 100000 1000

export KELVO_BENCH_APP="$app" KELVO_BENCH_ORDNER="$ordner"
lauf() {
    "$quelle/testsupport/kelvo-xvfb" bash -c '
        profil=$(mktemp -d "$KELVO_BENCH_ORDNER/profil.XXXX")
        jetzt() { date +%s.%N; }
        t0=$(jetzt)
        HOME=$profil XDG_CONFIG_HOME=$profil/c XDG_DATA_HOME=$profil/d XDG_CACHE_HOME=$profil/k \
            "$KELVO_BENCH_APP" "$1" >/dev/null 2>&1 &
        pid=$!
        fenster=$(timeout 120 xdotool search --sync --onlyvisible --pid $pid | head -1)
        t1=$(jetzt)
        # A fresh profile shows the start assistant over the window: Escape to it is the key.
        zahl() { xdotool search --onlyvisible --pid $pid 2>/dev/null | wc -l; }
        bis=$(($(date +%s) + 60))
        while [ "$(zahl)" -lt 2 ] && [ "$(date +%s)" -lt $bis ]; do sleep 0.01; done
        vorher=$(zahl)
        t2=$(jetzt)
        # The assistant is the window that is transient for another.
        for w in $(xdotool search --onlyvisible --pid $pid); do
            xprop -id "$w" WM_TRANSIENT_FOR 2>/dev/null | grep -q "window id" && assistent=$w
        done
        xdotool windowfocus "${assistent:-$fenster}" 2>/dev/null || true
        xdotool key Escape
        while [ "$(zahl)" -ge "$vorher" ] && [ "$(date +%s)" -lt $bis ]; do sleep 0.01; done
        t3=$(jetzt)
        kill -TERM $pid
        while kill -0 $pid 2>/dev/null; do sleep 0.01; done
        t4=$(jetzt)
        echo "$(echo "$t1 - $t0" | bc) $(echo "$t3 - $t2" | bc) $(echo "$t4 - $t3" | bc)"
    ' _ "$1"
}
for z in getrennt20k raster100k; do
    for i in 1 2 3; do lauf "$ordner/$z.qvcad"; done | sort -n | sed -n 2p |
        awk -v z="$z" '{ printf "%s: window %.2f s, key answered %.2f s, exit %.2f s (medians of 3 by window)\n", z, $1, $2, $3 }'
done

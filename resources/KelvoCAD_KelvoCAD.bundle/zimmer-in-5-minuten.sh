#!/bin/sh
# Makes the learning package's document zimmer-in-5-minuten.qvcad beside this script: one square room
# of 3800 mm between the wall axes, 240 mm walls (3560 mm clear, 12.6736 m²), one door and one window.
# Usage: zimmer-in-5-minuten.sh [path of kelvocad-cli]   (default: kelvocad-cli on PATH)
set -eu
cli=${1:-kelvocad-cli}
hier=$(cd "$(dirname "$0")" && pwd)
ziel="$hier/zimmer-in-5-minuten.qvcad"
arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT

"$cli" neu --titel "Zimmer in 5 Minuten" --ziel "$arbeit/zimmer.qvcad" >/dev/null
cat >"$arbeit/schritte.jsonl" <<'JSONL'
{"befehl":"wand-anlegen","von":[0,0],"bis":[3800,0],"dicke":240,"ref":"sued"}
{"befehl":"wand-anlegen","von":[3800,0],"bis":[3800,3800],"dicke":240,"ref":"ost"}
{"befehl":"wand-anlegen","von":[3800,3800],"bis":[0,3800],"dicke":240,"ref":"nord"}
{"befehl":"wand-anlegen","von":[0,3800],"bis":[0,0],"dicke":240,"ref":"west"}
{"befehl":"oeffnung-anlegen","wand":"@sued","abstand":1900,"breite":900,"art":"tuer"}
{"befehl":"oeffnung-anlegen","wand":"@nord","abstand":1900,"breite":1200,"art":"fenster"}
{"befehl":"raum-anlegen","umriss":[[0,0],[3800,0],[3800,3800],[0,3800]],"wanddicke":240,"name":"Zimmer"}
JSONL
"$cli" stapel "$arbeit/zimmer.qvcad" --eingabe "$arbeit/schritte.jsonl" >/dev/null
mv "$arbeit/zimmer.qvcad" "$ziel"
echo "$ziel"

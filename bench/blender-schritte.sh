#!/usr/bin/env bash
# Where `konvertieren` spends its time on big drawings: the whole command, and the same Blender steps run
# one by one and timed (the factory settings, the glTF import with its three costliest functions, the
# selection, the scale applied, the OBJ export), for grids of 5,000, 10,000 and 20,000 walls with an
# opening each unless other counts are named: bench/blender-schritte.sh [build dir] [N ...].
# The command is cut after KELVO_BENCH_FRIST seconds (600) and then shown with ">". Blender: KELVOCAD_BLENDER_PFAD
# or the search path.
set -euo pipefail
build=$(realpath "${1:-build/release}")
shift || true
groessen=("$@")
[ ${#groessen[@]} -gt 0 ] || groessen=(5000 10000 20000)
cli="$build/kelvocad-cli/kelvocad-cli"
blender=${KELVOCAD_BLENDER_PFAD:-$(command -v blender)}
frist=${KELVO_BENCH_FRIST:-600}
ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT

cat >"$ordner/schritte.py" <<'PY'
import cProfile, io, pstats, sys, time
import bpy
import numpy
# As the program's own scripts do: Debian's numpy lacks the old aliases Blender 3.4's importer uses.
for _name, _typ in (("bool", bool), ("int", int), ("float", float), ("object", object)):
    if _name not in numpy.__dict__:
        setattr(numpy, _name, _typ)

quelle, ziel = sys.argv[sys.argv.index("--") + 1:][:2]
zeiten = {}
def mit(name, f):
    t = time.perf_counter()
    f()
    zeiten[name] = time.perf_counter() - t

mit("factory", lambda: bpy.ops.wm.read_factory_settings(use_empty=True))
profil = cProfile.Profile()
t = time.perf_counter()
profil.runcall(lambda: bpy.ops.import_scene.gltf(filepath=quelle))
zeiten["import"] = time.perf_counter() - t
netze = [o for o in bpy.context.scene.objects if o.type == "MESH"]
mit("select", lambda: bpy.ops.object.select_all(action="SELECT"))
bpy.context.view_layer.objects.active = netze[0] if netze else None
mit("apply", lambda: bpy.ops.object.transform_apply(location=False, rotation=False, scale=True))
mit("export", lambda: bpy.ops.wm.obj_export(filepath=ziel))
text = io.StringIO()
pstats.Stats(profil, stream=text).sort_stats("tottime").print_stats(3)
teuer = []
for zeile in text.getvalue().splitlines():
    teile = zeile.split()
    if len(teile) >= 6 and teile[1].replace(".", "", 1).isdigit() and "(" in zeile:
        teuer.append("%s %.2fs" % (zeile.split("(")[-1].rstrip(")"), float(teile[1])))
print("KELVO_SCHRITTE objekte=%d %s | %s" % (len(netze), " ".join("%s=%.2f" % kv for kv in zeiten.items()),
                                             ", ".join(teuer[:3])), flush=True)
PY

for n in "${groessen[@]}"; do
    python3 - "$ordner/r$n.jsonl" "$n" <<'PY'
import json, sys
pfad, n = sys.argv[1], int(sys.argv[2])
with open(pfad, "w") as f:
    for i in range(n):
        x, y = 400 * (i % 100), 1500 * (i // 100)
        f.write(json.dumps({"befehl": "wand-anlegen", "von": [x, y], "bis": [x, y + 1000], "ref": f"w{i}"}) + "\n")
        f.write(json.dumps({"befehl": "oeffnung-anlegen", "wand": f"@w{i}", "abstand": 500, "breite": 600}) + "\n")
PY
    "$cli" neu --titel "r$n" --ziel "$ordner/r$n.qvcad" >/dev/null
    "$cli" stapel "$ordner/r$n.qvcad" --eingabe "$ordner/r$n.jsonl" >/dev/null
    "$cli" glb-exportieren "$ordner/r$n.qvcad" --ziel "$ordner/r$n.glb" >/dev/null
    t0=$(date +%s.%N)
    if timeout "$frist" "$cli" konvertieren "$ordner/r$n.qvcad" --ziel "$ordner/r$n.obj" --format obj >"$ordner/r$n.antwort"; then
        ganz=$(python3 -c "import sys; print('%.1f s' % (float(sys.argv[2]) - float(sys.argv[1])))" "$t0" "$(date +%s.%N)")
    else
        ganz=">$frist s"
    fi
    schritte=$(timeout "$frist" "$blender" -b --factory-startup --python "$ordner/schritte.py" -- "$ordner/r$n.glb" "$ordner/s$n.obj" 2>/dev/null |
        sed -n "s/^KELVO_SCHRITTE //p" || true)
    echo "$n walls: konvertieren $ganz; blender steps (s): $schritte"
done
echo "load at the end: $(cat /proc/loadavg)"

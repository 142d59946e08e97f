#!/usr/bin/env bash
# A user's session on a big drawing, in the desktop program under Xvfb with openbox: each step is timed
# from its input until the screen is still (no frame change for a second) and the program's CPU is quiet
# (under 40 % of a core over 50 ms), read from the server's framebuffer and /proc.
#   open        from exec until the plan shows (the start assistant of a fresh profile closed with Escape)
#   click       a click on the middle of the drawing (an element there is selected)
#   band        a rubber band from beside the drawing over a tenth of it (the inspector with many selected)
#   f3 / f2     the 3D work area with that selection, and the floor plan again
#   alles       Ctrl+A, every element selected
#   hoch / runter  Ctrl+Alt+Up and Ctrl+Alt+Down, the storey switch with everything selected
#   schieben    Shift+Right, everything nudged; rueck: Ctrl+Z
#   kopie       Ctrl+C then Ctrl+V of everything; rueck2: Ctrl+Z
#   raumbuch    ten wheel turns over the room schedule dock
#   sichern     Ctrl+S
#   Edit k, View k, Draw k  the k-th enabled item of that menu (reached with Down k times), with
#               everything selected, each in a session of its own (KELVO_BENCH_MENUES=0 leaves them out,
#               KELVO_BENCH_MENUES="Edit 1,Draw 16" runs only those)
# Drawings: N walls (10,000 and 100,000 unless named: bench/app-sitzung.sh [build dir] [N ...]) 400 mm
# apart in rows, an opening in each, a named room in every fourth gap (N/4 rooms), and an upper storey
# with N/10 walls. Each step's median over KELVO_BENCH_LAEUFE runs (1 unless it says) and its growth from
# the first drawing to the last. A step still busy after KELVO_BENCH_FRIST seconds (600) is cut there
# and shown with ">". With KELVO_BENCH_BILDER=folder the screen after each step is written there. Needs the system's python3 with numpy, xdotool, xwininfo and openbox.
set -euo pipefail
build=$(realpath "${1:-build/release}")
shift || true
groessen=("$@")
[ ${#groessen[@]} -gt 0 ] || groessen=(10000 100000)
quelle=$(realpath "$(dirname "$0")/..")
app="$build/KelvoCADApp/kelvocad"
cli="$build/kelvocad-cli/kelvocad-cli"
ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT

for n in "${groessen[@]}"; do
    python3 - "$ordner/s$n.jsonl" "$n" <<'PY'
import json, sys
pfad, n = sys.argv[1], int(sys.argv[2])
spalten = 1000 if n >= 100000 else 100
with open(pfad, "w") as f:
    f.write(json.dumps({"befehl": "geschoss-anlegen", "name": "OG", "hoehenlage": 2800}) + "\n")
    for i in range(n):
        x, y = 400 * (i % spalten), 1500 * (i // spalten)
        f.write(json.dumps({"befehl": "wand-anlegen", "von": [x, y], "bis": [x, y + 1000], "ref": f"w{i}"}) + "\n")
        f.write(json.dumps({"befehl": "oeffnung-anlegen", "wand": f"@w{i}", "abstand": 500, "breite": 600}) + "\n")
        if i % 4 == 0 and i % spalten != spalten - 1:
            umriss = [[x + 100, y], [x + 300, y], [x + 300, y + 1000], [x + 100, y + 1000]]
            f.write(json.dumps({"befehl": "raum-anlegen", "umriss": umriss, "name": f"Raum {i // 4 + 1}",
                                "licht": True}) + "\n")
    for i in range(n // 10):
        x, y = 400 * (i % spalten), 1500 * (i // spalten)
        f.write(json.dumps({"befehl": "wand-anlegen", "von": [x, y], "bis": [x + 300, y], "geschoss": "OG"}) + "\n")
PY
    "$cli" neu --titel "s$n" --ziel "$ordner/s$n.qvcad" >/dev/null
    "$cli" stapel "$ordner/s$n.qvcad" --eingabe "$ordner/s$n.jsonl" >"$ordner/s$n.antwort" ||
        { cat "$ordner/s$n.antwort" >&2; exit 1; }
done

cat >"$ordner/sitzung.py" <<'PY'
# One session: python3 sitzung.py app fbdir profile document result.json mode; the mode is "sitzung"
# (the steps), "zaehlen" (the enabled items of the menus counted) or "menue NAME K" (that item alone).
import json, mmap, os, struct, subprocess, sys, time
import numpy as np

app, fbdir, profil, dokument, ergebnis, modus = sys.argv[1:7]
frist = float(os.environ.get("KELVO_BENCH_FRIST", "600"))
with open(os.path.join(fbdir, "Xvfb_screen0"), "rb") as datei:
    fb = mmap.mmap(datei.fileno(), 0, access=mmap.ACCESS_READ)
# XWD: a header of big-endian 32-bit fields, the colour map, then the pixels.
kopf = struct.unpack(">25I", fb[:100])
kopfLaenge, breite, hoehe, bpp, zeile, farben = kopf[0], kopf[4], kopf[5], kopf[11], kopf[12], kopf[19]
pixel = np.frombuffer(fb, dtype=np.uint32, count=zeile // 4 * hoehe, offset=kopfLaenge + 12 * farben)
pixel = pixel.reshape(hoehe, zeile // 4)[:, :breite]

umgebung = dict(os.environ, HOME=profil, XDG_CONFIG_HOME=profil + "/c", XDG_DATA_HOME=profil + "/d",
                XDG_CACHE_HOME=profil + "/k", XDG_RUNTIME_DIR=profil + "/r")
os.makedirs(profil + "/r", mode=0o700, exist_ok=True)
# openbox without its key bindings (its defaults take Ctrl+Alt+Up/Down, the storey switch, for desktops),
with open(profil + "/openbox.xml", "w") as f:
    # but one of its own, Super+F4, that closes the focused window as its close button does.
    f.write('<openbox_config xmlns="http://openbox.org/3.4/rc"><keyboard><keybind key="W-F4">'
            '<action name="Close"/></keybind></keyboard><mouse><context name="Client">'
            '<mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>'
            '</context></mouse></openbox_config>')
subprocess.Popen(["openbox", "--config-file", profil + "/openbox.xml"], env=umgebung, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
time.sleep(0.5)
t0 = time.perf_counter()
prozess = subprocess.Popen([app, dokument], env=umgebung, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
takt = os.sysconf("SC_CLK_TCK")

def cpu():
    with open(f"/proc/{prozess.pid}/stat") as s:
        felder = s.read().rsplit(")", 1)[1].split()
    return (int(felder[11]) + int(felder[12])) / takt

def x(*argumente):
    return subprocess.run(["xdotool", *argumente], capture_output=True, text=True).stdout.split()

def fenster():
    return x("search", "--onlyvisible", "--pid", str(prozess.pid))

def still(ab, vorher=None):
    """Seconds from `ab` until the last frame change or busy stretch, once both have rested a second;
    a frame that differs from `vorher` (the screen before the input) counts as a change."""
    # At least until the watch starts: what came before it (the open's first frames) was not seen.
    letztes, zuletzt = pixel.copy(), time.perf_counter()
    if vorher is not None and not np.array_equal(letztes, vorher):
        zuletzt = time.perf_counter()
    c, ct = cpu(), time.perf_counter()
    while True:
        time.sleep(0.01)
        jetzt = time.perf_counter()
        if not np.array_equal(pixel, letztes):
            letztes, zuletzt = pixel.copy(), jetzt
        if jetzt - ct >= 0.05:
            c2 = cpu()
            if c2 - c > 0.4 * (jetzt - ct):
                zuletzt = max(zuletzt, jetzt)
            c, ct = c2, jetzt
        if jetzt - zuletzt >= 1.0:
            return zuletzt - ab, False
        if jetzt - ab > frist:
            return jetzt - ab, True

m, abgeschnitten = {}, []
def schritt(name, eingabe):
    vorher = pixel.copy()
    ab = time.perf_counter()
    eingabe()
    dauer, cut = still(ab, vorher)
    m[name] = dauer
    if os.environ.get("KELVO_BENCH_BILDER"):
        b = pixel & 0xFFFFFF
        rgb = np.stack([(b >> 16) & 255, (b >> 8) & 255, b & 255], axis=-1).astype(np.uint8)
        with open(os.path.join(os.environ["KELVO_BENCH_BILDER"], f"{len(m):02d}-{name}.ppm"), "wb") as f:
            f.write(b"P6 %d %d 255\n" % (breite, hoehe) + rgb.tobytes())
    if cut:
        abgeschnitten.append(name)

# Open: the window, the start assistant closed, the plan still.
ende = time.perf_counter() + frist
while not fenster() and time.perf_counter() < ende:
    time.sleep(0.01)
if not fenster():
    sys.exit("no window within the limit")
haupt = fenster()[0]
while len(fenster()) < 2 and time.perf_counter() - t0 < 30:
    time.sleep(0.01)
liste = fenster()
if len(liste) > 1:
    x("windowfocus", liste[-1])
    x("key", "Escape")
dauer, cut = still(t0)
m["open"] = dauer
if cut:
    abgeschnitten.append("open")
x("windowactivate", "--sync", haupt)
# The client area as the server has it (xdotool's geometry counts the frame's title in, openbox's way).
g = dict(z.strip().split(":", 1) for z in subprocess.run(["xwininfo", "-id", haupt], capture_output=True,
                                                          text=True).stdout.splitlines() if ":" in z)
wx, wy = int(g["Absolute upper-left X"]), int(g["Absolute upper-left Y"])
ww, wh = int(g["Width"]), int(g["Height"])

# The drawing on screen: what is not white in the canvas's middle band, left of the 3D pane.
bild = (pixel & 0xFFFFFF)[wy:wy + wh, wx:wx + ww]
band = bild[int(wh * 0.17):int(wh * 0.93), int(ww * 0.24):int(ww * 0.57)]
ys, xs = np.nonzero((band != 0xFFFFFF) & (band != 0xF2F2F2))
links, rechts = xs.min() + int(ww * 0.24), xs.max() + int(ww * 0.24)
oben, unten = ys.min() + int(wh * 0.17), ys.max() + int(wh * 0.17)
mitte = ((links + rechts) // 2, (oben + unten) // 2)
m["zeichnung_px"] = [int(links), int(oben), int(rechts), int(unten)]

def klick(px, py):
    return lambda: (x("mousemove", "--window", haupt, str(px), str(py)), x("click", "1"))

def zug(von, bis):
    def f():
        x("mousemove", "--window", haupt, str(von[0]), str(von[1]))
        x("mousedown", "1")
        for k in range(1, 11):
            x("mousemove", "--window", haupt, str(von[0] + (bis[0] - von[0]) * k // 10),
              str(von[1] + (bis[1] - von[1]) * k // 10))
        x("mouseup", "1")
    return f

def taste(*tasten):
    # To the focused window: Qt drops key events sent to a window by name (synthetic ones).
    return lambda: [x("key", t) for t in tasten]

def sitzung():
    schritt("click", klick(*mitte))
    x("key", "Escape")
    still(time.perf_counter())
    schritt("band", zug((rechts + 25, oben + hoehe_z // 10), ((links + rechts) // 2, oben + hoehe_z // 5)))
    schritt("f3", taste("F3"))
    schritt("f2", taste("F2"))
    schritt("alles", taste("ctrl+a"))
    schritt("hoch", taste("ctrl+alt+Up"))
    schritt("runter", taste("ctrl+alt+Down"))
    # Everything again, untimed, in case the switch left nothing selected.
    x("key", "ctrl+a")
    still(time.perf_counter())
    schritt("schieben", taste("shift+Right"))
    schritt("rueck", taste("ctrl+z"))
    # The undo leaves nothing selected: everything again, untimed, then copy and paste.
    x("key", "ctrl+a")
    still(time.perf_counter())
    schritt("kopie", taste("ctrl+c", "ctrl+v"))
    schritt("rueck2", taste("ctrl+z"))
    # The room schedule dock: the lower part of the left column.
    x("mousemove", "--window", haupt, str(int(ww * 0.05)), str(int(wh * 0.62 + (wh - wh * 0.62) * 0.5)))
    schritt("raumbuch", lambda: [x("click", "5") for _ in range(10)])
    vorher = os.stat(dokument).st_mtime_ns
    schritt("sichern", taste("ctrl+s"))
    m["gesichert"] = os.stat(dokument).st_mtime_ns != vorher

hoehe_z = unten - oben
if modus == "sitzung":
    sitzung()
def menueTitel():
    """The x of each menu title in the menu bar, left to right: its dark text's runs."""
    zeile = (pixel & 0xFFFFFF)[wy + 2:wy + 18, wx:wx + ww // 2]
    dunkel = np.nonzero((zeile < 0x808080).any(axis=0))[0]
    titel, anfang = [], None
    for i, spalte in enumerate(dunkel):
        if anfang is None:
            anfang = spalte
        if i + 1 == len(dunkel) or dunkel[i + 1] - spalte > 8:
            titel.append(int(anfang + spalte) // 2)
            anfang = None
    return dict(zip(["File", "Edit", "View", "Draw"], titel))

def oeffneMenue(name):
    grund = set(fenster())
    x("mousemove", "--window", haupt, str(menueTitel()[name]), "10")
    x("click", "1")
    ende = time.perf_counter() + 10
    while time.perf_counter() < ende:
        neu = [w for w in fenster() if w not in grund]
        if neu:
            return neu[0]
        time.sleep(0.02)
    return None

def hervorgehoben(popup):
    """The middle row of the popup's highlighted item: the rows most of whose pixels share one colour
    that is neither the menu's ground nor white."""
    p = dict(z.strip().split(":", 1) for z in subprocess.run(["xwininfo", "-id", popup], capture_output=True,
                                                             text=True).stdout.splitlines() if ":" in z)
    px, py, pw, ph = (int(p[k]) for k in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))
    bild = (pixel & 0xFFFFFF)[py:py + ph, px:px + pw]
    werte, zahlen = np.unique(bild, return_counts=True)
    grund = werte[zahlen.argmax()]
    zeilen = [y for y in range(ph) if np.count_nonzero(bild[y] == bild[y, pw // 2]) > 0.6 * pw
              and bild[y, pw // 2] != grund and bild[y, pw // 2] != 0xFFFFFF]
    # Borders and separators are a row or two of their colour; the highlight is the band of many.
    farben = [int(bild[y, pw // 2]) for y in zeilen]
    if not farben:
        return None
    farbe = max(set(farben), key=farben.count)
    band = [y for y, f in zip(zeilen, farben) if f == farbe]
    return (band[0] + band[-1]) // 2 if len(band) >= 6 else None

if modus == "zaehlen":
    # The enabled items of each menu: Down until the highlight is back at the top.
    for name in ("Edit", "View", "Draw"):
        popup = oeffneMenue(name)
        orte = []
        for k in range(60):
            x("key", "Down")
            time.sleep(0.15)
            y = hervorgehoben(popup) if popup else None
            if y is None or (orte and y <= orte[-1]):
                break
            orte.append(y)
        m["zahl " + name] = len(orte)
        x("key", "Escape")
        time.sleep(0.3)
elif modus.startswith("menue "):
    # One item in a session of its own, with everything selected, so no item meets another's leftovers.
    _, name, k = modus.split()
    x("key", "ctrl+a")
    still(time.perf_counter())
    popup = oeffneMenue(name)
    for _ in range(int(k)):
        x("key", "Down")
    time.sleep(0.3)
    schritt(f"{name} {k}", taste("Return"))
with open(f"/proc/{prozess.pid}/status") as s:
    for z in s:
        if z.startswith("VmHWM:"):
            m["peak_mib"] = int(z.split()[1]) / 1024
m["abgeschnitten"] = abgeschnitten
prozess.kill()
prozess.wait()
with open(ergebnis, "w") as f:
    json.dump(m, f)
PY

laeufe=${KELVO_BENCH_LAEUFE:-1}
lauf() { # size result mode
    profil=$(mktemp -d "$ordner/profil.XXXX")
    fb=$(mktemp -d "$ordner/fb.XXXX")
    cp "$ordner/s$1.qvcad" "$ordner/arbeit.qvcad"
    # Each step has its own limit; the session as a whole none.
    KELVO_XVFB_FRIST=0 "$quelle/testsupport/kelvo-xvfb" -s "-screen 0 1920x1080x24 -fbdir $fb" \
        /usr/bin/python3 "$ordner/sitzung.py" "$app" "$fb" "$profil" "$ordner/arbeit.qvcad" "$2" "$3" ||
        echo "app-sitzung: the run \"$3\" on $1 walls failed" >&2
    rm -rf "$profil" "$fb"
}
for n in "${groessen[@]}"; do
    for i in $(seq 1 "$laeufe"); do
        lauf "$n" "$ordner/s$n.$i.json" sitzung
    done
    wahl="${KELVO_BENCH_MENUES:-1}"
    [ "$wahl" != 0 ] || continue
    if [ "$wahl" != 1 ]; then
        # Only the named items: "Edit 1,Draw 16".
        IFS=, read -ra items <<<"$wahl"
        for item in "${items[@]}"; do
            read -r menue k <<<"$item"
            lauf "$n" "$ordner/s$n.$menue.$k.json" "menue $menue $k"
        done
        continue
    fi
    lauf "$n" "$ordner/s$n.zahl.json" zaehlen
    for menue in Edit View Draw; do
        zahl=$(python3 -c "import json, sys; print(json.load(open(sys.argv[1]))['zahl ' + sys.argv[2]])" \
            "$ordner/s$n.zahl.json" "$menue" 2>/dev/null || echo 0)
        for k in $(seq 1 "$zahl"); do
            lauf "$n" "$ordner/s$n.$menue.$k.json" "menue $menue $k"
        done
    done
done
python3 - "$ordner" "$laeufe" "$(cat /proc/loadavg)" "${groessen[@]}" <<'PY'
import json, os, statistics, sys
ordner, laeufe, last, groessen = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4:]
schritte = ["open", "click", "band", "f3", "f2", "alles", "hoch", "runter", "schieben", "rueck", "kopie",
            "rueck2", "raumbuch", "sichern"]
werte = {}
for n in groessen:
    laeufeN = [json.load(open(f"{ordner}/s{n}.{i}.json")) for i in range(1, laeufe + 1)
               if os.path.exists(f"{ordner}/s{n}.{i}.json")]
    if not laeufeN:
        sys.exit(f"s{n}: no session ended")
    werte[n] = {s: (statistics.median(r[s] for r in laeufeN), any(s in r["abgeschnitten"] for r in laeufeN))
                for s in schritte}
    werte[n]["peak_mib"] = (statistics.median(r["peak_mib"] for r in laeufeN), False)
    if not all(r["gesichert"] for r in laeufeN):
        print(f"s{n}: Ctrl+S did not write the document")
import glob
menue = sorted({k for n in groessen for d in glob.glob(f"{ordner}/s{n}.*.*.json") for k in json.load(open(d))
                if k[:4] in ("Edit", "View", "Draw")}, key=lambda k: (k.split()[0], int(k.split()[1])))
for n in groessen:
    for s in menue:
        name, k = s.split()
        try:
            r = json.load(open(f"{ordner}/s{n}.{name}.{k}.json"))
            werte[n][s] = (r[s], s in r["abgeschnitten"])
        except (OSError, KeyError):
            werte[n][s] = (0.0, False)
schritte += menue
print("load at the end:", last)
print("step".ljust(10) + "".join(f"{n + ' walls':>16}" for n in groessen) +
      (f"{'growth':>10}" if len(groessen) > 1 else ""))
for s in schritte + ["peak_mib"]:
    zeile = s.ljust(10)
    for n in groessen:
        w, cut = werte[n][s]
        zeile += f"{('>' if cut else '') + ('%.0f MiB' % w if s == 'peak_mib' else '%.3f s' % w):>16}"
    if len(groessen) > 1:
        a, b = werte[groessen[0]][s][0], werte[groessen[-1]][s][0]
        zeile += f"{'%.1fx' % (b / a) if a > 0.05 else '-':>10}"
        if a > 0.05 and b / a > 12:
            zeile += "  grows more than 12x"
    print(zeile)
PY

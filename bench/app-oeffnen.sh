#!/usr/bin/env bash
# The desktop program as its user sees it start, under Xvfb, read from the server's framebuffer (a file
# that is the screen) from the moment of exec:
#   window   its window mapped (may still be black)
#   content  the first frame with something drawn (more than black and white)
#   walls    the drawing's walls on screen: most of the pixels in which its settled frame differs from
#            that of an empty document, outside the start assistant, match their settled colour
#   dialog   the start assistant (the first dialog of a fresh profile) mapped
#   key      the answer to Escape sent as soon as that dialog shows: until the dialog is gone
#   exit     until the process has ended after SIGTERM, sent once the frame has settled
#   peak     the program's peak resident set (VmHWM) just before that signal
#   click@T  for 20k walls and the grids, in runs of their own: a click on the File menu at T seconds
#            after exec (T from KELVO_BENCH_KLICKS, "0.5 1 2 3 4" unless it says; empty for none), until
#            its popup is mapped, counted from T or from the window's mapping if that is later; the
#            popup is closed with Escape before the next click. A start dialog in the way is closed with
#            Escape first, and that wait counts. KELVO_BENCH_NUR_KLICKS=1 leaves out the other runs.
# for no document, an empty one, 20,000 separate walls, a grid of 100,000 and that grid with an
# opening in every wall. Medians of the runs (5 unless KELVO_BENCH_LAEUFE says), each of a fresh
# profile; with KELVO_BENCH_KERNE the program is pinned to those cores (taskset list), with
# KELVO_BENCH_BILDER=folder the frames seen are written there.
# bench/app-oeffnen.sh [build dir] [case ...]; the drawings are made with the command-line program.
# Needs the system's python3 with numpy (Debian: python3-numpy), xdotool and xprop.
set -euo pipefail
build=$(realpath "${1:-build/release}")
shift || true
faelle=("$@")
[ ${#faelle[@]} -gt 0 ] || faelle=(ohne leer getrennt20k raster100k raster100k-oeffnungen)
quelle=$(realpath "$(dirname "$0")/..")
app="$build/KelvoCADApp/kelvocad"
cli="$build/kelvocad-cli/kelvocad-cli"
ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT

zeichnung() { # name count columns openings
    python3 - "$ordner/$1.jsonl" "$2" "$3" "$4" <<'PY'
import json, sys
pfad, n, spalten, oeffnungen = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4] == "1"
with open(pfad, "w") as f:
    for i in range(n):
        x, y = 400 * (i % spalten), 1500 * (i // spalten)
        f.write(json.dumps({"befehl": "wand-anlegen", "von": [x, y], "bis": [x, y + 1000], "ref": f"w{i}"}) + "\n")
        if oeffnungen:
            f.write(json.dumps({"befehl": "oeffnung-anlegen", "wand": f"@w{i}", "abstand": 500, "breite": 600}) + "\n")
PY
    "$cli" neu --titel "$1" --ziel "$ordner/$1.qvcad" >/dev/null
    "$cli" stapel "$ordner/$1.qvcad" --eingabe "$ordner/$1.jsonl" >"$ordner/$1.antwort" ||
        { cat "$ordner/$1.antwort" >&2; exit 1; }
}
"$cli" neu --titel leer --ziel "$ordner/leer.qvcad" >/dev/null
for fall in "${faelle[@]}"; do
    case $fall in
    getrennt20k) zeichnung getrennt20k 20000 20000 0 ;;
    raster100k) zeichnung raster100k 100000 1000 0 ;;
    raster100k-oeffnungen) zeichnung raster100k-oeffnungen 100000 1000 1 ;;
    esac
done

cat >"$ordner/messung.py" <<'PY'
# One start of the program: python3 messung.py app fbdir profile result.json [document] [empty.npy]
import json, mmap, os, signal, statistics, struct, subprocess, sys, threading, time
import numpy as np

app, fbdir, profil, ergebnis = sys.argv[1:5]
dokument = sys.argv[5] if len(sys.argv) > 5 and sys.argv[5] != "-" else None
leerBild = np.load(sys.argv[6]) if len(sys.argv) > 6 else None

with open(os.path.join(fbdir, "Xvfb_screen0"), "rb") as datei:
    fb = mmap.mmap(datei.fileno(), 0, access=mmap.ACCESS_READ)
# XWD: a header of big-endian 32-bit fields, the colour map, then the pixels.
kopf = struct.unpack(">25I", fb[:100])
kopfLaenge, breite, hoehe, bpp, zeile, farben = kopf[0], kopf[4], kopf[5], kopf[11], kopf[12], kopf[19]
assert bpp == 32
pixel = np.frombuffer(fb, dtype=np.uint32, count=zeile // 4 * hoehe, offset=kopfLaenge + 12 * farben)
pixel = pixel.reshape(hoehe, zeile // 4)[:, :breite]

def bild():
    return pixel & 0xFFFFFF

umgebung = dict(os.environ, HOME=profil, XDG_CONFIG_HOME=profil + "/c", XDG_DATA_HOME=profil + "/d",
                XDG_CACHE_HOME=profil + "/k", XDG_RUNTIME_DIR=profil + "/r")
os.makedirs(profil + "/r", mode=0o700, exist_ok=True)
befehl = [app] + ([dokument] if dokument else [])
if os.environ.get("KELVO_BENCH_KERNE"):
    befehl = ["taskset", "-c", os.environ["KELVO_BENCH_KERNE"]] + befehl
t0 = time.perf_counter()
prozess = subprocess.Popen(befehl, env=umgebung, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
jetzt = lambda: time.perf_counter() - t0
m = {}

def x(*argumente):
    r = subprocess.run(["xdotool", *argumente], capture_output=True, text=True)
    return r.stdout.split()

def fenster():
    return x("search", "--onlyvisible", "--pid", str(prozess.pid))

# X queries on a thread of their own; the main thread reads frames meanwhile.
dialogRechteck = None
fertig = threading.Event()
def beobachter():
    global dialogRechteck
    ende = time.perf_counter() + 120
    while not fenster() and time.perf_counter() < ende:
        time.sleep(0.005)
    m["window"] = jetzt()
    while len(fenster()) < 2 and time.perf_counter() < ende:
        time.sleep(0.005)
    liste = fenster()
    if len(liste) < 2:
        fertig.set()
        return
    m["dialog"] = jetzt()
    dialog = liste[-1]
    for w in liste:
        r = subprocess.run(["xprop", "-id", w, "WM_TRANSIENT_FOR"], capture_output=True, text=True)
        if "window id" in r.stdout:
            dialog = w
    g = subprocess.run(["xdotool", "getwindowgeometry", "--shell", dialog], capture_output=True, text=True)
    werte = dict(z.split("=", 1) for z in g.stdout.split())
    dialogRechteck = tuple(int(werte[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))
    x("windowfocus", dialog)
    gesendet = jetzt()
    x("key", "Escape")
    while len(fenster()) >= len(liste) and time.perf_counter() < ende:
        time.sleep(0.002)
    m["key"] = jetzt() - gesendet
    fertig.set()
threading.Thread(target=beobachter, daemon=True).start()

# Frames as they change; the settled one is the frame that has not changed for two seconds after the
# dialog has gone.
bilder = []
letztes, seit = None, time.perf_counter()
ende = time.perf_counter() + 180
while time.perf_counter() < ende:
    b = bild()
    if letztes is None or not np.array_equal(b, letztes):
        letztes, seit = b.copy(), time.perf_counter()
        bilder.append((jetzt(), letztes))
        if len(bilder) > 80:
            del bilder[1]
    elif fertig.is_set() and time.perf_counter() - seit > 2.0:
        break
    time.sleep(0.002)
fertig.wait(5)
endbild = letztes

# Content: one in a hundred pixels of the screen neither black (the root and a window not drawn yet)
# nor white (a window only cleared, or its menu bar alone).
schwellwert = 0.01 * breite * hoehe
m["content"] = next((t for t, b in bilder if np.count_nonzero((b != 0) & (b != 0xFFFFFF)) > schwellwert), None)
if leerBild is not None:
    anders = endbild != leerBild
    if dialogRechteck:
        dx, dy, dw, dh = dialogRechteck
        anders[max(dy, 0):dy + dh, max(dx, 0):dx + dw] = False
    n = np.count_nonzero(anders)
    if n > 0:
        m["walls"] = next((t for t, b in bilder if np.count_nonzero(b[anders] == endbild[anders]) >= 0.5 * n), None)

with open(f"/proc/{prozess.pid}/status") as s:
    for z in s:
        if z.startswith("VmHWM:"):
            m["peak_mib"] = int(z.split()[1]) / 1024
getotet = time.perf_counter()
prozess.send_signal(signal.SIGTERM)
try:
    prozess.wait(timeout=60)
except subprocess.TimeoutExpired:
    prozess.kill()
    prozess.wait()
m["exit"] = time.perf_counter() - getotet
m["status"] = prozess.returncode
if os.environ.get("KELVO_BENCH_BILDER"):
    # The frames as PPM files beside the result, to check what was counted.
    for k, (t, b) in enumerate(bilder):
        rgb = np.stack([(b >> 16) & 255, (b >> 8) & 255, b & 255], axis=-1).astype(np.uint8)
        with open(os.path.join(os.environ["KELVO_BENCH_BILDER"], f"{os.path.basename(ergebnis)}.{k:02d}-{t:.3f}.ppm"), "wb") as f:
            f.write(b"P6 %d %d 255\n" % (breite, hoehe) + rgb.tobytes())
if dokument is not None and os.path.basename(dokument) == "leer.qvcad":
    np.save(ergebnis + ".npy", endbild)
with open(ergebnis, "w") as f:
    json.dump(m, f)
PY

cat >"$ordner/klicks.py" <<'PY'
# Clicks on the File menu while the program starts: python3 klicks.py app profile result.json document times
import json, os, signal, subprocess, sys, time

app, profil, ergebnis, dokument = sys.argv[1:5]
zeiten = [float(t) for t in sys.argv[5].split()]
umgebung = dict(os.environ, HOME=profil, XDG_CONFIG_HOME=profil + "/c", XDG_DATA_HOME=profil + "/d",
                XDG_CACHE_HOME=profil + "/k", XDG_RUNTIME_DIR=profil + "/r")
os.makedirs(profil + "/r", mode=0o700, exist_ok=True)
befehl = [app, dokument]
if os.environ.get("KELVO_BENCH_KERNE"):
    befehl = ["taskset", "-c", os.environ["KELVO_BENCH_KERNE"]] + befehl
t0 = time.perf_counter()
prozess = subprocess.Popen(befehl, env=umgebung, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
jetzt = lambda: time.perf_counter() - t0

def x(*argumente):
    return subprocess.run(["xdotool", *argumente], capture_output=True, text=True).stdout.split()

def fenster():
    return x("search", "--onlyvisible", "--pid", str(prozess.pid))

def istMenue(w):
    # Qt marks a menu's window as one only the first time it maps; a dialog always as a dialog.
    r = subprocess.run(["xprop", "-id", w, "_NET_WM_WINDOW_TYPE"], capture_output=True, text=True)
    return "DIALOG" not in r.stdout

def warte(bedingung, frist):
    while not bedingung():
        if jetzt() > frist:
            return False
        time.sleep(0.003)
    return True

m = {}
ende = 120
hauptfenster = None
# The list of the search that found it: a window the program makes and drops meanwhile (a GL context's
# trial window) can fail the next search.
gefunden = []
if warte(lambda: bool(gefunden.extend(fenster()) or gefunden), ende):
    hauptfenster = gefunden[0]
fensterDa = jetzt()
for t in zeiten if hauptfenster else []:
    while jetzt() < t:
        time.sleep(0.002)
    # Counted from the moment, or from the window's mapping if that came later: a dialog in the way
    # counts with the time its Escape takes.
    ab = max(t, fensterDa)
    for versuch in range(5):
        # A dialog up (the start assistant) holds the window's input: closed first.
        while len(vorher := fenster()) > 1 and jetzt() < ende:
            x("windowfocus", vorher[-1])
            x("key", "Escape")
            warte(lambda: len(fenster()) < len(vorher), jetzt() + 10)
        # The pointer is put on the menu's title first: a move and a click in one call wait 100 ms.
        x("mousemove", "--window", hauptfenster, "20", "8")
        gesendet = jetzt()
        x("click", "--delay", "0", "1")
        neu = []
        warte(lambda: bool(neu.extend(w for w in fenster() if w not in vorher) or neu), gesendet + 20)
        gezeigt = jetzt()
        if neu and istMenue(neu[0]):
            m[f"click@{t:g}"] = gezeigt - ab
            m[f"sent@{t:g}"] = gesendet
            x("key", "Escape")
            warte(lambda: neu[0] not in fenster(), jetzt() + 10)
            break
        # The click met a dialog on its way up (or nothing came): once more.
prozess.send_signal(signal.SIGTERM)
try:
    prozess.wait(timeout=60)
except subprocess.TimeoutExpired:
    prozess.kill()
    prozess.wait()
with open(ergebnis, "w") as f:
    json.dump(m, f)
PY

laeufe=${KELVO_BENCH_LAEUFE:-5}
klicks=${KELVO_BENCH_KLICKS-0.5 1 2 3 4}
leer_npy=""
for fall in "${faelle[@]}"; do
    dokument=-
    [ "$fall" = ohne ] || dokument="$ordner/$fall.qvcad"
    for i in $(seq 1 "$laeufe"); do
        [ "${KELVO_BENCH_NUR_KLICKS:-}" = 1 ] && break
        profil=$(mktemp -d "$ordner/profil.XXXX")
        fb=$(mktemp -d "$ordner/fb.XXXX")
        extra=()
        [ -n "$leer_npy" ] && [ "$fall" != ohne ] && [ "$fall" != leer ] && extra=("$leer_npy")
        "$quelle/testsupport/kelvo-xvfb" -s "-screen 0 1920x1080x24 -fbdir $fb" \
            /usr/bin/python3 "$ordner/messung.py" "$app" "$fb" "$profil" "$ordner/$fall.$i.json" "$dokument" "${extra[@]}"
        [ "$fall" = leer ] && [ -z "$leer_npy" ] && [ -f "$ordner/$fall.$i.json.npy" ] && leer_npy="$ordner/$fall.$i.json.npy"
        rm -rf "$profil" "$fb"
    done
    mitKlicks=0
    case $fall in getrennt20k | raster100k | raster100k-oeffnungen) [ -n "$klicks" ] && mitKlicks=1 ;; esac
    for i in $(seq 1 "$laeufe"); do
        [ "$mitKlicks" = 1 ] || break
        profil=$(mktemp -d "$ordner/profil.XXXX")
        "$quelle/testsupport/kelvo-xvfb" -s "-screen 0 1920x1080x24" \
            /usr/bin/python3 "$ordner/klicks.py" "$app" "$profil" "$ordner/$fall.klick$i.json" "$dokument" "$klicks"
        rm -rf "$profil"
    done
    python3 - "$fall" "$ordner" "$laeufe" "$klicks" "$mitKlicks" "${KELVO_BENCH_NUR_KLICKS:-}" <<'PY'
import json, statistics, sys
fall, ordner, laeufe = sys.argv[1], sys.argv[2], int(sys.argv[3])
zeiten = [float(t) for t in sys.argv[4].split()] if sys.argv[5] == "1" else []
runs = [] if sys.argv[6] == "1" else [json.load(open(f"{ordner}/{fall}.{i}.json")) for i in range(1, laeufe + 1)]
if zeiten:
    klickLaeufe = [json.load(open(f"{ordner}/{fall}.klick{i}.json")) for i in range(1, laeufe + 1)]
    if not runs:
        runs = [{} for _ in klickLaeufe]
    for r, k in zip(runs, klickLaeufe):
        r.update(k)
teile = [fall + ":"]
for k, einheit in (("window", "s"), ("content", "s"), ("walls", "s"), ("dialog", "s"), ("key", "s"),
                   ("exit", "s"), ("peak_mib", "MiB")) + tuple((f"click@{t:g}", "s") for t in zeiten):
    werte = [r[k] for r in runs if r.get(k) is not None]
    if not werte:
        continue
    fmt = "%.0f" if einheit == "MiB" else "%.3f"
    teile.append(f"{k} {fmt % statistics.median(werte)} {einheit} [{' '.join(fmt % w for w in werte)}]")
print("  ".join(teile))
PY
done

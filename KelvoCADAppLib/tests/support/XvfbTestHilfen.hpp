// What the end-to-end tests under Xvfb share: a folder per run, reading a file back, the environment
// of a fresh profile, the shell functions their xdotool scripts drive the program with, and Python's
// look into a saved document.
#pragma once

#include "KelvoPlatform/UUID.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace kelvo::app::test {

// A folder of its own under the temporary folder, named by `kennung` and a fresh id. A failed test
// keeps it (file, logs, scripts) for a look and says where; a passed one removes it.
class XvfbOrdner {
public:
    explicit XvfbOrdner(const std::string& kennung)
        : pfad_(std::filesystem::temp_directory_path() /
                ("kelvo-" + kennung + "-" + kelvo::UUID::generate().lowercaseString())) {
        std::filesystem::create_directories(pfad_ / "home");
    }
    ~XvfbOrdner() {
        std::error_code fehler;
        if (::testing::Test::HasFailure())
            std::cout << "kept: " << pfad_.string() << "\n";
        else
            std::filesystem::remove_all(pfad_, fehler);
    }
    XvfbOrdner(const XvfbOrdner&) = delete;
    XvfbOrdner& operator=(const XvfbOrdner&) = delete;

    const std::filesystem::path& pfad() const { return pfad_; }

private:
    std::filesystem::path pfad_;
};

// What `python` prints about the saved file's document.json, read as `d`; json, math, sys and
// zipfile are imported, and `p` turns a stored point (object or array) into an (x, y) pair.
inline std::string dokumentAbfrage(const std::string& datei, const std::string& python) {
    return kelvo::testwerkzeuge::befehlsAusgabe(
        "python3 -c \"import json,math,sys,zipfile\n"
        "d=json.loads(zipfile.ZipFile(sys.argv[1]).read('document.json'))\n"
        "p=lambda v: (v['x'],v['y']) if isinstance(v,dict) else tuple(v[:2])\n" +
        python + "\" '" + datei + "'");
}

// The saved walls' axis lengths in mm, in their order, on one line.
inline constexpr const char* wandLaengenAbfrage =
    "print(' '.join('%g' % round(math.dist(p(w['achseStart']),p(w['achseEnde'])),6) for w in d['waende']))";

inline std::string xvfbLies(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A fresh profile under `home`, no session bus, C locale, the source tree's resources.
inline std::string xvfbUmgebung(const std::filesystem::path& home) {
    return "HOME=" + home.string() + " XDG_CONFIG_HOME=" + (home / ".config").string() +
           " XDG_DATA_HOME=" + (home / ".local/share").string() +
           " XDG_CACHE_HOME=" + (home / ".cache").string() +
           " XDG_RUNTIME_DIR= DBUS_SESSION_BUS_ADDRESS= KELVOCAD_TESTLAUF=1 LANGUAGE= LC_ALL=C.UTF-8 "
           "LANG=C.UTF-8"
           " KELVO_RESOURCES_DIR=" KELVO_SOURCE_RESOURCES_DIR " LSAN_OPTIONS=suppressions=" KELVO_LSAN_SUPP
           " QT_QPA_PLATFORM=xcb";
}

#if defined(KELVO_APP_PROBE) && defined(KELVO_XVFB)
// Runs the script ablauf.sh in `ordner` (its folder as $1) under Xvfb on a 1600 × 1000 screen, with
// the probe program as $PROBE over a fresh profile in ordner/home reporting to ordner/bericht.txt, and
// the file to save as $DATEI; what it printed.
inline std::string xvfbProbeAblauf(const std::filesystem::path& ordner, const std::string& datei) {
    return kelvo::testwerkzeuge::befehlsAusgabe(
        "env " + xvfbUmgebung(ordner / "home") +
        " KELVO_PROBE_NEU=1 PROBE=" KELVO_APP_PROBE " KELVO_PROBE_BERICHT=" +
        (ordner / "bericht.txt").string() + " DATEI='" + datei + "'" +
        " " KELVO_XVFB " -s '-screen 0 1600x1000x24' sh '" + (ordner / "ablauf.sh").string() + "' '" +
        ordner.string() + "' 2>&1");
}
#endif

// Shell functions over the program's process $P and its main window $fenster: warte polls the
// condition $1 every tenth of a second for up to $2 seconds; dialog names the newest other window;
// vorn raises and focuses it (without a window manager a dialog may lie under the main window, and
// keys go to the newest window); ruhe waits until the main thread has slept through half a second, so
// everything sent before has been read; sichern saves through Ctrl+S and the save dialog into $1, the
// pointer moved off first so that no tooltip passes for the dialog.
inline constexpr const char* xvfbSkriptFunktionen = R"sh(warte() {
  i=0; while [ $i -lt $(($2 * 10)) ]; do
    eval "$1" && return 0
    kill -0 $P 2>/dev/null || { echo "ended while waiting for: $1"; return 1; }
    sleep 0.1; i=$((i+1))
  done
  echo "gave up waiting for: $1"; return 1
}
dialog() { for w in $(xdotool search --onlyvisible --name '.+' 2>/dev/null); do [ "$w" != "$fenster" ] && echo "$w"; done | tail -n 1; }
vorn() {
  d=${1:-}; [ -n "$d" ] || d=$(dialog); [ -n "$d" ] || d=$fenster
  xdotool windowraise "$d"; xdotool windowfocus --sync "$d"
}
# A key meant for one dialog: sent when that dialog has the focus, or when it is the only dialog (the
# program then hands keys of its blocked main window to it). With a second dialog shown late by a busy
# machine nothing is sent and the caller looks again.
taste() {
  f=$(xdotool getwindowfocus 2>/dev/null)
  n=$(xdotool search --onlyvisible --name '.+' 2>/dev/null | grep -vx "${fenster:-none}" | wc -l)
  { [ "$f" = "$1" ] || [ "$n" -le 1 ]; } && xdotool key "$2"
}
# Ends the program: a quit that did not take ends it with TERM, and KILL after ten seconds more.
beende() {
  warte '! kill -0 $P 2>/dev/null' "${1:-120}" && return 0
  echo "still running"; kill -TERM $P 2>/dev/null
  i=0; while kill -0 $P 2>/dev/null && [ $i -lt 100 ]; do sleep 0.1; i=$((i+1)); done
  kill -KILL $P 2>/dev/null; return 1
}
ruhe() {
  n=0; i=0; while [ $i -lt 1200 ]; do
    z=$(sed 's/.*) //' /proc/$P/task/$P/stat 2>/dev/null | cut -d' ' -f1)
    if [ "$z" = S ]; then n=$((n+1)); [ $n -ge 5 ] && return 0; else n=0; fi
    sleep 0.1; i=$((i+1))
  done
  echo "the program stays busy"; return 1
}
sichern() {
  ziel=$1
  xdotool mousemove --window "$fenster" 1 1; ruhe
  vorn; xdotool key ctrl+s
  warte '[ -n "$(dialog)" ]' 120 || return 1
  ruhe; vorn; xdotool key ctrl+a
  xdotool type --delay 20 "$ziel"; xdotool key Return
  warte '[ -z "$(dialog)" ] && [ -s "$ziel" ]' 120
}
)sh";

} // namespace kelvo::app::test

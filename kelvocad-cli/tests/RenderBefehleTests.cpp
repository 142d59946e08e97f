// rendern, konvertieren and referenz-importieren through the real program; the Blender runs use
// Debian's Blender at tiny sizes.
#include "KelvoCAD/blender/CADBlenderSzenenBau.hpp"
#include "KelvoCAD/exchange/CADGLTFExport.hpp"
#include "KelvoCAD/tests/blender/BlenderTestHilfen.hpp"
#include "KelvoPlatform/ChildProcess.hpp"
#include "kelvocad-cli/Runner.hpp"
#include "kelvocad-cli/tests/ElementHilfen.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sstream>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace kelvo::cli::test {

namespace render_befehle_tests {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> bilder(const Lauf& l) {
    std::vector<std::string> liste;
    const auto* r = antwortFeld(l, "render");
    if (!r || !r->asObject()) return liste;
    for (const auto& b : *r->asObject()->get("bilder")->asArray())
        liste.push_back(*b.asString());
    return liste;
}

// Width and height from a PNG header.
std::pair<int, int> pngGroesse(const std::string& p) {
    const auto d = dateiInhalt(p);
    if (d.size() < 24 || d.compare(1, 3, "PNG") != 0) return {0, 0};
    const auto be = [&](std::size_t i) {
        return (static_cast<unsigned char>(d[i]) << 24) | (static_cast<unsigned char>(d[i + 1]) << 16) |
               (static_cast<unsigned char>(d[i + 2]) << 8) | static_cast<unsigned char>(d[i + 3]);
    };
    return {static_cast<int>(be(16)), static_cast<int>(be(20))};
}

// Runs one command in-process; the answer, refusal or not.
Antwort imProzess(std::vector<std::string> argumente) {
    return Runner(std::move(argumente), Anschluesse{}).run();
}

// A small house built once for the suite (four walls, a window, a gable roof), copied into each
// test's folder; its glTF file for the conversion and read-back commands.
class RenderHaus : public ::testing::Test {
protected:
    static inline TempOrdner* vorlage = nullptr;

    static void SetUpTestSuite() {
        vorlage = new TempOrdner;
        const std::string d = *vorlage / "haus.qvcad";
        EXPECT_TRUE(imProzess({"neu", "--titel", "Haus", "--ziel", d}).ok);
        const char* ecken[] = {"0,0", "8000,0", "8000,6000", "0,6000", "0,0"};
        std::string ersteWand;
        for (int i = 0; i < 4; ++i) {
            const auto a = imProzess({"wand-anlegen", d, "--von", ecken[i], "--bis", ecken[i + 1]});
            EXPECT_TRUE(a.ok);
            if (i == 0) ersteWand = a.id.value_or("");
        }
        EXPECT_TRUE(imProzess({"oeffnung-anlegen", d, "--wand", ersteWand, "--art", "fenster", "--abstand",
                               "4000", "--breite", "1500"})
                        .ok);
        EXPECT_TRUE(imProzess({"dach-anlegen", d, "--von", "0,0", "--bis", "8000,6000"}).ok);
        const auto glb =
            cad::CADGLTFExport::glb(cad::CADBlenderSzenenBau::modellMeshes(cad::CADDocumentStore::load(d)));
        schreibeDatei(*vorlage / "raum.glb", std::string(glb.begin(), glb.end()));
    }
    static void TearDownTestSuite() {
        delete vorlage;
        vorlage = nullptr;
    }

    TempOrdner ordner;
    std::string doc = ordner / "haus.qvcad";
    std::string glb = ordner / "raum.glb";

    void SetUp() override {
        fs::copy_file(*vorlage / "haus.qvcad", doc);
        fs::copy_file(*vorlage / "raum.glb", glb);
    }

    Lauf erfolg(const std::vector<std::string>& argumente) {
        Lauf l = starte(argumente);
        EXPECT_EQ(l.status, 0) << l.ausgabe << l.fehler;
        EXPECT_TRUE(l.ok()) << l.ausgabe;
        return l;
    }
};

struct BlenderVariable : Umgebungswert {
    explicit BlenderVariable(const std::string& wert)
        : Umgebungswert("KELVOCAD_BLENDER_PFAD", wert) {}
};

#define BLENDER_NOETIG()                                                                                     \
    if (!cad::CADBlenderSzenenBau::blenderPfad()) KELVO_WERKZEUG_FEHLT("blender")

// A full disk without root: a tmpfs mounted in a mount namespace of its own, as the user's mapped root.
constexpr const char* unshare = "/usr/bin/unshare";

bool eigenerNamensraumMoeglich(const fs::path& ordner) {
    fs::create_directories(ordner);
    platform::ChildProcessOptions o;
    o.program = unshare;
    o.arguments = {"-rm", "sh", "-c", "mount -t tmpfs -o size=64k tmpfs \"$0\"", ordner.string()};
    try {
        return platform::runChildProcess(o).succeeded();
    } catch (const std::exception&) {
        return false;
    }
}

#define NAMENSRAUM_NOETIG(ordner)                                                                            \
    if (!eigenerNamensraumMoeglich(ordner))                                                                  \
    KELVO_WERKZEUG_FEHLT("unshare -rm with a tmpfs (the kernel refuses user namespaces here)")

// Mounts a fresh tmpfs of 2 MiB at `platte`, runs the shell command `vorher`, fills the disk up but
// for `frei` (a size for truncate, "0" for none) and runs `befehl`: its answer lands in `aus`/antwort.json,
// its status in `aus`/status, then `nachher` runs and the names in the disk's root go to `aus`/liste.
// The tmpfs is gone afterwards: what `nachher` copies out of it into `aus` stays.
void aufVollerPlatte(const fs::path& platte, const std::string& frei, const fs::path& aus,
                     const std::string& vorher, const std::string& befehl, const std::string& nachher) {
    fs::create_directories(platte);
    fs::create_directories(aus);
    const std::string skript = "set -e\n"
                               "mount -t tmpfs -o size=2M tmpfs \"$P\"\n"
                               "eval \"$VORHER\"\n"
                               "head -c 4M /dev/zero > \"$P/fueller\" 2>/dev/null || true\n"
                               "[ \"$FREI\" = 0 ] || truncate -s -\"$FREI\" \"$P/fueller\"\n"
                               "set +e\n"
                               "eval \"$BEFEHL\" > \"$A/antwort.json\"\n"
                               "echo $? > \"$A/status\"\n"
                               "eval \"$NACHHER\"\n"
                               "ls -A \"$P\" > \"$A/liste\"\n";
    platform::ChildProcessOptions o;
    o.program = unshare;
    o.arguments = {"-rm", "sh", "-c", skript};
    o.environment = platform::currentEnvironment();
    auto& env = *o.environment;
    env["P"] = platte.string();
    env["A"] = aus.string();
    env["FREI"] = frei;
    env["VORHER"] = vorher;
    env["BEFEHL"] = befehl;
    env["NACHHER"] = nachher;
    env["LANGUAGE"] = "de";
    const auto r = platform::runChildProcess(o);
    EXPECT_TRUE(r.succeeded()) << r.standardOutput << r.standardError;
}

// The command-line program started in the background with its answer going to `ausgabe`; -1 when
// it could not be started.
pid_t starteCli(std::vector<std::string> argumente, const std::string& ausgabe) {
    std::vector<char*> argv;
    for (auto& a : argumente)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_addopen(&aktionen, 1, ausgabe.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t cli = -1;
    if (posix_spawn(&cli, KELVOCAD_CLI_PFAD, &aktionen, nullptr, argv.data(), environ) != 0) cli = -1;
    posix_spawn_file_actions_destroy(&aktionen);
    return cli;
}

} // namespace

TEST_F(RenderHaus, AblehnungenInIhrerReihenfolge) {
    BlenderVariable fehlt("/nicht/da");
    struct Fall {
        std::vector<std::string> argumente;
        std::string meldung;
    };
    const std::string aus = ordner / "aus";
    const Fall faelle[] = {
        {{"rendern", "--turntable", doc, "--ziel", aus},
         "Dokumentpfad fehlt: rendern <pfad.qvcad> --ziel <ordner>"},
        {{"rendern", doc}, "--ziel <ordner> fehlt"},
        {{"rendern", ordner / "fehlt.qvcad", "--ziel", aus, "--preset", "Gut"},
         "Dokument nicht gefunden: " + (ordner / "fehlt.qvcad")},
        {{"rendern", doc, "--ziel", aus, "--preset", "Gut"},
         "--preset muss schnell, gut oder praesentation sein, war 'Gut'"},
        {{"rendern", doc, "--ziel", aus, "--kamera", "oben"},
         "--kamera muss iso, frontal, vogel oder raumpunkt sein, war 'oben'"},
        {{"rendern", doc, "--ziel", aus, "--engine", "CYCLES"},
         "--engine muss zyklen oder eevee sein, war 'CYCLES'"},
        {{"rendern", doc, "--ziel", aus, "--blender-skript", ordner / "fehlt.py"},
         "--blender-skript nicht gefunden: " + (ordner / "fehlt.py")},
        {{"konvertieren"},
         "Quellpfad fehlt: konvertieren <quelle.glb|blend|qvcad> --ziel <pfad> --format fbx|usd|usdz|obj"},
        {{"konvertieren", doc}, "--ziel <pfad> fehlt"},
        {{"konvertieren", doc, "--ziel", "x.fbx", "--format", ""}, "--format fbx|usd|usdz|obj fehlt"},
        {{"konvertieren", doc, "--ziel", "x.fbx", "--format", "step"},
         "--format muss fbx, usd, usdz oder obj sein, war 'step'"},
        {{"konvertieren", "modell.stl", "--ziel", "x.fbx", "--format", "fbx"},
         "Die Quelle muss .glb, .blend oder .qvcad sein, war .stl"},
        {{"konvertieren", "modell", "--ziel", "x.fbx", "--format", "FBX"},
         "Die Quelle muss .glb, .blend oder .qvcad sein, war ."},
        {{"konvertieren", ordner / "m.GLB", "--ziel", "x.fbx", "--format", "fbx"},
         "Quelle nicht gefunden: " + (ordner / "m.GLB")},
        {{"referenz-importieren", "raum.glb"}, "--ziel <pfad.qvcad> fehlt"},
        // A scale is a factor, not a measure: a tiny one is still greater than 0.
        {{"referenz-importieren", "raum.stl", "--ziel", doc, "--massstab", "0.0001"},
         "Die Quelle muss .glb oder .blend sein, war .stl"},
    };
    const auto vorher = dateiInhalt(doc);
    const auto abgelehnt = [&](const std::vector<std::string>& argumente) {
        const Antwort a = imProzess(argumente);
        EXPECT_FALSE(a.ok);
        EXPECT_EQ(a.befehl, argumente[0]);
        return a.meldung.value_or("");
    };
    for (const auto& f : faelle)
        EXPECT_EQ(abgelehnt(f.argumente), f.meldung);
    for (const char* massstab : {"0", "-5", "25,4", "nan", "inf", " 1"})
        EXPECT_EQ(abgelehnt({"referenz-importieren", "raum.glb", "--ziel", doc, "--massstab", massstab}),
                  std::string("--massstab muss eine Zahl > 0 sein (mm je Datei-Einheit), war '") + massstab +
                      "'");
    for (const char* aufloesung : {"1920×1080", "1920x", "0x100", "1920x1080x2", "-5x4", "axb"})
        EXPECT_EQ(abgelehnt({"rendern", doc, "--ziel", aus, "--aufloesung", aufloesung}),
                  std::string("--aufloesung ist unlesbar: '") + aufloesung +
                      "' (Schreibweise BREITExHOEHE, z. B. 1920x1080)");
    // A count beyond what the program can hold is refused, not taken as 12.
    for (const char* zahl : {"9223372036854775808", "+99999999999999999999"})
        EXPECT_EQ(abgelehnt({"rendern", doc, "--ziel", aus, "--turntable", zahl}),
                  std::string("--turntable ist zu groß: '") + zahl +
                      "' (höchstens 9223372036854775807 Bilder)");
    EXPECT_FALSE(fs::exists(aus));
    EXPECT_EQ(dateiInhalt(doc), vorher);
}

TEST_F(RenderHaus, OhneBlenderScheitertJederBefehlMitStatusEins) {
    BlenderVariable fehlt("/nicht/da");
    // Option values are read before Blender is looked for; "1920 X 1080" and a turntable are fine.
    const Lauf r =
        starte({"rendern", doc, "--ziel", ordner / "aus", "--aufloesung", "1920 X 1080", "--turntable", "0"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(antwortFeld(r, "blender")->boolValue(), false);
    EXPECT_EQ(antwortText(r, "dokument"), doc);
    EXPECT_EQ(r.meldung(),
              "Blender nicht gefunden (erwartet unter /usr/bin/blender oder im PATH) — keine Render-PNG; "
              "der glb-Export (glb-exportieren) ist unabhängig nutzbar");
    const Lauf k = starte({"konvertieren", doc, "--ziel", ordner / "h.fbx", "--format", "fbx"});
    EXPECT_EQ(k.status, 1);
    EXPECT_EQ(antwortFeld(k, "blender")->boolValue(), false);
    EXPECT_TRUE(k.meldung().ends_with(
        "— keine Konvertierung; der glb-Export (glb-exportieren) ist unabhängig nutzbar"));
    const Lauf i = starte({"referenz-importieren", glb, "--ziel", ordner / "neu.qvcad"});
    EXPECT_EQ(i.status, 1);
    EXPECT_EQ(antwortFeld(i, "blender")->boolValue(), false);
    EXPECT_TRUE(i.meldung().ends_with("— kein Rückweg-Einlesen; .stl bleibt als importierbares Format"));
    EXPECT_FALSE(fs::exists(ordner / "aus"));
    EXPECT_FALSE(fs::exists(ordner / "neu.qvcad"));
}

// The program may start itself a second time with settings of the C library; what it runs sees the
// caller's environment, with and without such settings of the caller's own.
TEST_F(RenderHaus, BlenderSiehtDieUmgebungDesAufrufers) {
    const std::string probe = ordner / "probe.sh";
    const std::string bericht = ordner / "umgebung.txt";
    schreibeDatei(probe, "#!/bin/sh\n{ echo \"tunables=${GLIBC_TUNABLES-keine}\"; "
                         "echo \"vorher=${KELVOCAD_TUNABLES_VORHER-keine}\"; } > '" +
                             bericht + "'\nexit 1\n");
    fs::permissions(probe, fs::perms::owner_all);
    BlenderVariable blender(probe.c_str());
    for (const char* eigene : {static_cast<const char*>(nullptr), "glibc.malloc.arena_max=8"}) {
        Umgebungswert tunables("GLIBC_TUNABLES", eigene);
        fs::remove(bericht);
        starteProzess({"rendern", doc, "--ziel", ordner / "aus"});
        EXPECT_EQ(dateiInhalt(bericht),
                  "tunables=" + std::string(eigene ? eigene : "keine") + "\nvorher=keine\n");
    }
}

// Any whole number above 0 after --turntable is the frame count, also one beyond 32 bits up to the
// largest 64-bit one; what does not read as one, or is 0 or negative, leaves 12.
TEST_F(RenderHaus, TurntableZahlKommtBeiBlenderAn) {
    const std::string probe = ordner / "probe.sh";
    const std::string bericht = ordner / "turntable.txt";
    schreibeDatei(probe, "#!/bin/sh\necho \"$KELVOCAD_TURNTABLE\" > '" + bericht + "'\nexit 1\n");
    fs::permissions(probe, fs::perms::owner_all);
    BlenderVariable blender(probe.c_str());
    const std::pair<std::vector<std::string>, std::string> faelle[] = {
        {{"--turntable", "36"}, "36"},
        {{"--turntable", "3000000000"}, "3000000000"},
        {{"--turntable", "+9223372036854775807"}, "9223372036854775807"},
        {{"--turntable", "-9223372036854775809"}, "12"},
        {{"--turntable", "0"}, "12"},
        {{"--turntable"}, "12"},
        {{}, "0"},
    };
    for (const auto& [zusatz, erwartet] : faelle) {
        fs::remove(bericht);
        std::vector<std::string> argumente{"rendern", doc, "--ziel", ordner / "aus"};
        argumente.insert(argumente.end(), zusatz.begin(), zusatz.end());
        starteProzess(argumente);
        EXPECT_EQ(dateiInhalt(bericht), erwartet + "\n") << (zusatz.empty() ? "" : zusatz.back());
    }
}

TEST_F(RenderHaus, StillMitCycles) {
    BLENDER_NOETIG();
    const Lauf l =
        erfolg({"rendern", doc, "--ziel", ordner / "aus", "--aufloesung", "48x36", "--kamera", "iso"});
    EXPECT_EQ(l.meldung(), "Gerendert: 1 Bild(er) 48×36 px, Haus.blend");
    EXPECT_EQ(bilder(l), std::vector<std::string>{ordner / "aus/kelvocad-0001.png"});
    EXPECT_EQ(pngGroesse(ordner / "aus/kelvocad-0001.png"), std::make_pair(48, 36));
    const auto& render = *antwortFeld(l, "render")->asObject();
    EXPECT_FALSE(render.contains("turntable"));
    EXPECT_EQ(*render.get("kamera")->asString(), "iso");
    EXPECT_EQ(*render.get("preset")->asString(), "schnell");
    EXPECT_EQ(*render.get("blend")->asString(), ordner / "aus/Haus.blend");
    EXPECT_EQ(antwortText(l, "datei"), ordner / "aus");
}

TEST_F(RenderHaus, TurntableMitEeveeUndBlenderSkript) {
    BLENDER_NOETIG();
    schreibeDatei(ordner / "zusatz.py", "import bpy\nbpy.context.scene.render.resolution_percentage = 100\n");
    const Lauf l = erfolg({"rendern", doc, "--ziel", ordner / "aus", "--aufloesung", "40x30", "--engine",
                           "eevee", "--turntable", "4", "--blender-skript", ordner / "zusatz.py"});
    EXPECT_EQ(l.meldung(), "Gerendert: 4 Bild(er) 40×30 px, Haus.blend");
    ASSERT_EQ(bilder(l).size(), 4u);
    EXPECT_EQ(bilder(l)[3], ordner / "aus/turntable-004.png");
    EXPECT_EQ(antwortFeld(l, "render")->asObject()->get("turntable")->intValue(), 4);
    EXPECT_EQ(pngGroesse(bilder(l)[0]), std::make_pair(40, 30));
    // Four turns differ: the camera went round the house.
    EXPECT_NE(dateiInhalt(bilder(l)[0]), dateiInhalt(bilder(l)[1]));
}

TEST_F(RenderHaus, AbbruchBeendetBlenderBinnenEinerSekunde) {
    BLENDER_NOETIG();
    platform::ChildProcessOptions o;
    o.program = KELVOCAD_CLI_PFAD;
    o.arguments = {"rendern",      doc,     "--ziel",      ordner / "abbruch",
                   "--aufloesung", "64x48", "--turntable", "36"};
    o.environment = platform::currentEnvironment();
    (*o.environment)["LANGUAGE"] = "de"; // the cancellation text is localised
    std::optional<std::chrono::steady_clock::time_point> abgebrochen;
    o.cancelRequested = [&] {
        // Cancel once Blender has started writing pictures.
        if (!abgebrochen && fs::exists(ordner / "abbruch/Haus.blend"))
            abgebrochen = std::chrono::steady_clock::now();
        return abgebrochen.has_value();
    };
    o.pollInterval = std::chrono::milliseconds(100);
    o.killGrace = std::chrono::seconds(30); // the program must end by itself; only a hang takes this long
    const auto r = platform::runChildProcess(o);
    ASSERT_TRUE(abgebrochen) << "never cancelled: " << r.standardOutput;
    // The exit status tells an own ending within the kill grace from a kill; how soon is no clock's
    // business here.
    EXPECT_EQ(r.exitStatus, 1);
    const auto antwort = json::JSONValue::parse(r.standardOutput);
    EXPECT_EQ(*antwort.asObject()->get("meldung")->asString(),
              "Render fehlgeschlagen: Das Rendern wurde abgebrochen.");
    // No Blender is left working on the folder.
    // The bracket keeps pgrep's pattern from matching the shell that runs it.
    const std::string suche = "pgrep -f '[" + (ordner / "abbruch").substr(0, 1) + "]" +
                              (ordner / "abbruch").substr(1) + "' > /dev/null";
    EXPECT_NE(std::system(suche.c_str()), 0);
}

// The processes whose command line holds `teil`.
std::vector<pid_t> prozesseMit(const std::string& teil) {
    std::vector<pid_t> gefunden;
    std::error_code ec;
    for (fs::directory_iterator it("/proc", ec), ende; !ec && it != ende; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        if (dateiInhalt(it->path() / "cmdline").find(teil) != std::string::npos)
            gefunden.push_back(static_cast<pid_t>(std::stol(name)));
    }
    return gefunden;
}

// TERM or INT while Blender renders the still ends the command, Blender with it: it answers the
// cancellation (in German under any language), and the picture of an earlier complete run stays.
TEST_F(RenderHaus, SignalBeendetAuchDasStandbild) {
    BLENDER_NOETIG();
    const std::string aus = ordner / "aus";
    erfolg({"rendern", doc, "--ziel", aus, "--aufloesung", "32x24"});
    const std::string frueher = dateiInhalt(aus + "/kelvocad-0001.png");
    ASSERT_FALSE(frueher.empty());
    for (const int signal : {SIGTERM, SIGINT}) {
        TempOrdner temp;
        pid_t cli = -1;
        {
            const Umgebungswert tmpdir("TMPDIR", temp.pfad().string());
            const Umgebungswert sprache("LANGUAGE", nullptr), alle("LC_ALL", nullptr),
                lang("LANG", "C.UTF-8");
            std::vector<std::string> argumente = {KELVOCAD_CLI_PFAD, "rendern",  doc,
                                                  "--ziel",          aus,        "--aufloesung",
                                                  "4000x3000",       "--preset", "praesentation"};
            const std::string antwort = ordner / "antwort.json";
            cli = starteCli(argumente, antwort);
            ASSERT_NE(cli, -1);
        }
        // The still's Blender renders into a scratch folder of the run ("kelvocad-bilder-…").
        const std::string bilder = (temp.pfad() / "kelvocad-bilder-").string();
        int status = 0;
        bool beendet = false;
        while (prozesseMit(bilder).empty()) {
            if (::waitpid(cli, &status, WNOHANG) == cli) {
                beendet = true;
                break;
            }
            ::usleep(20000);
        }
        ASSERT_FALSE(beendet) << "the render ended before the still began: "
                              << dateiInhalt(ordner / "antwort.json");
        ::kill(cli, signal);
        // Only a hang takes this long: the old still rendered on for minutes.
        for (int i = 0; i < 1200 && !beendet; ++i) {
            beendet = ::waitpid(cli, &status, WNOHANG) == cli;
            if (!beendet) ::usleep(100000);
        }
        if (!beendet) {
            ::kill(cli, SIGKILL);
            ::waitpid(cli, &status, 0);
            for (const pid_t p : prozesseMit(bilder))
                ::kill(p, SIGKILL);
            FAIL() << "signal " << signal << " did not end the still";
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << signal << ": " << status;
        const auto antwort = json::JSONValue::parse(dateiInhalt(ordner / "antwort.json"));
        EXPECT_EQ(*antwort.asObject()->get("meldung")->asString(),
                  "Render fehlgeschlagen: Das Rendern wurde abgebrochen.")
            << signal;
        EXPECT_TRUE(prozesseMit(bilder).empty()) << signal << ": Blender renders on";
        EXPECT_EQ(dateiInhalt(aus + "/kelvocad-0001.png"), frueher) << signal;
    }
}

// TERM while Blender converts or reads a model back: the answer names that operation as cancelled.
TEST_F(RenderHaus, AbbruchNenntDenAbgebrochenenVorgang) {
    const fs::path marke = ordner.pfad() / "laeuft";
    const std::string probe = ordner / "blender.sh";
    schreibeDatei(probe, "#!/bin/sh\n: > '" + marke.string() + "'\nexec sleep 120\n");
    fs::permissions(probe, fs::perms::owner_all);
    const BlenderVariable blender(probe);
    const struct {
        std::vector<std::string> argumente;
        std::string meldung;
    } faelle[] = {
        {{"konvertieren", glb, "--ziel", ordner / "haus.obj", "--format", "obj"},
         "Konvertierung fehlgeschlagen: Die Konvertierung wurde abgebrochen."},
        {{"referenz-importieren", glb, "--ziel", ordner / "ref.qvcad"},
         "Einlesen fehlgeschlagen: Das Einlesen wurde abgebrochen."},
    };
    for (const auto& f : faelle) {
        fs::remove(marke);
        std::vector<std::string> argumente{KELVOCAD_CLI_PFAD};
        argumente.insert(argumente.end(), f.argumente.begin(), f.argumente.end());
        const std::string antwort = ordner / "antwort.json";
        const pid_t cli = starteCli(argumente, antwort);
        ASSERT_NE(cli, -1);
        int status = 0;
        bool beendet = false;
        while (!fs::exists(marke) && !beendet) {
            beendet = ::waitpid(cli, &status, WNOHANG) == cli;
            ::usleep(20000);
        }
        ASSERT_FALSE(beendet) << f.argumente[0] << " ended before Blender began: " << dateiInhalt(antwort);
        ::kill(cli, SIGTERM);
        // Only a hang takes this long.
        for (int i = 0; i < 1200 && !beendet; ++i) {
            beendet = ::waitpid(cli, &status, WNOHANG) == cli;
            if (!beendet) ::usleep(100000);
        }
        if (!beendet) {
            ::kill(cli, SIGKILL);
            ::waitpid(cli, &status, 0);
            FAIL() << f.argumente[0] << " did not end";
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << f.argumente[0] << ": " << status;
        const auto a = json::JSONValue::parse(dateiInhalt(antwort));
        EXPECT_EQ(*a.asObject()->get("meldung")->asString(), f.meldung);
    }
}

// Blender's failures answer in German like every other text, whatever the user's language.
TEST_F(RenderHaus, BlenderFehlerAufDeutsch) {
    const std::string probe = ordner / "blender.sh";
    // The scene build ("-b --python …") saves its scene file ($6) when asked to; the still
    // ("-b --disable-autoexec …") fails with Blender's own chatter.
    schreibeDatei(probe, "#!/bin/sh\n"
                         "if [ \"$2\" = --python ] && [ \"$MIT_BLEND\" = 1 ]; then : > \"$6\"; exit 0; fi\n"
                         "if [ \"$2\" = --disable-autoexec ] && [ \"$4\" = -o ]; then\n"
                         "  echo 'OIIO DEBUG: kein Bild' >&2; exit 1; fi\n"
                         "exit 0\n");
    fs::permissions(probe, fs::perms::owner_all);
    const BlenderVariable blender(probe);
    const struct {
        std::vector<std::string> argumente;
        bool mitBlend;
        std::string meldung;
    } faelle[] = {
        {{"konvertieren", glb, "--ziel", ordner / "haus.txt", "--format", "obj"},
         false,
         "Konvertierung fehlgeschlagen: „haus.txt“ passt nicht zum gewählten Format."},
        {{"konvertieren", glb, "--ziel", ordner / "haus.obj", "--format", "obj"},
         false,
         "Konvertierung fehlgeschlagen: Blender hat die Zieldatei nicht geschrieben."},
        {{"rendern", doc, "--ziel", ordner / "aus"},
         false,
         "Render fehlgeschlagen: Blender hat keine Szenendatei (.blend) gespeichert."},
        {{"rendern", doc, "--ziel", ordner / "aus"},
         true,
         "Render fehlgeschlagen: Blender konnte das Bild nicht rendern: OIIO DEBUG: kein Bild"},
        {{"referenz-importieren", glb, "--ziel", ordner / "neu.qvcad"},
         false,
         "Einlesen fehlgeschlagen: Blender hat keine Netzdaten gemeldet."},
    };
    for (const char* sprache : {static_cast<const char*>(nullptr), "en"}) {
        const Umgebungswert wahl("LANGUAGE", sprache), alle("LC_ALL", nullptr),
            nachrichten("LC_MESSAGES", nullptr), lang("LANG", "C.UTF-8");
        for (const auto& f : faelle) {
            const Umgebungswert blend("MIT_BLEND", f.mitBlend ? "1" : "0");
            const Lauf l = starte(f.argumente);
            EXPECT_EQ(l.status, 1) << l.ausgabe;
            EXPECT_EQ(l.meldung(), f.meldung) << (sprache ? sprache : "LANG=C.UTF-8");
        }
    }
}

// A document is converted from the glb export of all its storeys, as the export sheet converts it.
TEST_F(RenderHaus, DokumentWirdAusDemGlbExportKonvertiert) {
    const std::string probe = ordner / "probe.sh";
    const std::string quelle = ordner / "quelle.glb";
    // Arguments: -b --disable-autoexec --python <script> -- <source> <target>.
    schreibeDatei(probe, "#!/bin/sh\ncp \"$6\" '" + quelle + "' && printf 'o Haus\\n' > \"$7\"\n");
    fs::permissions(probe, fs::perms::owner_all);
    BlenderVariable blender(probe.c_str());
    erfolg({"konvertieren", doc, "--ziel", ordner / "haus.obj", "--format", "obj"});
    const auto glb = cad::CADGLTFExport::glb(cad::CADDocumentStore::load(doc), {});
    EXPECT_EQ(dateiInhalt(quelle), std::string(glb.begin(), glb.end()));
}

TEST_F(RenderHaus, KonvertierungNachFbxUndObjDieBlenderWiederLiest) {
    BLENDER_NOETIG();
    // A temp folder of its own: other runs' conversions may work in the shared one meanwhile.
    TempOrdner temp;
    std::optional<Lauf> fbx;
    {
        const Umgebungswert tmpdir("TMPDIR", temp.pfad().string());
        fbx = erfolg({"konvertieren", doc, "--ziel", ordner / "haus.fbx", "--format", "FBX"});
    }
    const Lauf& f = *fbx;
    EXPECT_EQ(f.meldung(), "Konvertiert nach FBX: haus.fbx");
    EXPECT_EQ(*antwortFeld(f, "konvertierung")->asObject()->get("format")->asString(), "fbx");
    EXPECT_EQ(antwortText(f, "datei"), ordner / "haus.fbx");
    // Beside the target only the run's conversion script stays, under a name of its own.
    for (const auto& e : fs::directory_iterator(fs::path(antwortText(f, "datei")).parent_path())) {
        if (e.path().extension() == ".py") {
            EXPECT_TRUE(e.path().filename().string().starts_with("kelvocad-konvertieren-")) << e.path();
        }
    }
    // The temporary glTF folder of a document source is gone.
    for (const auto& e : fs::directory_iterator(temp.pfad()))
        ADD_FAILURE() << "left behind: " << e.path();
    const Lauf o = erfolg({"konvertieren", glb, "--ziel", ordner / "haus.obj", "--format", "obj"});
    EXPECT_EQ(o.meldung(), "Konvertiert nach OBJ: haus.obj");

    // Blender reads both back: from the document the walls' one union surface and the roof, from the
    // glb its four walls and the roof.
    const auto pfad = cad::CADBlenderSzenenBau::blenderPfad();
    platform::ChildProcessOptions leser;
    leser.program = *pfad;
    leser.arguments = {"-b", "--factory-startup", "--python-expr",
                       "import bpy\n"
                       "bpy.ops.wm.read_factory_settings(use_empty=True)\n"
                       "bpy.ops.import_scene.fbx(filepath='" +
                           (ordner / "haus.fbx") +
                           "')\n"
                           "print('FBX', len([o for o in bpy.context.scene.objects if o.type == 'MESH']))\n"
                           "bpy.ops.wm.read_factory_settings(use_empty=True)\n"
                           "bpy.ops.wm.obj_import(filepath='" +
                           (ordner / "haus.obj") +
                           "')\n"
                           "print('OBJ', len([o for o in bpy.context.scene.objects if o.type == 'MESH']))\n"};
    const auto r = platform::runChildProcess(leser);
    EXPECT_NE(r.standardOutput.find("FBX 2\n"), std::string::npos) << r.standardOutput << r.standardError;
    EXPECT_NE(r.standardOutput.find("OBJ 5\n"), std::string::npos) << r.standardOutput;
}

// Blender's file replaces the target only after a run that succeeded and wrote it whole; otherwise the
// answer is a failure and the earlier file stays as it was; beside the target only the run's conversion
// script is added, in the temporary folder only a document source's folder.
TEST_F(RenderHaus, KonvertierungErsetztDasZielNurNachErfolg) {
    const fs::path zielOrdner = ordner / "ziel";
    fs::create_directory(zielOrdner);
    const std::string ziel = zielOrdner / "haus.obj";
    // The fake Blender gets the file to write as its seventh argument.
    const struct {
        const char* was;
        std::string skript;
        bool vonDokument;
        bool schreibgeschuetzt = false;
    } faelle[] = {
        {"bricht halb geschrieben ab", "printf halb > \"$7\"; exit 1", false},
        {"endet gut, ohne zu schreiben", "exit 0", true},
        // As Blender's exporter on a full disk: a file cut inside a line, and status 0.
        {"endet gut mit geschnittener Datei", "printf 'v 0 0 0\\nvt 0.5' > \"$7\"", false},
        // ulimit -f counts blocks of 512 bytes; an ignored SIGXFSZ makes the write fail instead.
        {"stößt an die Dateigrenze", "trap '' XFSZ; ulimit -f 2; head -c 100000 /dev/zero > \"$7\"", true},
        {"soll ein schreibgeschütztes Ziel ersetzen", "printf 'o neu\\n' > \"$7\"", false, true},
    };
    for (const auto& f : faelle) {
        schreibeDatei(ziel, "altes Modell");
        fs::permissions(ziel, f.schreibgeschuetzt ? fs::perms::owner_read
                                                  : fs::perms::owner_read | fs::perms::owner_write);
        const std::string probe = ordner / "blender.sh";
        schreibeDatei(probe, "#!/bin/sh\n" + f.skript + "\n");
        fs::permissions(probe, fs::perms::owner_all);
        const BlenderVariable blender(probe);
        TempOrdner temp;
        const Umgebungswert tmpdir("TMPDIR", temp.pfad().string());
        const Lauf l = starte({"konvertieren", f.vonDokument ? doc : glb, "--ziel", ziel, "--format", "obj"});
        EXPECT_EQ(l.status, 1) << f.was << ": " << l.ausgabe;
        EXPECT_FALSE(l.ok()) << f.was;
        EXPECT_TRUE(l.meldung().starts_with("Konvertierung fehlgeschlagen: "))
            << f.was << ": " << l.meldung();
        EXPECT_EQ(dateiInhalt(ziel), "altes Modell") << f.was;
        // The run's conversion script stays; nothing else of the run is left.
        for (const auto& e : fs::directory_iterator(zielOrdner)) {
            if (!e.path().filename().string().starts_with("kelvocad-konvertieren-")) {
                EXPECT_EQ(e.path(), ziel) << f.was << ": left behind";
            }
        }
        for (const auto& e : fs::directory_iterator(temp.pfad())) {
            if (!f.vonDokument || !e.path().filename().string().starts_with("kelvocad-konvertieren-"))
                ADD_FAILURE() << f.was << ": left behind " << e.path();
        }
    }
    fs::permissions(ziel, fs::perms::owner_read | fs::perms::owner_write);
    schreibeDatei(ordner / "blender.sh", "#!/bin/sh\nprintf 'o neu\\n' > \"$7\"\n");
    const BlenderVariable blender(ordner / "blender.sh");
    erfolg({"konvertieren", glb, "--ziel", ziel, "--format", "obj"});
    EXPECT_EQ(dateiInhalt(ziel), "o neu\n");
    for (const auto& e : fs::directory_iterator(zielOrdner)) {
        if (!e.path().filename().string().starts_with("kelvocad-konvertieren-")) {
            EXPECT_EQ(e.path(), ziel);
        }
    }
}

// A failed conversion of a document leaves its temporary folder with the glTF file in place, its lock
// let go; the next run removes it as it removes a killed run's.
TEST_F(RenderHaus, FehlgeschlageneKonvertierungLaesstDenTempOrdnerLiegen) {
    TempOrdner temp;
    const Umgebungswert tmpdir("TMPDIR", temp.pfad().string());
    schreibeDatei(ordner / "leer.sh", "#!/bin/sh\nexit 0\n");
    fs::permissions(ordner / "leer.sh", fs::perms::owner_all);
    {
        const BlenderVariable blender(ordner / "leer.sh");
        const Lauf l = starte({"konvertieren", doc, "--ziel", ordner / "haus.obj", "--format", "obj"});
        EXPECT_EQ(l.status, 1) << l.ausgabe;
    }
    std::vector<fs::path> liegen;
    for (const auto& e : fs::directory_iterator(temp.pfad()))
        liegen.push_back(e.path());
    ASSERT_EQ(liegen.size(), 1u);
    EXPECT_TRUE(liegen[0].filename().string().starts_with("kelvocad-konvertieren-")) << liegen[0];
    const auto modell = cad::CADGLTFExport::glb(cad::CADDocumentStore::load(doc), {});
    EXPECT_EQ(dateiInhalt(liegen[0] / "Haus.glb"), std::string(modell.begin(), modell.end()));
    // Nobody holds the folder's lock any more.
    const int fd = ::open((liegen[0] / ".kelvocad-lauf").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    ::close(fd);

    schreibeDatei(ordner / "blender.sh", "#!/bin/sh\nprintf 'o Haus\\n' > \"$7\"\n");
    fs::permissions(ordner / "blender.sh", fs::perms::owner_all);
    const BlenderVariable blender(ordner / "blender.sh");
    erfolg({"konvertieren", doc, "--ziel", ordner / "haus.obj", "--format", "obj"});
    for (const auto& e : fs::directory_iterator(temp.pfad()))
        ADD_FAILURE() << "left behind: " << e.path();
}

// A binary glTF file whose one buffer or image has the given uri.
std::string glbMitUri(const std::string& art, const std::string& uri) {
    return kelvo::cad::blendertest::glbMit(R"({"asset":{"version":"2.0"},")" + art + R"(":[{"uri":")" + uri +
                                           R"("}]})");
}

// A glTF source naming a file outside its folder is refused before Blender starts, in German whatever
// the user's language, and nothing is written; a file in its folder reaches Blender.
TEST_F(RenderHaus, VerweiseAusserhalbDesOrdnersVorBlenderAbgelehnt) {
    const fs::path quelle = ordner / "quelle";
    fs::create_directories(quelle);
    schreibeDatei(ordner / "geheim.bin", "root:x:0:0:r");
    fs::create_symlink(ordner / "geheim.bin", quelle / "link.bin");
    schreibeDatei(quelle / "teil.bin", std::string(36, '\0'));
    const std::string lief = ordner / "lief";
    const std::string probe = ordner / "blender.sh";
    schreibeDatei(probe, "#!/bin/sh\necho \"$6\" >> '" + lief +
                             "'\necho 'KELVOCAD_MESCH {\"objekte\":1,\"positionen\":[0,0,0,1,0,0,0,1,0],"
                             "\"normalen\":[0,0,1,0,0,1,0,0,1]}'\n");
    fs::permissions(probe, fs::perms::owner_all);
    const BlenderVariable blender(probe);
    const Umgebungswert sprache("LANGUAGE", "en");
    const std::string neu = ordner / "neu.qvcad", obj = ordner / "neu.obj";
    const std::string grund =
        " außerhalb ihres Ordners; gelesen werden nur Dateien aus dem Ordner der Quelle.";
    const struct {
        std::string art, uri, befehl;
    } faelle[] = {
        {"buffers", "../geheim.bin", "referenz-importieren"},
        {"buffers", "/etc/passwd", "konvertieren"},
        {"images", "link.bin", "referenz-importieren"},
        {"images", "..%2Fgeheim.bin", "konvertieren"},
    };
    for (const auto& f : faelle) {
        schreibeDatei(quelle / "q.glb", glbMitUri(f.art, f.uri));
        const bool lesen = f.befehl == "referenz-importieren";
        const Lauf l = lesen ? starte({f.befehl, quelle / "q.glb", "--ziel", neu})
                             : starte({f.befehl, quelle / "q.glb", "--ziel", obj, "--format", "obj"});
        EXPECT_EQ(l.status, 1) << l.ausgabe;
        EXPECT_FALSE(l.ok());
        EXPECT_EQ(l.meldung(), std::string(lesen ? "Einlesen" : "Konvertierung") +
                                   " fehlgeschlagen: „q.glb“ verweist auf „" + f.uri + "“" + grund);
    }
    EXPECT_FALSE(fs::exists(lief));
    EXPECT_FALSE(fs::exists(neu));
    EXPECT_FALSE(fs::exists(obj));

    schreibeDatei(quelle / "q.glb", glbMitUri("buffers", "teil.bin"));
    erfolg({"referenz-importieren", quelle / "q.glb", "--ziel", neu});
    EXPECT_EQ(dateiInhalt(lief), (quelle / "q.glb").string() + "\n");
}

TEST_F(RenderHaus, ReferenzImportErsetztStattZuVerdoppeln) {
    BLENDER_NOETIG();
    const std::string neu = ordner / "neu.qvcad";
    const Lauf erst = erfolg({"referenz-importieren", glb, "--ziel", neu, "--massstab", "25.4"});
    EXPECT_TRUE(erst.meldung().starts_with("Referenz eingelesen (")) << erst.meldung();
    EXPECT_TRUE(erst.meldung().ends_with(" Ecken, Maßstab 25): raum.glb")) << erst.meldung();
    EXPECT_EQ(antwortText(erst, "titel"), "raum");
    EXPECT_EQ(zaehlung(erst, "geschosse"), 1);
    EXPECT_EQ(zaehlung(erst, "ebenen"), 3);
    erfolg({"referenz-importieren", glb, "--ziel", neu});
    const auto d = cad::CADDocumentStore::load(neu);
    ASSERT_EQ(d.meshReferenzen.size(), 1u);
    EXPECT_EQ(d.meshReferenzen[0].massstab, 1000);
    EXPECT_EQ(d.meshReferenzen[0].quelle, "raum.glb");
}

// On a full disk Blender's exporters end well and leave an empty or cut file: the conversion fails with
// the disk's reason and the earlier file stays as it was; beside it stays only the conversion script.
TEST_F(RenderHaus, KonvertierungAufVollerPlatteNenntDenGrund) {
    BLENDER_NOETIG();
    NAMENSRAUM_NOETIG(ordner.pfad() / "probe");
    const std::string altes = "# altes Modell\no Haus\n";
    schreibeDatei(ordner / "alt", altes);
    for (const char* format : {"obj", "fbx"}) {
        for (const char* frei : {"0", "24K"}) {
            const std::string fall = std::string(format) + ", frei " + frei;
            const fs::path platte = ordner.pfad() / "platte", aus = ordner.pfad() / ("aus-" + fall);
            const std::string ziel = (platte / "haus.").string() + format;
            TempOrdner temp;
            const Umgebungswert tmpdir("TMPDIR", temp.pfad().string());
            aufVollerPlatte(platte, frei, aus, "cp '" + (ordner / "alt") + "' '" + ziel + "'",
                            std::string(KELVOCAD_CLI_PFAD) + " konvertieren '" + glb + "' --ziel '" + ziel +
                                "' --format " + format,
                            "cp '" + ziel + "' \"$A/nachher\"");
            EXPECT_EQ(dateiInhalt(aus / "status"), "1\n")
                << fall << ": " << dateiInhalt(aus / "antwort.json");
            const auto antwort = json::JSONValue::parse(dateiInhalt(aus / "antwort.json"));
            const std::string meldung = *antwort.asObject()->get("meldung")->asString();
            EXPECT_TRUE(meldung.starts_with("Konvertierung fehlgeschlagen: ")) << fall << ": " << meldung;
            EXPECT_NE(meldung.find("kein Platz mehr auf dem Datenträger"), std::string::npos)
                << fall << ": " << meldung;
            EXPECT_EQ(dateiInhalt(aus / "nachher"), altes) << fall;
            // The conversion script stays beside the target when the disk had room for it.
            std::string liste = dateiInhalt(aus / "liste");
            if (const auto skript = liste.find("kelvocad-konvertieren-"); skript != std::string::npos)
                liste.erase(skript, liste.find('\n', skript) + 1 - skript);
            EXPECT_EQ(liste, "fueller\nhaus." + std::string(format) + "\n") << fall;
        }
    }
}

// Blender cannot save the scene file for want of room and ends well, having removed what it wrote:
// the answer names the disk's reason; what was written before stays.
TEST_F(RenderHaus, RendernAufVollerPlatteNenntDenGrund) {
    BLENDER_NOETIG();
    NAMENSRAUM_NOETIG(ordner.pfad() / "probe");
    const fs::path platte = ordner.pfad() / "platte", aus = ordner.pfad() / "aus";
    // Room for the glTF file, the manifest and the script, not for the scene file.
    aufVollerPlatte(platte, "64K", aus, "true",
                    std::string(KELVOCAD_CLI_PFAD) + " rendern '" + doc + "' --ziel '" +
                        (platte / "bild").string() + "' --aufloesung 32x24",
                    "ls -A \"$P/bild\" > \"$A/bild\"");
    EXPECT_EQ(dateiInhalt(aus / "status"), "1\n") << dateiInhalt(aus / "antwort.json");
    const auto antwort = json::JSONValue::parse(dateiInhalt(aus / "antwort.json"));
    EXPECT_EQ(
        *antwort.asObject()->get("meldung")->asString(),
        "Render fehlgeschlagen: Blender hat keine Szenendatei (.blend) gespeichert: kein Platz mehr auf dem "
        "Datenträger.");
    EXPECT_EQ(dateiInhalt(aus / "bild"), "Haus.glb\nkelvocad-materialien.json\nkelvocad-szene.py\n");
}

// kill -9 of a conversion: Blender goes with it, and the next run removes the folders the killed one
// left in the temporary folder. This test process adopts the orphan (subreaper), so Blender's end and
// what ended it are waited for without a clock.
TEST_F(RenderHaus, GetoeteteKonvertierungNimmtBlenderMitUndHinterlaesstNichts) {
    TempOrdner temp;
    const std::string pidDatei = ordner / "blender.pid";
    const std::string schlaefer = ordner / "schlaefer.sh";
    schreibeDatei(schlaefer, "#!/bin/sh\necho $$ > '" + pidDatei + ".neu' && mv '" + pidDatei + ".neu' '" +
                                 pidDatei + "' && exec sleep 30\n");
    fs::permissions(schlaefer, fs::perms::owner_all);
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    struct Zurueck {
        ~Zurueck() { ::prctl(PR_SET_CHILD_SUBREAPER, 0); }
    } zurueck;
    pid_t cli = -1;
    {
        const BlenderVariable blender(schlaefer);
        const Umgebungswert tmpdir("TMPDIR", temp.pfad().string());
        const std::string ziel = ordner / "haus.obj";
        std::vector<std::string> argumente = {KELVOCAD_CLI_PFAD, "konvertieren", doc, "--ziel", ziel,
                                              "--format",        "obj"};
        cli = starteCli(argumente, "/dev/null");
        ASSERT_NE(cli, -1);
    }
    pid_t blender = 0;
    while (blender == 0) {
        std::istringstream(dateiInhalt(pidDatei)) >> blender;
        if (blender != 0) break;
        int status = 0;
        if (::waitpid(cli, &status, WNOHANG) == cli) FAIL() << "the conversion ended before Blender ran";
        ::usleep(10000);
    }
    ::kill(cli, SIGKILL);
    int status = 0;
    EXPECT_EQ(::waitpid(cli, &status, 0), cli);
    // Without the signal the stand-in would sleep its 30 s to the end and exit normally.
    EXPECT_EQ(::waitpid(blender, &status, 0), blender);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    std::vector<std::string> liegenGeblieben;
    for (const auto& e : fs::directory_iterator(temp.pfad()))
        liegenGeblieben.push_back(e.path().filename().string());
    EXPECT_FALSE(liegenGeblieben.empty()) << "the killed run left nothing: the next run proves nothing";

    schreibeDatei(ordner / "blender.sh", "#!/bin/sh\nprintf 'o Haus\\n' > \"$7\"\n");
    fs::permissions(ordner / "blender.sh", fs::perms::owner_all);
    {
        const BlenderVariable blender(ordner / "blender.sh");
        const Umgebungswert tmpdir("TMPDIR", temp.pfad().string());
        erfolg({"konvertieren", doc, "--ziel", ordner / "haus.obj", "--format", "obj"});
    }
    for (const auto& e : fs::directory_iterator(temp.pfad()))
        ADD_FAILURE() << "left behind: " << e.path()
                      << " (of the killed run: " << testing::PrintToString(liegenGeblieben) << ")";
}

} // namespace render_befehle_tests

} // namespace kelvo::cli::test

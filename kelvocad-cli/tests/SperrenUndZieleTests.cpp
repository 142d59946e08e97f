// Scripts that reach one document by several names, that cannot lock it, that name it as an export's
// target, or that hand the program something other than a file: nothing is lost, nothing hangs.
#include "KelvoCAD/store/CADPlanRenderer.hpp"
#include "KelvoCAD/tests/model/DokumentVorgaben.hpp"
#include "KelvoUI/documentlock/KelvoDokumentSperre.hpp"
#include "kelvocad-cli/Runner.hpp"
#include "kelvocad-cli/tests/ElementHilfen.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace kelvo::cli::test {
namespace {

namespace fs = std::filesystem;

int64_t waendeIn(const std::string& doc) {
    const Lauf l = starte({"lesen", doc});
    EXPECT_TRUE(l.ok()) << l.ausgabe;
    return zaehlung(l, "waende");
}

// Runs of wand-anlegen, one process each, `je` after another in each of the loops given by the names
// they use for the document; the number answered ok. Every other answer must be a refusal.
int schreibeWaende(const std::vector<std::string>& namen, int je) {
    std::vector<std::future<int>> schleifen;
    for (std::size_t s = 0; s < namen.size(); ++s)
        schleifen.push_back(std::async(std::launch::async, [&, s] {
            int ok = 0;
            for (int i = 0; i < je; ++i) {
                const std::string y = std::to_string(1000 * (static_cast<int>(s) * je + i));
                const Lauf l =
                    starteProzess({"wand-anlegen", namen[s], "--von", "0," + y, "--bis", "3000," + y});
                if (l.ok())
                    ++ok;
                else
                    EXPECT_EQ(l.status, 1) << l.ausgabe << l.fehler;
            }
            return ok;
        }));
    int gesamt = 0;
    for (auto& s : schleifen)
        gesamt += s.get();
    return gesamt;
}

std::vector<std::string> reste(const fs::path& ordner) {
    std::vector<std::string> namen;
    for (const auto& e : fs::directory_iterator(ordner)) {
        const auto name = e.path().filename().string();
        if (name.ends_with("~tmp~") || name.ends_with(".tmp") || name.ends_with("~lock~"))
            namen.push_back(name);
    }
    return namen;
}

// The real program with a guard: a run that blocks is killed after a minute and then fails the
// test instead of hanging it.
// With `dateiGrenze`, files the run writes may hold at most that many bytes (ulimit -f).
Lauf mitFrist(const std::vector<std::string>& argumente, rlim_t dateiGrenze = RLIM_INFINITY) {
    std::vector<char*> argv{const_cast<char*>(KELVOCAD_CLI_PFAD)};
    for (const auto& a : argumente)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int aus[2];
    EXPECT_EQ(pipe2(aus, O_CLOEXEC), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(aus[1], 1);
        const int nichts = ::open("/dev/null", O_WRONLY);
        dup2(nichts, 2);
        alarm(60); // stays set across exec
        const struct rlimit grenze { dateiGrenze, dateiGrenze };
        if (dateiGrenze != RLIM_INFINITY) setrlimit(RLIMIT_FSIZE, &grenze);
        execv(KELVOCAD_CLI_PFAD, argv.data());
        _exit(127);
    }
    close(aus[1]);
    Lauf lauf;
    char puffer[4096];
    for (ssize_t n; (n = read(aus[0], puffer, sizeof puffer)) > 0;)
        lauf.ausgabe.append(puffer, static_cast<std::size_t>(n));
    close(aus[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_FALSE(WIFSIGNALED(status)) << "killed by the guard: the run blocked";
    lauf.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    try {
        lauf.antwort = json::JSONValue::parse(lauf.ausgabe);
    } catch (const std::exception&) {
    }
    return lauf;
}

// Points `link` at `name` in one step (a new link renamed over the old one), so no run finds it missing.
void verweiseAuf(const fs::path& link, const std::string& name) {
    const fs::path neu = link.parent_path() / "naechster-verweis";
    fs::remove(neu);
    fs::create_symlink(name, neu);
    fs::rename(neu, link);
}

// Two documents told apart by title and wall count, and a link to the first.
struct ZweiDokumente {
    TempOrdner ordner;
    const std::string a = ordner / "A.qvcad";
    const std::string b = ordner / "B.qvcad";
    const fs::path link = ordner.pfad() / "L.qvcad";
    ZweiDokumente() {
        EXPECT_TRUE(starte({"neu", "--titel", "A", "--ziel", a}).ok());
        EXPECT_TRUE(starte({"neu", "--titel", "B", "--ziel", b}).ok());
        std::string zeilen;
        for (int i = 0; i < 50; ++i)
            zeilen += R"({"befehl":"wand-anlegen","von":[10000,)" + std::to_string(1000 * i) +
                      R"(],"bis":[13000,)" + std::to_string(1000 * i) + "]}\n";
        schreibeDatei(ordner / "b.jsonl", zeilen);
        EXPECT_TRUE(starte({"stapel", b, "--eingabe", ordner / "b.jsonl"}).ok());
        verweiseAuf(link, "A.qvcad");
    }
};

} // namespace

// A session reads and writes the file its link named when it was opened: once the link names another
// file the save is refused in German, naming both, and neither file changes; the link stays a link.
TEST(SperrenUndZiele, EinUmgezogenerVerweisLenktDieSicherungNichtUm) {
    ZweiDokumente d;
    const std::string vorherA = dateiInhalt(d.a), vorherB = dateiInhalt(d.b);
    const Runner runner({"dokument-aendern", d.link.string()}, Anschluesse{});
    auto sitzung = DokumentSitzung::oeffnen(runner, Runner::dateiURL(d.link.string()),
                                            Sitzungstexte::beide("Nicht gesichert: "));
    verweiseAuf(d.link, "B.qvcad");
    EXPECT_EQ(sitzung.dokument().titel, "A");
    sitzung.dokument().titel = "Geändert";
    try {
        sitzung.sichern();
        ADD_FAILURE() << "saved through the moved link";
    } catch (const AntwortErgeht& e) {
        EXPECT_EQ(
            e.antwort.meldung.value_or(""),
            "Nicht gesichert: „L.qvcad“ kann nicht gesichert werden: Der Name führt inzwischen zu einer "
            "anderen Datei als „A.qvcad“, aus der das Dokument geöffnet wurde, oder „A.qvcad“ wurde seit dem "
            "Öffnen ersetzt oder von einem anderen Programm gesichert. Es wurde nichts geschrieben.");
    }
    EXPECT_TRUE(dateiInhalt(d.a) == vorherA);
    EXPECT_TRUE(dateiInhalt(d.b) == vorherB);
    EXPECT_TRUE(fs::is_symlink(d.link));
    EXPECT_EQ(reste(d.ordner.pfad()), std::vector<std::string>{});
}

// What another program does to put a document under a name: a copy beside it, renamed over it.
void legeUeber(const fs::path& quelle, const fs::path& ziel) {
    const fs::path kopie = ziel.parent_path() / "t.tmp";
    fs::copy_file(quelle, kopie, fs::copy_options::overwrite_existing);
    fs::rename(kopie, ziel);
}

// Another file at the name and another writer's save look alike to the program: the text names both.
const std::string umgelenktA =
    "Nicht gesichert: „A.qvcad“ kann nicht gesichert werden: Die Datei wurde seit dem Öffnen durch eine "
    "andere ersetzt oder von einem anderen Programm gesichert. Es wurde nichts geschrieben.";

// Draws no plan, but first does what `vorher` says: a save's plan is drawn while the file is written.
struct PlanMitEingriff : cad::CADPlanRenderer {
    std::function<void()> vorher;
    interop::Bytes pdfSeiten(const cad::CADDocument&, const std::vector<json::JSONObject>&) const override {
        if (vorher) vorher();
        throw std::runtime_error("kein Plan im Test");
    }
};

// Another document put under the opened one's name (same name, so the same path text): the save is
// refused as for a moved link, whether the other file came before the save or while it wrote, and
// neither document changes; nothing is left beside them.
TEST(SperrenUndZiele, EineUnterIhremNamenErsetzteDateiWirdNichtUeberschrieben) {
    {
        ZweiDokumente d;
        const Runner runner({"dokument-aendern", d.a}, Anschluesse{});
        auto sitzung = DokumentSitzung::oeffnen(runner, Runner::dateiURL(d.a),
                                                Sitzungstexte::beide("Nicht gesichert: "));
        legeUeber(d.b, d.a);
        const std::string vorher = dateiInhalt(d.a);
        sitzung.dokument().titel = "Geändert";
        try {
            sitzung.sichern();
            ADD_FAILURE() << "saved over the file put in its place";
        } catch (const AntwortErgeht& e) {
            EXPECT_EQ(e.antwort.meldung.value_or(""), umgelenktA);
        }
        EXPECT_TRUE(dateiInhalt(d.a) == vorher);
        EXPECT_EQ(waendeIn(d.a), 50);
        EXPECT_EQ(reste(d.ordner.pfad()), std::vector<std::string>{});
    }
    // A whole batch, the other document put in place while its save writes.
    ZweiDokumente d;
    schreibeDatei(d.ordner / "w.jsonl", R"({"befehl":"wand-anlegen","von":[0,0],"bis":[3000,0]})"
                                        "\n");
    PlanMitEingriff plan;
    plan.vorher = [&] { legeUeber(d.b, d.a); };
    const std::string vorherB = dateiInhalt(d.b);
    Runner runner({"stapel", d.a, "--eingabe", d.ordner / "w.jsonl"}, {.planRenderer = &plan});
    const Antwort a = runner.run();
    EXPECT_FALSE(a.ok);
    EXPECT_EQ(a.meldung.value_or(""), umgelenktA);
    EXPECT_TRUE(dateiInhalt(d.a) == vorherB) << "the document put in place stays as it came";
    EXPECT_TRUE(dateiInhalt(d.b) == vorherB);
    EXPECT_EQ(reste(d.ordner.pfad()), std::vector<std::string>{});
}

// The document's folder renamed and a new document made at the old path while a batch holds it,
// before its save (a session under the run's lock) or while the save writes (a whole batch): the save
// writes neither document, and once the lock is let go no lock or temporary file is left in either
// folder, the one the renamed folder took along included.
TEST(SperrenUndZiele, EinUmbenannterOrdnerMitNeuemDokumentAmAltenOrt) {
    for (const bool waehrendDesSicherns : {false, true}) {
        TempOrdner ordner;
        const fs::path alt = ordner.pfad() / "projekt", weg = ordner.pfad() / "projekt-alt";
        fs::create_directory(alt);
        const std::string x = (alt / "x.qvcad").string();
        ASSERT_TRUE(starte({"neu", "--titel", "X", "--ziel", x}).ok());
        const std::string vorher = dateiInhalt(x);
        const auto umbenennen = [&] {
            fs::rename(alt, weg);
            fs::create_directory(alt);
            cad::CADDocument neu = cad::testhilfen::leeresDokument();
            neu.titel = "Neu";
            cad::CADDocumentStore::save(neu, x, nullptr, cad::CADVersion::current);
        };
        if (waehrendDesSicherns) {
            schreibeDatei(ordner / "w.jsonl", R"({"befehl":"wand-anlegen","von":[0,0],"bis":[3000,0]})"
                                              "\n");
            PlanMitEingriff plan;
            plan.vorher = umbenennen;
            Runner runner({"stapel", x, "--eingabe", ordner / "w.jsonl"}, {.planRenderer = &plan});
            EXPECT_FALSE(runner.run().ok);
        } else {
            const Runner runner({"dokument-aendern", x}, Anschluesse{});
            auto haltung = ui::KelvoDokumentSperre::shared().halten(x);
            auto sitzung = DokumentSitzung::oeffnen(runner, Runner::dateiURL(x),
                                                    Sitzungstexte::beide("Nicht gesichert: "));
            umbenennen();
            sitzung.dokument().titel = "Geändert";
            EXPECT_THROW(sitzung.sichern(), AntwortErgeht);
        }
        EXPECT_NE(dateiInhalt(x), vorher) << "the new document stays";
        EXPECT_TRUE(dateiInhalt(weg / "x.qvcad") == vorher) << waehrendDesSicherns;
        EXPECT_EQ(reste(alt), std::vector<std::string>{}) << waehrendDesSicherns;
        EXPECT_EQ(reste(weg), std::vector<std::string>{}) << waehrendDesSicherns;
    }
}

const std::string verschobenX =
    "Nicht gesichert: „x.qvcad“ kann nicht gesichert werden: Die Datei wurde seit dem Öffnen umbenannt "
    "oder verschoben (etwa in den Papierkorb); unter dem alten Namen entstünde ein zweites Dokument. Es "
    "wurde nichts geschrieben.";

// A document renamed away while a command holds it, beside it or into a trash folder, before its save
// (a session) or while the save writes (a whole batch): the save is refused in German, nothing new
// appears under the old name and the document lives on unchanged under its new one. Renamed away and
// back while the save writes, or really deleted, it is written: nothing is split, nothing lost.
TEST(SperrenUndZiele, EinWegbenanntesDokumentWirdNichtZweigeteilt) {
    TempOrdner ordner;
    const fs::path papierkorb = ordner.pfad() / "Trash" / "files";
    fs::create_directories(papierkorb);
    const std::string x = ordner / "x.qvcad";
    const fs::path eingabe = ordner.pfad() / "w.jsonl";
    schreibeDatei(eingabe, R"({"befehl":"wand-anlegen","von":[0,0],"bis":[3000,0]})"
                           "\n");
    const auto stapel = [&](std::function<void()> eingriff) {
        PlanMitEingriff plan;
        plan.vorher = std::move(eingriff);
        Runner runner({"stapel", x, "--eingabe", eingabe}, {.planRenderer = &plan});
        return runner.run();
    };
    const struct {
        const char* was;
        fs::path nach;
        bool waehrendDesSicherns;
    } faelle[] = {
        {"beside it", ordner.pfad() / "x.weg", false},
        {"into the trash", papierkorb / "x.qvcad", false},
        {"beside it while saved", ordner.pfad() / "x.weg", true},
        {"into the trash while saved", papierkorb / "x.qvcad", true},
    };
    for (const auto& f : faelle) {
        ASSERT_TRUE(starte({"neu", "--titel", "X", "--ziel", x}).ok()) << f.was;
        const std::string vorher = dateiInhalt(x);
        const auto wegbenennen = [&] { fs::rename(x, f.nach); };
        if (f.waehrendDesSicherns) {
            const Antwort a = stapel(wegbenennen);
            EXPECT_FALSE(a.ok) << f.was;
            EXPECT_EQ(a.meldung.value_or(""), verschobenX) << f.was;
        } else {
            const Runner runner({"dokument-aendern", x}, Anschluesse{});
            auto sitzung = DokumentSitzung::oeffnen(runner, Runner::dateiURL(x),
                                                    Sitzungstexte::beide("Nicht gesichert: "));
            wegbenennen();
            sitzung.dokument().titel = "Geändert";
            try {
                sitzung.sichern();
                ADD_FAILURE() << f.was << ": saved anew under the old name";
            } catch (const AntwortErgeht& e) {
                EXPECT_EQ(e.antwort.meldung.value_or(""), verschobenX) << f.was;
            }
        }
        EXPECT_FALSE(fs::exists(x)) << f.was;
        EXPECT_TRUE(dateiInhalt(f.nach) == vorher) << f.was;
        EXPECT_EQ(reste(ordner.pfad()), std::vector<std::string>{}) << f.was;
        EXPECT_EQ(reste(papierkorb), std::vector<std::string>{}) << f.was;
        fs::remove(f.nach);
    }

    ASSERT_TRUE(starte({"neu", "--titel", "X", "--ziel", x}).ok());
    const Antwort hinUndZurueck = stapel([&] {
        fs::rename(x, ordner.pfad() / "x.weg");
        fs::rename(ordner.pfad() / "x.weg", x);
    });
    EXPECT_TRUE(hinUndZurueck.ok) << hinUndZurueck.meldung.value_or("");
    EXPECT_EQ(waendeIn(x), 1);
    const Antwort geloescht = stapel([&] { fs::remove(x); });
    EXPECT_TRUE(geloescht.ok) << geloescht.meldung.value_or("");
    EXPECT_EQ(waendeIn(x), 2);
    EXPECT_EQ(reste(ordner.pfad()), std::vector<std::string>{});
}

// Another program renames the document away and back again and again while batches of walls are saved
// into it, each in a process of its own: a batch answered ok left its walls in the document as it
// stands once the renaming stops, a refused one left it as it was.
TEST(SperrenUndZiele, EinDokumentDasHinUndHerBenanntWirdVerliertKeineBestaetigteWand) {
    TempOrdner ordner;
    const std::string x = ordner / "x.qvcad";
    const fs::path weg = ordner.pfad() / "x.weg";
    ASSERT_TRUE(starte({"neu", "--ziel", x}).ok());
    std::string zeilen;
    for (int i = 0; i < 500; ++i)
        zeilen += R"({"befehl":"wand-anlegen","von":[0,)" + std::to_string(100 * i) + R"(],"bis":[3000,)" +
                  std::to_string(100 * i) + "]}\n";
    schreibeDatei(ordner / "w.jsonl", zeilen);
    std::atomic<bool> fertig{false};
    std::thread tanzen([&] {
        while (!fertig) {
            std::error_code ec;
            fs::rename(x, weg, ec);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            fs::rename(weg, x, ec);
            // Long enough for a batch to land in between.
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
        }
    });
    int bestaetigt = 0;
    for (int i = 0; i < 16; ++i) {
        const Lauf l = starteProzess({"stapel", x, "--eingabe", ordner / "w.jsonl"});
        if (l.ok())
            ++bestaetigt;
        else
            EXPECT_EQ(l.status, 1) << l.ausgabe << l.fehler;
    }
    fertig = true;
    tanzen.join();
    if (!fs::exists(x)) fs::rename(weg, x);
    EXPECT_FALSE(fs::exists(weg)) << "the document was split in two";
    EXPECT_EQ(waendeIn(x), 500 * bestaetigt);
    EXPECT_EQ(reste(ordner.pfad()), std::vector<std::string>{});
}

// A batch whose link is moved to another document around the time it runs, at several moments: an
// answer ok put every wall into the one document it read (A, or B when the link had moved before the
// run took it) and left the other as it was; a refusal changed neither.
TEST(SperrenUndZiele, EinVerweisDerWaehrendEinesStapelsUmziehtVerliertNichts) {
    std::string zeilen;
    for (int i = 0; i < 2000; ++i)
        zeilen += R"({"befehl":"wand-anlegen","von":[0,)" + std::to_string(100 * i) + R"(],"bis":[3000,)" +
                  std::to_string(100 * i) + "]}\n";
    for (const int ms : {0, 10, 30, 60, 100, 200}) {
        ZweiDokumente d;
        schreibeDatei(d.ordner / "w.jsonl", zeilen);
        const std::string vorherA = dateiInhalt(d.a), vorherB = dateiInhalt(d.b);
        auto lauf = std::async(std::launch::async, [&] {
            return starteProzess({"stapel", d.link.string(), "--eingabe", d.ordner / "w.jsonl"});
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        verweiseAuf(d.link, "B.qvcad");
        const Lauf l = lauf.get();
        const bool aGleich = dateiInhalt(d.a) == vorherA, bGleich = dateiInhalt(d.b) == vorherB;
        if (l.ok()) {
            EXPECT_NE(aGleich, bGleich) << ms << " ms: one document changed";
            if (!aGleich) {
                EXPECT_EQ(waendeIn(d.a), 2000) << ms << " ms";
            }
            if (!bGleich) {
                EXPECT_EQ(waendeIn(d.b), 50 + 2000) << ms << " ms: B keeps its own walls";
            }
        } else {
            EXPECT_EQ(l.status, 1) << ms << " ms: " << l.ausgabe << l.fehler;
            EXPECT_TRUE(aGleich && bGleich) << ms << " ms: " << l.ausgabe;
        }
        EXPECT_TRUE(fs::is_symlink(d.link));
        EXPECT_EQ(reste(d.ordner.pfad()), std::vector<std::string>{}) << ms << " ms";
    }
}

// Six loops write walls through a link that keeps moving between two documents: every wall answered ok
// is in one of them, none of the other's walls is lost, and no lock or temporary file is left.
TEST(SperrenUndZiele, SechsSchreiberUeberEinenWanderndenVerweis) {
    ZweiDokumente d;
    std::atomic<bool> fertig{false};
    std::thread wandern([&] {
        for (int i = 0; !fertig; ++i) {
            verweiseAuf(d.link, i % 2 ? "A.qvcad" : "B.qvcad");
            std::this_thread::sleep_for(std::chrono::milliseconds(7));
        }
    });
    const std::string l = d.link.string();
    const int ok = schreibeWaende({l, l, l, l, l, l}, 12);
    fertig = true;
    wandern.join();
    EXPECT_GT(ok, 0);
    EXPECT_EQ(waendeIn(d.a) + waendeIn(d.b), 50 + ok);
    EXPECT_TRUE(fs::is_symlink(d.link));
    EXPECT_EQ(reste(d.ordner.pfad()), std::vector<std::string>{});
}

// Loops through the name, a detour through a folder and a symbolic link all take one lock: every wall
// answered ok is in the file.
TEST(SperrenUndZiele, EinNameUndSeinVerweisNehmenEineSperre) {
    TempOrdner ordner;
    const std::string doc = ordner / "real.qvcad";
    ASSERT_TRUE(starte({"neu", "--ziel", doc}).ok());
    fs::create_directory(ordner.pfad() / "sub");
    fs::create_symlink("real.qvcad", ordner.pfad() / "link.qvcad");
    const std::string umweg = ordner / "sub/../real.qvcad";
    const std::string link = ordner / "link.qvcad";
    const int ok = schreibeWaende({doc, doc, umweg, umweg, link, link, link, link}, 15);
    EXPECT_GT(ok, 0);
    EXPECT_EQ(waendeIn(doc), ok);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(reste(ordner.pfad()), std::vector<std::string>{});
}

// A document another program holds is held under every name: through a link the run waits, then
// refuses, and the file stays as it was.
TEST(SperrenUndZiele, EinGehaltenesDokumentBleibtAuchUeberEinenVerweisGehalten) {
    TempOrdner ordner;
    const std::string doc = ordner / "real.qvcad";
    ASSERT_TRUE(starte({"neu", "--ziel", doc}).ok());
    fs::create_directory(ordner.pfad() / "anderswo");
    fs::create_symlink("../real.qvcad", ordner.pfad() / "anderswo" / "link.qvcad");
    auto& sperre = ui::KelvoDokumentSperre::shared();
    const auto jetzt = std::chrono::system_clock::now();
    // this test process: alive, and not the program
    const ui::KelvoDokumentSperre::Inhaber inhaber(sperre.rechner, static_cast<int32_t>(getpid()), "test",
                                                   jetzt, jetzt, sperre.geraet, std::nullopt);
    ASSERT_TRUE(sperre.schreibe(inhaber, doc));
    const std::string vorher = dateiInhalt(doc);
    const Lauf l =
        starteProzess({"wand-anlegen", ordner / "anderswo/link.qvcad", "--von", "0,0", "--bis", "1000,0"});
    EXPECT_EQ(l.status, 1);
    EXPECT_TRUE(l.meldung().starts_with("wand-anlegen: nicht gesichert: ")) << l.meldung();
    EXPECT_NE(l.meldung().find("gehalten von test"), std::string::npos) << l.meldung();
    EXPECT_EQ(dateiInhalt(doc), vorher);
    EXPECT_FALSE(fs::exists(ordner.pfad() / "anderswo" / ".link.qvcad~lock~"));
    fs::remove(ui::KelvoDokumentSperre::sperrdatei(doc));
}

// A document with a hard link has two lock names: every write through either name is refused with
// the reason, also while another program holds one of them, and both names stay one file.
TEST(SperrenUndZiele, HarteLinksTeilenKeinDokument) {
    TempOrdner ordner;
    const std::string doc = ordner / "real.qvcad";
    const std::string zweit = ordner / "zweit.qvcad";
    ASSERT_TRUE(starte({"neu", "--ziel", doc}).ok());
    fs::create_hard_link(doc, zweit);
    const std::string vorher = dateiInhalt(doc);
    const Lauf l = starte({"wand-anlegen", zweit, "--von", "0,0", "--bis", "1000,0"});
    EXPECT_EQ(l.status, 1);
    EXPECT_NE(l.meldung().find("zweit.qvcad"), std::string::npos) << l.meldung();
    EXPECT_TRUE(l.meldung().find("(harte Links)") != std::string::npos ||
                l.meldung().find("(hard links)") != std::string::npos)
        << l.meldung();
    EXPECT_EQ(schreibeWaende({doc, zweit}, 15), 0);

    auto& sperre = ui::KelvoDokumentSperre::shared();
    const auto jetzt = std::chrono::system_clock::now();
    const ui::KelvoDokumentSperre::Inhaber inhaber(sperre.rechner, static_cast<int32_t>(getpid()), "test",
                                                   jetzt, jetzt, sperre.geraet, std::nullopt);
    ASSERT_TRUE(sperre.schreibe(inhaber, doc));
    EXPECT_EQ(starteProzess({"wand-anlegen", zweit, "--von", "0,0", "--bis", "1000,0"}).status, 1);
    fs::remove(ui::KelvoDokumentSperre::sperrdatei(doc));

    EXPECT_EQ(fs::hard_link_count(doc), 2u);
    EXPECT_EQ(dateiInhalt(doc), vorher);
    EXPECT_EQ(dateiInhalt(zweit), vorher);
    EXPECT_EQ(reste(ordner.pfad()), std::vector<std::string>{});
}

// Without its lock file no run saves: a folder squatting the lock's name refuses every change with the
// reason; a document name near the longest a file may have still gets a lock, and the runs take turns.
TEST(SperrenUndZiele, OhneSperrdateiKeinSichern) {
    TempOrdner ordner;
    const std::string doc = ordner / "d.qvcad";
    ASSERT_TRUE(starte({"neu", "--ziel", doc}).ok());
    fs::create_directory(ordner.pfad() / ".d.qvcad~lock~");
    const std::string vorher = dateiInhalt(doc);
    const Lauf l = starte({"wand-anlegen", doc, "--von", "0,0", "--bis", "1000,0"});
    EXPECT_EQ(l.status, 1);
    EXPECT_NE(l.meldung().find(".d.qvcad~lock~"), std::string::npos) << l.meldung();
    EXPECT_EQ(schreibeWaende({doc, doc, doc, doc}, 4), 0);
    EXPECT_EQ(dateiInhalt(doc), vorher);
    EXPECT_TRUE(fs::is_directory(ordner.pfad() / ".d.qvcad~lock~"));

    for (const std::size_t laenge : {229u, 231u, 233u}) {
        const std::string lang = ordner / (std::string(laenge - 6, 'l') + ".qvcad");
        ASSERT_TRUE(starte({"neu", "--ziel", lang}).ok()) << laenge;
        const int ok = schreibeWaende({lang, lang, lang, lang}, laenge == 231 ? 4 : 1);
        EXPECT_GT(ok, 0) << laenge;
        EXPECT_EQ(waendeIn(lang), ok) << laenge;
    }
    fs::remove(ordner.pfad() / ".d.qvcad~lock~");
    EXPECT_EQ(reste(ordner.pfad()), std::vector<std::string>{});
}

// No command writes over what it reads, and no export replaces a document; the document stays
// byte-identical, also named through a link or a second hard link.
TEST(SperrenUndZiele, ExporteErsetzenKeinDokument) {
    TempOrdner ordner;
    const std::string doc = ordner / "haus.qvcad";
    const std::string anderes = ordner / "anderes.qvcad";
    ASSERT_TRUE(starte({"neu", "--ziel", doc}).ok());
    ASSERT_TRUE(starte({"neu", "--ziel", anderes}).ok());
    ASSERT_TRUE(starte({"wand-anlegen", doc, "--von", "0,0", "--bis", "4000,0"}).ok());
    fs::create_symlink("haus.qvcad", ordner.pfad() / "verweis.obj");
    fs::create_hard_link(doc, ordner.pfad() / "zweitname.dxf");
    // Documents are known by their content, whatever they are called.
    const std::string alsText = ordner / "x.txt", ohneEndung = ordner / "Plan";
    ASSERT_TRUE(starte({"neu", "--ziel", alsText}).ok());
    ASSERT_TRUE(starte({"neu", "--ziel", ohneEndung}).ok());
    const std::string vorherText = dateiInhalt(alsText), vorherOhne = dateiInhalt(ohneEndung);
    const std::string vorher = dateiInhalt(doc), vorherAnderes = dateiInhalt(anderes);
    const std::vector<std::vector<std::string>> befehle{{"obj-exportieren", doc, "--ziel"},
                                                        {"dxf-exportieren", doc, "--ziel"},
                                                        {"plan-exportieren", doc, "--ziel"},
                                                        {"stl-exportieren", doc, "--ziel"},
                                                        {"ifc-exportieren", doc, "--ziel"},
                                                        {"glb-exportieren", doc, "--ziel"},
                                                        {"3mf-exportieren", doc, "--ziel"},
                                                        {"raumbuch", doc, "--csv"},
                                                        {"flaechenberechnung", doc, "--pdf"},
                                                        {"flaechenberechnung", doc, "--csv"},
                                                        {"bild-export", doc, "--ziel"},
                                                        {"inventar-csv", doc, "--ziel"},
                                                        {"konvertieren", doc, "--format", "obj", "--ziel"}};
    const std::vector<std::string> ziele{
        doc, ordner / "verweis.obj", ordner / "zweitname.dxf", anderes, alsText, ohneEndung};
    for (const auto& befehl : befehle)
        for (const auto& ziel : ziele) {
            auto argumente = befehl;
            argumente.push_back(ziel);
            const Lauf l = starte(argumente);
            EXPECT_EQ(l.status, 1) << befehl[0] << " " << ziel << ": " << l.ausgabe;
            EXPECT_TRUE(l.meldung().starts_with("Ziel ist "))
                << befehl[0] << " " << ziel << ": " << l.meldung();
        }
    EXPECT_EQ(dateiInhalt(alsText), vorherText);
    EXPECT_EQ(dateiInhalt(ohneEndung), vorherOhne);
    // The suite's lock, backup and temporary names are never a target, existing or not.
    schreibeDatei(ordner.pfad() / ".haus.qvcad~lock~", "{}");
    for (const auto& name : {".haus.qvcad~lock~", ".x.qvcad~lock~", "haus.qvcad~backup~", "a.1.b~tmp~"})
        for (const auto& befehl : {std::vector<std::string>{"obj-exportieren", doc, "--ziel"},
                                   std::vector<std::string>{"neu", "--ziel"}}) {
            auto argumente = befehl;
            argumente.push_back(ordner / name);
            const Lauf l = starte(argumente);
            EXPECT_EQ(l.status, 1) << befehl[0] << " " << name << ": " << l.ausgabe;
            EXPECT_TRUE(l.meldung().starts_with("Ziel trägt den Namen einer Sperr"))
                << befehl[0] << " " << name << ": " << l.meldung();
        }
    EXPECT_EQ(dateiInhalt(ordner.pfad() / ".haus.qvcad~lock~"), "{}");
    EXPECT_FALSE(fs::exists(ordner.pfad() / ".x.qvcad~lock~"));
    fs::remove(ordner.pfad() / ".haus.qvcad~lock~");
    // A FIFO as a report's target is refused, not waited on.
    const std::string fifo = ordner / "bericht.pdf";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const auto& option : {"--pdf", "--csv"}) {
        const Lauf l = mitFrist({"flaechenberechnung", doc, option, fifo});
        EXPECT_EQ(l.status, 1) << option << ": " << l.ausgabe;
        EXPECT_TRUE(fs::is_fifo(fifo));
    }
    // An import never writes its result over its own source.
    const std::string dxf = ordner / "plan.dxf";
    ASSERT_TRUE(starte({"dxf-exportieren", doc, "--ziel", dxf}).ok());
    const std::string dxfVorher = dateiInhalt(dxf);
    EXPECT_FALSE(starte({"dxf-importieren", dxf, "--ziel", dxf}).ok());
    EXPECT_EQ(dateiInhalt(dxf), dxfVorher);
    EXPECT_EQ(dateiInhalt(doc), vorher);
    EXPECT_EQ(dateiInhalt(anderes), vorherAnderes);
    // A document target of a command that writes documents is replaced as before.
    EXPECT_TRUE(starte({"dxf-importieren", dxf, "--ziel", anderes}).ok());
}

// Whatever a command reads must be a regular file: a device, a FIFO without writer or a folder is
// refused at once, without reading or waiting. A foreign source or an option's input gets the one
// input text; the command's own document gets that command's refusal of an unreadable document.
TEST(SperrenUndZiele, NurRegulaereDateienWerdenGelesen) {
    TempOrdner ordner;
    const std::string doc = ordner / "haus.qvcad";
    ASSERT_TRUE(starte({"neu", "--ziel", doc}).ok());
    const std::string fifo = ordner / "fifo.qvcad";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink("fifo.qvcad", ordner.pfad() / "verweis.qvcad");
    const std::string verweis = ordner / "verweis.qvcad";
    const std::string ziel = ordner / "neu.qvcad";
    const std::string zeilen = ordner / "zeilen.jsonl";
    std::ofstream(zeilen) << "";
    const auto eingabe = [](const std::string& pfad) {
        return "Eingabe ist keine reguläre Datei: " + pfad +
               " (Ordner, Geräte und FIFOs werden nicht gelesen)";
    };
    const auto grund = [](const std::string& pfad) {
        return pfad + " ist keine reguläre Datei (Ordner, Geräte und FIFOs werden nicht gelesen)";
    };
    const std::vector<std::pair<std::vector<std::string>, std::string>> faelle{
        {{"lesen", "/dev/zero"}, "Dokument nicht lesbar: " + grund("/dev/zero")},
        {{"lesen", fifo}, "Dokument nicht lesbar: " + grund(fifo)},
        {{"lesen", verweis}, "Dokument nicht lesbar: " + grund(verweis)},
        {{"lesen", ordner.pfad().string()}, "Dokument nicht lesbar: " + grund(ordner.pfad().string())},
        {{"bauteile", fifo}, "Dokument nicht lesbar: " + grund(fifo)},
        {{"wand-anlegen", fifo, "--von", "0,0", "--bis", "1000,0"},
         "wand-anlegen: nicht gesichert: " + grund(fifo)},
        {{"stapel", fifo, "--eingabe", zeilen}, "Dokument nicht lesbar: " + fifo},
        {{"dxf-importieren", fifo, "--ziel", ziel}, eingabe(fifo)},
        {{"lhzd-importieren", fifo, "--ziel", ziel}, eingabe(fifo)},
        {{"konvertieren", "/dev/zero", "--ziel", ordner / "x.obj", "--format", "obj"}, eingabe("/dev/zero")},
        {{"foto-setzen", doc, "--bild", fifo, "--bei", "0,0"}, eingabe(fifo)},
        {{"stapel", doc, "--eingabe", fifo}, eingabe(fifo)},
    };
    for (const auto& [argumente, text] : faelle) {
        const Lauf l = mitFrist(argumente);
        EXPECT_EQ(l.status, 1) << argumente[0];
        EXPECT_EQ(l.meldung(), text) << argumente[0];
    }
    EXPECT_FALSE(fs::exists(ziel));
    EXPECT_TRUE(starte({"lesen", doc}).ok());
}

// A save beyond the file size limit ends in an answer naming the failed write, not in the signal;
// the document written before stays as it was.
TEST(SperrenUndZiele, DateigrenzeGibtEineAntwort) {
    TempOrdner ordner;
    const std::string doc = ordner / "d.qvcad";
    ASSERT_TRUE(starte({"neu", "--ziel", doc}).ok());
    const std::string vorher = dateiInhalt(doc);
    for (const auto& argumente :
         {std::vector<std::string>{"neu", "--ziel", ordner / "neu.qvcad"},
          std::vector<std::string>{"wand-anlegen", doc, "--von", "0,0", "--bis", "1,0"}}) {
        const Lauf l = mitFrist(argumente, 8 * 1024);
        EXPECT_EQ(l.status, 1) << argumente[0] << ": " << l.ausgabe;
        EXPECT_NE(l.meldung().find("(Datei zu groß (Grenze der Dateigröße erreicht))"), std::string::npos)
            << l.meldung();
    }
    EXPECT_EQ(dateiInhalt(doc), vorher);
    EXPECT_FALSE(fs::exists(ordner.pfad() / "neu.qvcad"));
    EXPECT_EQ(reste(ordner.pfad()), std::vector<std::string>{});
}

// Every export that runs into the file size limit answers with the failed write and leaves the file it
// was to replace byte-identical, with no temporary file beside it.
TEST(SperrenUndZiele, ExporteUeberDerDateigrenzeLassenDasAlteZiel) {
    TempOrdner ordner;
    const std::string doc = ordner / "haus.qvcad";
    ASSERT_TRUE(starte({"neu", "--ziel", doc}).ok());
    const char* ecken[] = {"0,0", "8000,0", "8000,6000", "0,6000", "0,0"};
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(starte({"wand-anlegen", doc, "--von", ecken[i], "--bis", ecken[i + 1]}).ok());
    ASSERT_TRUE(
        starte({"raum-anlegen", doc, "--umriss", "0,0;8000,0;8000,6000;0,6000", "--name", "Wohnen"}).ok());
    const std::string vorher = dateiInhalt(doc);
    const fs::path aus = ordner.pfad() / "aus";
    fs::create_directory(aus);
    const std::vector<std::pair<std::vector<std::string>, std::string>> faelle{
        {{"obj-exportieren", doc, "--ziel"}, "haus.obj"},
        {{"dxf-exportieren", doc, "--ziel"}, "haus.dxf"},
        {{"plan-exportieren", doc, "--ziel"}, "plan.pdf"},
        {{"stl-exportieren", doc, "--ziel"}, "haus.stl"},
        {{"ifc-exportieren", doc, "--ziel"}, "haus.ifc"},
        {{"glb-exportieren", doc, "--ziel"}, "haus.glb"},
        {{"3mf-exportieren", doc, "--ziel"}, "haus.3mf"},
        {{"raumbuch", doc, "--csv"}, "raumbuch.csv"},
        {{"flaechenberechnung", doc, "--pdf"}, "flaechen.pdf"},
        {{"flaechenberechnung", doc, "--csv"}, "flaechen.csv"},
        {{"bild-export", doc, "--ziel"}, "haus.png"},
        {{"inventar-csv", doc, "--ziel"}, "inventar.csv"},
    };
    for (const auto& [befehl, name] : faelle) {
        const fs::path ziel = aus / name;
        schreibeDatei(ziel, "altes Ziel");
        auto argumente = befehl;
        argumente.push_back(ziel.string());
        const Lauf l = mitFrist(argumente, 64);
        EXPECT_EQ(l.status, 1) << befehl[0] << ": " << l.ausgabe;
        EXPECT_FALSE(l.ok()) << befehl[0];
        EXPECT_NE(l.meldung().find("(Datei zu groß (Grenze der Dateigröße erreicht))"), std::string::npos)
            << befehl[0] << ": " << l.meldung();
        EXPECT_EQ(dateiInhalt(ziel), "altes Ziel") << befehl[0];
        EXPECT_EQ(reste(aus), std::vector<std::string>{}) << befehl[0];
        fs::remove(ziel);
    }
    EXPECT_EQ(dateiInhalt(doc), vorher);
}

// The store itself never waits on a FIFO, whatever was checked by name before: a FIFO swapped in
// between is opened without blocking and refused on the open descriptor.
TEST(SperrenUndZiele, DerSpeicherWartetNieAufEinenFIFO) {
    TempOrdner ordner;
    const std::string fifo = ordner / "fifo.qvcad";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    auto oeffnen = std::async(std::launch::async, [&] {
        try {
            cad::CADDocumentStore::open(fifo);
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
        return std::string("geöffnet");
    });
    if (oeffnen.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
        // Lets the blocked open go on, so the test ends.
        const int schreiber = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (schreiber >= 0) ::close(schreiber);
        ADD_FAILURE() << "the open waited on the FIFO";
    }
    EXPECT_NE(oeffnen.get(), "geöffnet");
}

// Temporary files of a claim or a save whose writer was killed are removed by the next run; a live
// writer's stay.
TEST(SperrenUndZiele, TemporaereDateienToterSchreiberWerdenEntfernt) {
    TempOrdner ordner;
    const std::string doc = ordner / "d.qvcad";
    ASSERT_TRUE(starte({"neu", "--ziel", doc}).ok());
    const pid_t tot = fork();
    if (tot == 0) _exit(0);
    waitpid(tot, nullptr, 0);
    const auto tmp = [&](pid_t pid) {
        return ordner.pfad() / (".d.qvcad~lock~." + std::to_string(pid) + ".0a1b2c3d~tmp~");
    };
    const auto sicherung = ordner.pfad() / (".d.qvcad." + std::to_string(tot) + ".abcdefghij.tmp");
    for (const auto& p : {tmp(tot), tmp(getpid()), sicherung})
        schreibeDatei(p, "{}");
    ASSERT_TRUE(starteProzess({"wand-anlegen", doc, "--von", "0,0", "--bis", "1000,0"}).ok());
    EXPECT_EQ(reste(ordner.pfad()), std::vector<std::string>{tmp(getpid()).filename().string()});
}

} // namespace kelvo::cli::test

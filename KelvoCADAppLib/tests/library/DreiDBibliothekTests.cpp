// The user component library from the application: the insertion point, saving in the background
// with one message, and the 3D models of entries (first by name wins, nothing read from outside the
// payload folder).
#include "KelvoCADAppLib/library/BibliotheksGeometrien.hpp"
#include "KelvoCADAppLib/library/CADModellMitte.hpp"
#include "KelvoCADAppLib/state/BibliotheksZugriff.hpp"
#include "KelvoCADAppLib/state/CADBibliotheksSpeicher.hpp"
#include "KelvoCADAppLib/tests/support/KatalogTestHilfen.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoUI/localisation/L10n.hpp"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace kelvo;
using namespace kelvo::cad;
namespace fs = std::filesystem;
namespace BG = kelvo::app::BibliotheksGeometrien;

namespace {

// A library folder of its own for one test, set as the process's override and removed afterwards.
class Ordner {
public:
    // Members are initialised before the constructor body runs, so the path is complete when it
    // becomes the override. It is built from the temporary folder, which must therefore stay
    // declared first.
    Ordner() { kelvo::app::BibliotheksZugriff::basisUebersteuerungSetzen(pfad); }
    // The destructor body runs before the members are destroyed, so the override is gone before
    // the temporary folder is.
    ~Ordner() { kelvo::app::BibliotheksZugriff::basisUebersteuerungSetzen(std::nullopt); }
    kelvo::testwerkzeuge::TempOrdner ordner{"kelvo-bibliothek"};
    // Made by the library on first use.
    fs::path pfad = ordner / "bibliothek";
};

void schreibe(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    // The temporary stream closes at the end of the statement, so the text is written out before a
    // test reads the file. Binary mode keeps the byte count equal to the string's length.
    std::ofstream(p, std::ios::binary) << text;
}

// The two models differ in their vertex count, 3 against 4, which tells a test which file was
// loaded.
const std::string einDreieck = "v 0 0 0\nv 1000 0 0\nv 0 1000 0\nf 1 2 3\n";
const std::string zweiDreiecke = einDreieck + "v 0 0 1000\nf 1 2 4\n";

assets::CADBibliothekEintrag eintrag(std::string name, std::string symbolId,
                                     std::optional<std::string> modell) {
    return assets::CADBibliothekEintrag(UUID::generate(), std::move(name), std::move(symbolId), 0, 1,
                                        std::move(modell), std::nullopt, {}, "", std::nullopt);
}

// Waits (event loop running) for the one message of a save.
std::vector<std::optional<std::string>>
meldungenAbwarten(const std::function<void(app::CADBibliotheksSpeicher::Meldung)>& start) {
    // The callback shares ownership of the list, so a message that comes after this function has
    // returned still finds valid storage.
    auto meldungen = std::make_shared<std::vector<std::optional<std::string>>>();
    start([meldungen](std::optional<std::string> t) { meldungen->push_back(std::move(t)); });
    // EXPECT rather than ASSERT, because gtest's ASSERT needs a function returning void. After a
    // timeout the list comes back empty, and the callers' check for exactly one message stops the
    // test.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !meldungen->empty(); }, 60000));
    // A second message would come from the same save.
    EXPECT_TRUE(app::katalogtest::speichernAbwarten());
    return *meldungen;
}

} // namespace

TEST(DreiDBibliothek, InsertionPointIncludesTheOrigin) {
    CADDocument d = CADWerkzeugController::standardDokument();
    EXPECT_EQ(app::CADModellMitte::berechnen(d), (CADPoint{0, 0}));
    Wand w(UUID(), d.geschosse.front().id, d.ebenen.front().id, {1000, 1000}, {3000, 1000}, 200, 2800,
           WandAusrichtung::mittig, "", "vollwand");
    d.waende.push_back(w);
    // The box from the origin to the wall's axis is 3000 by 1000, with its middle at (1500, 500).
    // Without the origin the result would be (2000, 1000); counting half the wall's thickness of
    // 200 would give y 550.
    EXPECT_EQ(app::CADModellMitte::berechnen(d), (CADPoint{1500, 500}));
}

TEST(DreiDBibliothek, SaveReportsOnceOnTheMainThread) {
    Ordner o;
    // The id doubles as the name: both the message and the stored entry are expected to carry it.
    CADSymbol s({}, "gibt.es.nicht", {}, {}, {}, 30, 1, std::nullopt, std::nullopt, std::nullopt);
    const auto meldungen =
        meldungenAbwarten([&](auto m) { app::CADBibliotheksSpeicher::speichere(s, std::move(m)); });
    ASSERT_EQ(meldungen.size(), 1u);
    ASSERT_TRUE(meldungen[0]);
    EXPECT_EQ(*meldungen[0], ui::L10n::string("cad.bibliothek.gespeichert", std::string("gibt.es.nicht")));
    // The library is opened afresh, so the check covers what was stored and not only what was
    // reported.
    const auto b = app::BibliotheksZugriff::oeffnen();
    ASSERT_TRUE(b);
    const auto eintraege = b->eintraegeSynchron();
    ASSERT_EQ(eintraege.size(), 1u);
    EXPECT_EQ(eintraege[0].name, "gibt.es.nicht");
    EXPECT_EQ(eintraege[0].drehungGrad, 30);

    CADKoerper k(UUID::generate(), UUID::generate(), UUID::generate(), "Säule", CADKoerper::Art::zylinder,
                 CADPoint3D{}, 0, std::nullopt, std::nullopt, 2500, std::nullopt, std::nullopt, std::nullopt,
                 std::nullopt);
    const auto zweite =
        meldungenAbwarten([&](auto m) { app::CADBibliotheksSpeicher::speichereKoerper(k, std::move(m)); });
    ASSERT_EQ(zweite.size(), 1u);
    bool gefunden = false;
    // The symbol saved above is still in the library, so the body is looked up by name instead of
    // by position.
    for (const auto& e : app::BibliotheksZugriff::oeffnen()->eintraegeSynchron())
        if (e.name == "Säule") {
            gefunden = true;
            EXPECT_EQ(e.symbolId, "koerper.zylinder");
            EXPECT_EQ(e.skalierung, 1);
        }
    EXPECT_TRUE(gefunden);
}

TEST(DreiDBibliothek, WithoutALibraryTheErrorComesAtOnce) {
    Ordner o;
    // A file where the folder should be: the library cannot be opened.
    schreibe(o.pfad / "datei", "x");
    // This path runs through a regular file, so no directory can be created there. The destructor
    // of the folder object clears this second override too.
    app::BibliotheksZugriff::basisUebersteuerungSetzen(o.pfad / "datei" / "bibliothek");
    EXPECT_FALSE(app::BibliotheksZugriff::oeffnen());
    int anzahl = 0;
    std::optional<std::string> text;
    // Capturing locals by reference is enough here: the message is expected before the call
    // returns, and the wait further down ends before the locals do.
    app::CADBibliotheksSpeicher::speichere(
        CADSymbol({}, {}, {}, {}, {}, 0, 1, std::nullopt, std::nullopt, std::nullopt),
        [&](std::optional<std::string> t) {
            ++anzahl;
            text = std::move(t);
        });
    // Checked without running the event loop, so a message that was merely queued would fail here.
    EXPECT_EQ(anzahl, 1);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, ui::L10n::string("cad.bibliothek.fehler"));
    // Lets any background work finish, so a second message would show up in the count below.
    ASSERT_TRUE(app::katalogtest::speichernAbwarten());
    EXPECT_EQ(anzahl, 1);
    EXPECT_TRUE(BG::laden(CADWerkzeugController::standardDokument()).empty());
}

TEST(DreiDBibliothek, FirstEntryByNameWithALoadableModelWins) {
    Ordner o;
    auto b = *app::BibliotheksZugriff::oeffnen();
    const fs::path ablage = b.ablageOrdner();
    schreibe(ablage / "b.obj", zweiDreiecke);
    schreibe(ablage / "a.obj", einDreieck);
    schreibe(ablage / "kaputt.obj", "kein modell");
    // Saved with Beta before Alpha, so that the order of saving cannot pass for the order by name.
    b.speichern(eintrag("Beta", "stuhl", "b.obj"));
    b.speichern(eintrag("Alpha", "stuhl", "a.obj"));
    // Aaa sorts first but its file does not parse; it must drop out without stopping the others,
    // and its symbol id gets no key at all.
    b.speichern(eintrag("Aaa", "tisch", "kaputt.obj"));
    b.speichern(eintrag("Ohne", "lampe", std::nullopt));
    const auto karte = BG::laden(b);
    ASSERT_EQ(karte.size(), 1u);
    ASSERT_TRUE(karte.contains("stuhl"));
    // Three vertices mean a.obj from Alpha; b.obj would give four.
    EXPECT_EQ(karte.at("stuhl")->ecken.size(), 3u);

    // The document decides whether anything is read at all.
    CADDocument d = CADWerkzeugController::standardDokument();
    EXPECT_TRUE(BG::laden(d).empty());
    // One symbol is enough to load the whole map: its id is not the chair's, yet the chair's model
    // is returned.
    d.symbole.push_back(CADSymbol({}, {}, {}, {}, {}, 0, 1, std::nullopt, std::nullopt, std::nullopt));
    EXPECT_EQ(BG::laden(d).size(), 1u);
}

// The library is opened, and so made, before the document is asked for symbols.
TEST(DreiDBibliothek, ADocumentWithoutSymbolsStillOpensTheLibrary) {
    Ordner o;
    EXPECT_TRUE(BG::laden(CADWerkzeugController::standardDokument()).empty());
    EXPECT_TRUE(fs::exists(o.pfad / "KelvoAssetKit.sqlite"));
}

TEST(DreiDBibliothek, AModelChangedInPlaceIsReadAgain) {
    Ordner o;
    auto b = *app::BibliotheksZugriff::oeffnen();
    const fs::path datei = b.ablageOrdner() / "m.obj";
    schreibe(datei, einDreieck);
    b.speichern(eintrag("M", "stuhl", "m.obj"));
    const auto zeit = fs::last_write_time(datei);
    // This first load gives any cache the chance to keep the old model, which the second load must
    // then not return.
    ASSERT_EQ(BG::laden(b).at("stuhl")->ecken.at(1).x, 1000.0f);
    // Same size and, set back, the same modification time: only the content differs.
    const std::string anders = "v 0 0 0\nv 9000 0 0\nv 0 1000 0\nf 1 2 3\n";
    ASSERT_EQ(anders.size(), einDreieck.size());
    schreibe(datei, anders);
    // Must follow the write, which sets a new modification time.
    fs::last_write_time(datei, zeit);
    EXPECT_EQ(BG::laden(b).at("stuhl")->ecken.at(1).x, 9000.0f);
    // The entry still names the file, but a model loaded earlier must not stand in for one that is
    // gone.
    fs::remove(datei);
    EXPECT_TRUE(BG::laden(b).empty());
}

TEST(DreiDBibliothek, ModelsOnlyFromPlainFilesInsideThePayloadFolder) {
    Ordner o;
    auto b = *app::BibliotheksZugriff::oeffnen();
    const fs::path ablage = b.ablageOrdner();
    schreibe(ablage / "gut.obj", einDreieck);
    schreibe(o.pfad / "x.obj", einDreieck);
    // The target is a valid model, so this link can only be refused for leading outside the
    // folder; the next link stays inside and is allowed.
    fs::create_symlink(o.pfad / "x.obj", ablage / "link.obj");
    fs::create_symlink(ablage / "gut.obj", ablage / "innen.obj");
    // A directory with the right extension, followed by a valid model under the wrong one: neither
    // the name nor the content alone is enough.
    fs::create_directories(ablage / "ordner.obj");
    schreibe(ablage / "text.txt", einDreieck);
    struct Fall {
        std::string referenz;
        bool erlaubt;
    };
    for (const auto& f : std::vector<Fall>{{"gut.obj", true},
                                           {"innen.obj", true},
                                           {"../x.obj", false},
                                           {(o.pfad / "x.obj").string(), false},
                                           {"link.obj", false},
                                           {"ordner.obj", false},
                                           {"text.txt", false},
                                           {"fehlt.obj", false}})
        EXPECT_EQ(BG::modellDatei(b, eintrag("E", "s", f.referenz)).has_value(), f.erlaubt) << f.referenz;
}

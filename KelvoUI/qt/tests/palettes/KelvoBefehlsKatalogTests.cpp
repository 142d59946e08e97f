// The command catalogue, its folded and ranked search, the panel and menu command builders, the
// palette model and the palette control (focus hand-back, the run after closing). Folding is checked
// against Python's own Unicode tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <type_traits>
#include <unistd.h>

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "KelvoUI/localisation/AppLanguage.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/controls/PanelLayoutStore.hpp"
#include "KelvoUI/qt/keymaps/Keymap.hpp"
#include "KelvoUI/qt/palettes/KelvoBefehlError.hpp"
#include "KelvoUI/qt/palettes/KelvoBefehlsKatalog.hpp"
#include "KelvoUI/qt/palettes/KelvoBefehlsPaletteModell.hpp"
#include "KelvoUI/qt/palettes/KelvoBefehlsPaletteSteuerung.hpp"
#include "KelvoUI/qt/panels/KelvoPanelDetachState.hpp"
#include "KelvoUI/qt/panels/KelvoPanelState.hpp"
#include "KelvoUI/qt/shell/WorkspaceManager.hpp"
#include "KelvoUI/qt/tests/CADPanelBelegung.hpp"
#include "KelvoUI/qt/tests/panels/PanelsTestSupport.hpp"
#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestTools.hpp"

namespace kelvo_befehls_katalog_tests {

using namespace kelvo::ui;
using Ids = std::vector<std::string>;

// A catalogue is built from its list of commands; there is no catalogue of nothing given.
static_assert(!std::is_default_constructible_v<KelvoBefehlsKatalog>);

namespace {

struct Zaehler {
    std::map<std::string, int> laeufe;
};

KelvoBefehl befehl(const std::string& id, const std::string& titel, std::string stichwoerter = "",
                   std::function<bool()> verfuegbar = {}, Zaehler* zaehler = nullptr) {
    return KelvoBefehl(id, std::nullopt, titel, std::nullopt, KelvoBefehlKategorie::werkzeug,
                       std::move(stichwoerter), std::move(verfuegbar), [zaehler, id] {
                           if (zaehler) ++zaehler->laeufe[id];
                       });
}

Ids ids(const std::vector<KelvoBefehl>& befehle) {
    Ids ergebnis;
    for (const auto& b : befehle)
        ergebnis.push_back(b.id);
    return ergebnis;
}

const auto nie = [] { return false; };

} // namespace

TEST(KelvoBefehlsKatalog, RanksPrefixThenSubstringThenScatteredThenKeywordAndUnavailableLast) {
    // Catalogue order is the reverse of the expected ranking, so only the classes can sort them.
    const KelvoBefehlsKatalog katalog({
        befehl("stichwort", "Ebene", "weg, rotation"),
        befehl("verstreut", "Raster ohne Titel"),
        befehl("enthaelt", "Objekt rotieren"),
        befehl("praefixWeg", "Rotieren", "", nie),
        befehl("praefix", "Rotation"),
        befehl("nichts", "Linie"),
    });
    EXPECT_EQ(ids(katalog.suche("rot")),
              (Ids{"praefix", "enthaelt", "verstreut", "stichwort", "praefixWeg"}));
    // An empty or blank query lists every command, unavailable ones after the rest, in catalogue order.
    const Ids alle{"stichwort", "verstreut", "enthaelt", "praefix", "nichts", "praefixWeg"};
    EXPECT_EQ(ids(katalog.suche("")), alle);
    EXPECT_EQ(ids(katalog.suche(" \t ")), alle);
    EXPECT_TRUE(katalog.suche("rotationxyzabcdefg").empty());
    // Ties keep catalogue order.
    const KelvoBefehlsKatalog gleich({befehl("b", "Drehen"), befehl("a", "Drehen")});
    EXPECT_EQ(ids(gleich.suche("dre")), (Ids{"b", "a"}));
}

TEST(KelvoBefehlsKatalog, FoldsCaseAccentsAndWhiteSpaceOnBothSides) {
    const KelvoBefehlsKatalog katalog({
        befehl("aepfel", "Äpfel essen"),
        befehl("masse", "Maße prüfen"),
        befehl("cafe", "cafe"),
        befehl("stichwort", "X", "a,,  ,Größe,"),
    });
    struct Fall {
        const char* anfrage;
        Ids erwartet;
    };
    const Fall faelle[] = {
        // Scattered letters: all three hold a…e, in catalogue order.
        {"a e", {"aepfel", "masse", "cafe"}},
        {"ae", {"aepfel", "masse", "cafe"}},
        {"masse", {"masse"}},
        {"MASSEPRUFEN", {"masse"}},
        {"CAFÉ", {"cafe"}},
        {"grosse", {"stichwort"}},
        // Decomposed input (a + combining diaeresis) finds the composed title.
        {"A\xCC\x88pf", {"aepfel", "masse"}},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(ids(katalog.suche(f.anfrage)), f.erwartet) << f.anfrage;
}

TEST(KelvoBefehlsKatalog, SubsequenceWalksGraphemeClusters) {
    EXPECT_TRUE(KelvoBefehlsKatalog::passt("", ""));
    EXPECT_TRUE(KelvoBefehlsKatalog::passt("", "abc"));
    EXPECT_TRUE(KelvoBefehlsKatalog::passt("ac", "abc"));
    EXPECT_FALSE(KelvoBefehlsKatalog::passt("ca", "abc"));
    EXPECT_FALSE(KelvoBefehlsKatalog::passt("abcd", "abc"));
    // "e" is no character of "é" written as e + combining accent: one cluster, not two.
    EXPECT_FALSE(KelvoBefehlsKatalog::passt("e", "e\xCC\x81"));
    // A flag is one cluster of two code points; half of it matches nothing.
    EXPECT_FALSE(KelvoBefehlsKatalog::passt("\xF0\x9F\x87\xA9", "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA"));
    EXPECT_TRUE(
        KelvoBefehlsKatalog::passt("\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA", "x\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA"));
}

TEST(KelvoBefehlsKatalog, FoldingAgreesWithPythonsUnicodeTables) {
    if (!kelvo::testwerkzeuge::programmVorhanden("/usr/bin/python3")) KELVO_WERKZEUG_FEHLT("python3 fehlt");
    const std::vector<std::string> texte{"Maße",           "Äpfel  Essen", "İstanbul", "ﬁle",
                                         "Straße\u00A0Nr", "Ǆemal",        "ΣΊΣΥΦΟΣ",  "한국어",
                                         "Crème brûlée",   "Ångström"};
    std::string skript =
        "import unicodedata as u,sys\n"
        "def f(s):\n"
        " d=u.normalize('NFD',u.normalize('NFD',s).casefold())\n"
        " return u.normalize('NFC',''.join(c for c in d if u.category(c)!='Mn' and not c.isspace()))\n"
        "for l in sys.stdin.read().split('\\n'):\n"
        " print(f(l))\n";
    std::string eingabe;
    for (const auto& t : texte)
        eingabe += (eingabe.empty() ? "" : "\n") + t;
    const kelvo::testwerkzeuge::TempOrdner pfad("kelvo-falten");
    {
        std::ofstream(pfad / "f.py") << skript;
        std::ofstream(pfad / "in.txt") << eingabe;
    }
    const std::string ausgabe = kelvo::testwerkzeuge::befehlsAusgabe(
        "PYTHONIOENCODING=utf-8 /usr/bin/python3 '" + (pfad / "f.py").string() + "' < '" +
        (pfad / "in.txt").string() + "'");
    std::string erwartet;
    for (const auto& t : texte)
        erwartet += KelvoBefehlsKatalog::normalisiere(t) + "\n";
    EXPECT_EQ(ausgabe, erwartet);
}

TEST(KelvoBefehlsKatalog, LooksUpAndRunsByIdOnlyWhatIsAvailable) {
    Zaehler z;
    const KelvoBefehlsKatalog katalog({
        befehl("a", "Erster", "", {}, &z),
        befehl("weg", "Gesperrt", "", nie, &z),
        befehl("a", "Zweiter", "", {}, &z),
    });
    EXPECT_EQ(katalog.befehl("a")->titel(), "Erster");
    EXPECT_EQ(katalog.befehl("A"), nullptr);
    EXPECT_FALSE(katalog.ausfuehren("unbekannt"));
    EXPECT_FALSE(katalog.ausfuehren("weg"));
    EXPECT_TRUE(katalog.ausfuehren("a"));
    EXPECT_EQ(z.laeufe, (std::map<std::string, int>{{"a", 1}}));
    EXPECT_EQ(katalog.anzahl(KelvoBefehlKategorie::werkzeug), 3);
    for (const auto k : KelvoBefehlKategorien::alle)
        EXPECT_EQ(KelvoBefehlsKatalog(std::vector<KelvoBefehl>{}).anzahl(k), 0);
    EXPECT_EQ(KelvoBefehlKategorien::titelSchluessel(KelvoBefehlKategorie::panel), "palette.category.panel");
    EXPECT_EQ(KelvoBefehlKategorien::ausRawValue("werkzeug"), KelvoBefehlKategorie::werkzeug);
    EXPECT_EQ(KelvoBefehlKategorien::ausRawValue("Menue"), std::nullopt);
    EXPECT_THROW(
        KelvoBefehl("x", std::nullopt, std::nullopt, std::nullopt, KelvoBefehlKategorie::menue, "", {}, {}),
        KelvoBefehlError);
}

namespace {

// An actions object as a host declares it: two plain slots, a published one, one with parameters, a
// stray underscore member and a member that is no action.
struct Aktionen : KelvoAktionsObjekt {
    std::function<void()> speichern;
    std::function<void()> drucken;
    std::vector<KelvoAktionsSlot> aktionsSlots() const override {
        return {{"speichern"},
                {"drucken"},
                {"_exportieren", true, true},
                {"oeffnen", true, false, true},
                {"_intern"},
                {""},
                {"zoom", false},
                {"_zahl", false, true}};
    }
};

} // namespace

TEST(KelvoBefehlsKatalog, MenuCommandsFollowTheirSlotsAndUncoveredSlotsAreListed) {
    auto aktionen = std::make_shared<Aktionen>();
    const std::vector<KelvoMenuebefehl<Aktionen>> tabelle{
        {"speichern", "menu.save", "Ctrl+S", &Aktionen::speichern},
        {"drucken", "menu.print", std::nullopt, &Aktionen::drucken},
    };
    // A row is made from its four values; none has a default (a row always names its slot).
    EXPECT_FALSE(std::is_default_constructible_v<KelvoMenuebefehl<Aktionen>>);
    EXPECT_FALSE((std::is_constructible_v<KelvoMenuebefehl<Aktionen>, std::string, std::string,
                                          std::optional<std::string>>));
    const KelvoBefehlsKatalog katalog(KelvoBefehlsKatalog::menueBefehle(tabelle, aktionen));
    ASSERT_EQ(ids(katalog.befehle()), (Ids{"menue.speichern", "menue.drucken"}));
    EXPECT_EQ(katalog.befehle()[0].kuerzel, "Ctrl+S");
    EXPECT_EQ(katalog.anzahl(KelvoBefehlKategorie::menue), 2);

    int gespeichert = 0;
    aktionen->speichern = [&] { ++gespeichert; };
    // An empty slot is listed, ranks as unavailable, and runs nothing.
    EXPECT_EQ(ids(katalog.suche("")), (Ids{"menue.speichern", "menue.drucken"}));
    EXPECT_FALSE(katalog.ausfuehren("menue.drucken"));
    EXPECT_TRUE(katalog.ausfuehren("menue.speichern"));
    EXPECT_EQ(gespeichert, 1);
    // Slots are read when run: an action installed later is seen without rebuilding.
    int gedruckt = 0;
    aktionen->drucken = [&] { ++gedruckt; };
    EXPECT_TRUE(katalog.ausfuehren("menue.drucken"));
    EXPECT_EQ(gedruckt, 1);

    using Namen = std::set<std::string>;
    EXPECT_EQ(KelvoBefehlsKatalog::menueaktionsnamen(*aktionen),
              (Namen{"speichern", "drucken", "exportieren", "oeffnen"}));
    EXPECT_EQ(KelvoBefehlsKatalog::ungedeckteMenueaktionen(*aktionen, {"speichern", "drucken"}, {"oeffnen"}),
              (Namen{"exportieren"}));
}

namespace {

class PanelBefehleTest : public test::DefaultsTest {
protected:
    void SetUp() override {
        DefaultsTest::SetUp();
        L10n::setOverrideLanguage(AppLanguage::en);
        layout_ = std::make_unique<PanelLayoutStore>(defaults(), "Kelvo");
        dock_ = std::make_unique<KelvoPanelDetachState>(defaults());
        state_ = std::make_unique<KelvoPanelState>(defaults(), layout_.get());
        state_->configure("KelvoCAD");
        dock_->configure("KelvoCAD");
    }
    void TearDown() override {
        state_.reset();
        dock_.reset();
        layout_.reset();
        L10n::setOverrideLanguage(AppLanguage::system);
        DefaultsTest::TearDown();
    }
    std::unique_ptr<PanelLayoutStore> layout_;
    std::unique_ptr<KelvoPanelDetachState> dock_;
    std::unique_ptr<KelvoPanelState> state_;
};

} // namespace

TEST_F(PanelBefehleTest, PanelCommandsToggleAndStoreTheFlagsAndFollowTheStateWhenAsked) {
    const KelvoBefehlsKatalog katalog(KelvoBefehlsKatalog::panelBefehle(*state_, nullptr));
    EXPECT_EQ(ids(katalog.befehle()), (Ids{"panel.sidebar", "panel.inspector", "panel.measurementPalette",
                                           "panel.toolPalette", "panel.workspaceReset"}));
    for (const auto& b : katalog.befehle()) {
        EXPECT_EQ(b.kuerzel, std::nullopt) << b.id;
        EXPECT_EQ(b.kategorie, KelvoBefehlKategorie::panel);
    }
    EXPECT_EQ(katalog.befehl("panel.sidebar")->titel(), L10n::resolve("shell.panel.sidebar"));

    EXPECT_TRUE(katalog.ausfuehren("panel.sidebar"));
    EXPECT_FALSE(state_->isSidebarVisible());
    EXPECT_EQ(defaults().object("kelvo.KelvoCAD.panel.sidebar")->boolValue(), std::optional(false));
    EXPECT_TRUE(katalog.ausfuehren("panel.inspector"));
    EXPECT_FALSE(state_->isInspectorVisible());

    // Availability is asked of the state as it is now, not as it was when the list was built.
    EXPECT_FALSE(katalog.ausfuehren("panel.toolPalette"));
    state_->setHatToolPalette(true);
    EXPECT_TRUE(katalog.ausfuehren("panel.toolPalette"));
    EXPECT_FALSE(state_->isToolPaletteVisible());
    EXPECT_FALSE(katalog.ausfuehren("panel.measurementPalette"));

    // The reset becomes available once a workspace manager runs.
    EXPECT_FALSE(katalog.befehl("panel.workspaceReset")->verfuegbar());
    {
        WorkspaceManager manager("KelvoCAD", defaults(), {}, layout_.get(), test::cadBelegung(), dock_.get());
        EXPECT_TRUE(katalog.ausfuehren("panel.workspaceReset"));
        EXPECT_TRUE(state_->isSidebarVisible()) << "Essentials shows the sidebar again";
    }
    EXPECT_FALSE(katalog.ausfuehren("panel.workspaceReset"));
}

TEST_F(PanelBefehleTest, PanelShortcutTextsComeFromTheGivenKeymapOnly) {
    Keymap keymap = Keymap::kelvoDefault("KelvoCAD");
    keymap.bindings.erase("view.toggleInspector");
    keymap.bindings.insert_or_assign("view.toggleSidebar",
                                     KeyboardShortcut("s", {ModifierFlags::command | ModifierFlags::shift}));
    const auto befehle = KelvoBefehlsKatalog::panelBefehle(*state_, &keymap);
    EXPECT_EQ(befehle[0].kuerzel, "Ctrl+Shift+S");
    EXPECT_EQ(befehle[1].kuerzel, std::nullopt) << "unbound: no fallback to the default";
    EXPECT_EQ(befehle[3].kuerzel, "Ctrl+Alt+4");
    EXPECT_EQ(befehle[4].kuerzel, std::nullopt);
    Keymap leer{"", "", {}};
    EXPECT_EQ(KelvoBefehlsKatalog::panelBefehle(*state_, &leer)[0].kuerzel, std::nullopt);
}

TEST(KelvoBefehlsPaletteModell, SelectionClampsAndTheQueryResetsIt) {
    Zaehler z;
    bool zweiterDa = true;
    KelvoBefehlsPaletteModell modell(KelvoBefehlsKatalog({
        befehl("weg", "Aus", "", nie, &z),
        befehl("eins", "Linie", "", {}, &z),
        befehl(
            "zwei", "Linienzug", "", [&] { return zweiterDa; }, &z),
    }));
    EXPECT_EQ(ids(modell.treffer()), (Ids{"eins", "zwei", "weg"}));
    EXPECT_EQ(modell.auswahl(), 0);
    modell.aufwaerts();
    EXPECT_EQ(modell.auswahl(), 0);
    modell.abwaerts();
    modell.abwaerts();
    modell.abwaerts();
    EXPECT_EQ(modell.auswahl(), 2) << "down on the last row stays";
    EXPECT_FALSE(modell.ausfuehrenAuswahl()) << "the unavailable row runs nothing";

    modell.setAnfrage("lin");
    EXPECT_EQ(ids(modell.treffer()), (Ids{"eins", "zwei"}));
    EXPECT_EQ(modell.auswahl(), 0);
    modell.abwaerts();
    modell.setAnfrage("lin");
    EXPECT_EQ(modell.auswahl(), 1) << "the same query keeps the selection";
    // Became unavailable after the search: still listed, not run.
    zweiterDa = false;
    EXPECT_FALSE(modell.ausfuehrenAuswahl());
    zweiterDa = true;
    EXPECT_TRUE(modell.ausfuehrenAuswahl());
    EXPECT_EQ(z.laeufe, (std::map<std::string, int>{{"zwei", 1}}));

    modell.setAnfrage("qqq");
    EXPECT_TRUE(modell.treffer().empty());
    modell.abwaerts();
    EXPECT_EQ(modell.auswahl(), 0);
    EXPECT_EQ(modell.auswahlBefehl(), nullptr);
    EXPECT_FALSE(modell.ausfuehrenAuswahl());
    modell.setAuswahl(7);
    EXPECT_EQ(modell.auswahlBefehl(), nullptr);
    EXPECT_FALSE(modell.ausfuehren("weg"));
    EXPECT_TRUE(modell.ausfuehren("eins"));
}

namespace {

struct ZweiFenster {
    QWidget a, b;
    QLineEdit* feldA = new QLineEdit(&a);
    QLineEdit* zweitesA = new QLineEdit(&a);
    ZweiFenster() {
        auto* l = new QVBoxLayout(&a);
        l->addWidget(feldA);
        l->addWidget(zweitesA);
        a.show();
        b.show();
        // Both settled first, so a late activation of the last one shown cannot win.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&a));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&b));
    }
    void aktiviere(QWidget& w) {
        w.activateWindow();
        QApplication::setActiveWindow(&w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    }
};

} // namespace

TEST(KelvoBefehlsPaletteSteuerung, TogglingRemembersTheFocusAndGivesItBack) {
    KelvoBefehlsPaletteSteuerung steuerung;
    ZweiFenster f;
    f.aktiviere(f.a);
    f.zweitesA->setFocus();
    steuerung.umschalten();
    EXPECT_TRUE(steuerung.zeigtIn(&f.a));
    EXPECT_FALSE(steuerung.zeigtIn(&f.b));
    EXPECT_FALSE(steuerung.zeigtIn(nullptr));
    f.feldA->setFocus(); // the palette's own field would take it
    steuerung.umschalten();
    EXPECT_FALSE(steuerung.sichtbar());
    EXPECT_EQ(f.a.focusWidget(), f.zweitesA);
    EXPECT_EQ(steuerung.fenster(), &f.a) << "closing keeps the window";

    // Opening without a remembered widget makes the window itself take the focus on closing.
    KelvoBefehlsPaletteSteuerung frisch;
    frisch.oeffnen(&f.a);
    frisch.schliessen();
    EXPECT_EQ(f.a.focusWidget(), &f.a);
}

TEST(KelvoBefehlsPaletteSteuerung, ARunFollowsTheClosingOnALaterTurn) {
    KelvoBefehlsPaletteSteuerung steuerung;
    auto fenster = std::make_unique<QWidget>();
    steuerung.oeffnen(fenster.get());
    int laeufe = 0;
    bool sichtbarBeimLauf = true;
    const auto lauf =
        KelvoBefehl("x", std::nullopt, "X", std::nullopt, KelvoBefehlKategorie::menue, "", {}, [&] {
            ++laeufe;
            sichtbarBeimLauf = steuerung.sichtbar();
        });
    steuerung.schliesseDannFuehreAus(KelvoBefehl("weg", std::nullopt, "Weg", std::nullopt,
                                                 KelvoBefehlKategorie::menue, "", nie, [&] { ++laeufe; }));
    EXPECT_TRUE(steuerung.sichtbar()) << "an unavailable command leaves the palette open";
    steuerung.schliesseDannFuehreAus(lauf);
    EXPECT_FALSE(steuerung.sichtbar());
    EXPECT_EQ(laeufe, 0) << "not yet run when the call returns";
    QCoreApplication::processEvents();
    EXPECT_EQ(laeufe, 1);
    EXPECT_FALSE(sichtbarBeimLauf);

    // A released window only skips the hand-back; zeigtIn answers false from then on.
    steuerung.oeffnen(fenster.get());
    const QWidget* alt = fenster.get();
    fenster.reset();
    EXPECT_FALSE(steuerung.zeigtIn(alt));
    steuerung.schliessen();
    EXPECT_FALSE(steuerung.sichtbar());
}

} // namespace kelvo_befehls_katalog_tests

// The library section and its entry editor in a library folder of the test's own: the empty and the
// failing library, one-click placing at the model centre, the editor's commit rules, its wall-view
// picture and its save, read back by the section and judged with jq.
#include "KelvoAssetKit/store/CADBibliothek.hpp"
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCADAppLib/inspectors/CommitTextField.hpp"
#include "KelvoCADAppLib/inspectors/MMEingabe.hpp"
#include "KelvoCADAppLib/library/BibliothekSektionView.hpp"
#include "KelvoCADAppLib/library/BibliotheksEintragBearbeitung.hpp"
#include "KelvoCADAppLib/state/BibliotheksZugriff.hpp"
#include "KelvoCADAppLib/tests/support/KatalogTestHilfen.hpp"
#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"
#include "KelvoUI/design/PlattformFarben.hpp"
#include "KelvoUI/localisation/AppLanguage.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/controls/KelvoNumberField.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"
#include "KelvoUI/qt/tests/ThemenBild.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <fstream>

namespace bibliothek_sektion_tests {

using namespace kelvo;
using namespace kelvo::app;
using namespace kelvo::cad;
using assets::CADBibliothekEintrag;
namespace fs = std::filesystem;
namespace DT = kelvo::ui::DesignTokens;

// Builds an entry with a fresh id at each call. The turn of 30 and the scale of 1.5 are carried on
// purpose: the placing test expects exactly these two on the symbols in the document. Keywords,
// references and tile size stay unset, and a test that needs them sets them before it saves.
CADBibliothekEintrag eintragMit(const std::string& name, const std::string& symbolId) {
    return CADBibliothekEintrag(UUID::generate(), name, symbolId, 30, 1.5, std::nullopt, std::nullopt, {}, "",
                                std::nullopt);
}

// Writes into whichever library folder is set at the moment, so a test creates its
// BibliotheksOrdner before calling this. ASSERT_TRUE needs the void return type, and when it fails
// it leaves only this helper, not the calling test.
void speichere(const CADBibliothekEintrag& e) {
    auto b = BibliotheksZugriff::oeffnen();
    ASSERT_TRUE(b);
    b->speichern(e);
}

// A section's rows may come after show() returns, so tests that read entries or rows wait here
// first. The result is false if loads are still open when the wait gives up, hence the ASSERT_TRUE
// around the calls.
bool geladen(const BibliothekSektionView& v) {
    return katalogtest::warteBis([&] { return v.offeneLadungen() == 0; });
}

// Keeps the messages that contain "cad_bibliothek", in their order and with repeats. That covers
// errors as well as placings: "error cad_bibliothek_speichern_fehler" passes the filter just like
// "action cad_bibliothek_gesetzt".
std::vector<std::string> mitGesetzt(const std::vector<std::string>& meldungen) {
    std::vector<std::string> out;
    for (const auto& m : meldungen)
        if (m.find("cad_bibliothek") != std::string::npos) out.push_back(m);
    return out;
}

TEST(BibliothekSektionView, LeereBibliothekZeigtDenLeerText) {
    // Declared before the view, so it is in force when the view opens the library and is destroyed
    // only after the view is gone.
    katalogtest::BibliotheksOrdner ordner;
    CADWerkzeugController controller;
    BibliothekSektionView view(controller);
    view.resize(320, 300);
    view.show();
    ASSERT_TRUE(geladen(view));
    EXPECT_TRUE(view.leerText()->isVisible());
    EXPECT_EQ(view.leerText()->text(), werkzeugText("cad.bibliothek.leer"));
    EXPECT_EQ(view.leerText()->mapTo(&view, QPoint(0, 0)).y(), 0) << "at the top";
    EXPECT_FALSE(view.fehlerText()->isVisible());
    EXPECT_TRUE(view.zeilen().empty());

    // A language change from Settings reaches the texts at once.
    struct Zurueck {
        // Runs on every way out of the test, also when the ASSERT_NE below ends it early;
        // otherwise the language override would stay set for the tests that follow.
        ~Zurueck() { kelvo::ui::L10n::setOverrideLanguage(kelvo::ui::AppLanguage::system); }
    } zurueck;
    kelvo::ui::L10n::setOverrideLanguage(kelvo::ui::AppLanguage::de);
    const QString deutsch = werkzeugText("cad.bibliothek.leer");
    kelvo::ui::L10n::setOverrideLanguage(kelvo::ui::AppLanguage::en);
    // If both languages had the same text, the checks after the event would pass without the view
    // having changed anything.
    ASSERT_NE(werkzeugText("cad.bibliothek.leer"), deutsch);
    // Here the view is told of the change by this event. sendEvent delivers it at once and does
    // not take ownership, so it may live on the stack; processEvents then handles whatever was
    // posted in response.
    QEvent wechsel(QEvent::LanguageChange);
    QCoreApplication::sendEvent(qApp, &wechsel);
    QApplication::processEvents();
    EXPECT_EQ(view.leerText()->text(), werkzeugText("cad.bibliothek.leer"));
    // The error text is hidden at this point but must follow the language as well, since it may be
    // shown later.
    EXPECT_EQ(view.fehlerText()->text(), werkzeugText("cad.bibliothek.fehler"));
    EXPECT_EQ(view.accessibleName(), werkzeugText("cad.katalog.sektion.bibliothek"));
}

TEST(BibliothekSektionView, OhneBibliothekDerFehlerOhneProtokoll) {
    katalogtest::LogMitschnitt log;
    testwerkzeuge::TempOrdner tmp("kelvo-katalog-bib");
    { std::ofstream(tmp / "datei") << "x"; }
    // The base path runs through a regular file, so no folder can exist or be created there and
    // opening the library has to fail.
    BibliotheksZugriff::basisUebersteuerungSetzen(tmp / "datei" / "bibliothek");
    CADWerkzeugController controller;
    BibliothekSektionView view(controller);
    view.show();
    QApplication::processEvents();
    // The override is not bound to any object of this test, so it is taken back by hand, and only
    // after the view has made its attempt.
    BibliotheksZugriff::basisUebersteuerungSetzen(std::nullopt);
    EXPECT_TRUE(view.ladeFehler());
    EXPECT_TRUE(view.fehlerText()->isVisible());
    EXPECT_FALSE(view.leerText()->isVisible());
    // The capture starts before the view exists, so an empty list covers its construction as well
    // as its showing.
    EXPECT_TRUE(log.meldungen().empty());
}

TEST(BibliothekSektionView, KlickSetztInDieModellMitte) {
    katalogtest::BibliotheksOrdner ordner;
    katalogtest::LogMitschnitt log;
    // Saved against the order of the names, so the order checked below cannot simply be the order
    // of saving.
    speichere(eintragMit("Zweisitzer", "sofa"));
    speichere(eintragMit("Arbeitstisch", "desk"));

    CADDocument d = CADWerkzeugController::standardDokument();
    // Wall and room both span 1000 to 3000 on each axis. The placing point expected below is 1500,
    // the middle between 0 and 3000, and not 2000, the middle of the elements' own span.
    Wand w(UUID(), d.geschosse[0].id, d.ebenen[0].id, {1000, 1000}, {3000, 3000}, 200, 2800,
           WandAusrichtung::mittig, "", "vollwand");
    d.waende = {w};
    Raum r({}, d.geschosse[0].id, {}, {{1000, 1000}, {3000, 1000}, {3000, 3000}}, "Raum", {}, 2500, {},
           std::nullopt, std::nullopt, std::nullopt, FlaechenErmittlung::licht, {}, {}, {}, 0, std::nullopt,
           std::nullopt);
    d.raeume = {r};
    CADWerkzeugController controller(d);
    BibliothekSektionView view(controller);
    view.resize(320, 300);
    view.show();
    ASSERT_TRUE(geladen(view));
    ASSERT_EQ(view.eintraege().size(), 2u);
    EXPECT_EQ(view.eintraege()[0].name, "Arbeitstisch") << "by name";
    ASSERT_EQ(view.zeilen().size(), 2u);
    EXPECT_FALSE(view.leerText()->isVisible());

    // A click in the row's empty space, right of the texts, places too.
    QAbstractButton* zeile = view.zeilen()[1];
    // Row 1 is "Zweisitzer", as the list is sorted by name. This click lands 4 pixels from the
    // right edge; the next one gives no position and so hits the row's centre.
    QTest::mouseClick(zeile, Qt::LeftButton, {}, QPoint(zeile->width() - 4, zeile->height() / 2));
    QTest::mouseClick(zeile, Qt::LeftButton);
    QApplication::processEvents();
    const auto& symbole = controller.dokument().symbole;
    ASSERT_EQ(symbole.size(), 2u);
    // Both clicks place the same entry at the same point, so the symbols can be told apart only by
    // their ids.
    EXPECT_NE(symbole[0].id, symbole[1].id);
    for (const auto& s : symbole) {
        EXPECT_EQ(s.symbolId, "sofa");
        EXPECT_EQ(s.einfuegepunkt.x, 1500);
        EXPECT_EQ(s.einfuegepunkt.y, 1500);
        EXPECT_EQ(s.einfuegepunkt.z, 0);
        EXPECT_EQ(s.drehungGrad, 30);
        EXPECT_EQ(s.skalierung, 1.5);
    }
    EXPECT_EQ(mitGesetzt(log.meldungen()),
              (std::vector<std::string>{"action cad_bibliothek_gesetzt", "action cad_bibliothek_gesetzt"}));
    // Two symbols less one undo leaves one; had the two placings been merged into one step, none
    // would remain.
    controller.rueckgaengig();
    EXPECT_EQ(controller.dokument().symbole.size(), 1u) << "one undo step per click";
    EXPECT_FALSE(controller.auswahl().has_value()) << "the selection stays";

    // The edit button opens the editor and places nothing.
    QTest::mouseClick(view.bearbeitenKnoepfe()[0], Qt::LeftButton);
    // The count is still the one left by the undo, so the press on the button did not also count
    // as a click on its row.
    EXPECT_EQ(controller.dokument().symbole.size(), 1u);
    ASSERT_NE(view.bearbeitung(), nullptr);
    EXPECT_EQ(view.bearbeitung()->eintrag().name, "Arbeitstisch");
}

TEST(BibliothekSektionView, OhneGeschossSetztDerKlickNichts) {
    katalogtest::BibliotheksOrdner ordner;
    katalogtest::LogMitschnitt log;
    speichere(eintragMit("Zweisitzer", "sofa"));
    CADDocument d = CADWerkzeugController::standardDokument();
    // Only the storeys are removed. The section still lists its entry, so the click below does hit
    // a row, and what is checked is that it neither adds a symbol nor logs a placing.
    d.geschosse.clear();
    CADWerkzeugController controller(d);
    BibliothekSektionView view(controller);
    view.show();
    ASSERT_TRUE(geladen(view));
    ASSERT_EQ(view.zeilen().size(), 1u);
    QTest::mouseClick(view.zeilen()[0], Qt::LeftButton);
    EXPECT_TRUE(controller.dokument().symbole.empty());
    EXPECT_TRUE(mitGesetzt(log.meldungen()).empty());
}

TEST(BibliotheksEintragBearbeitung, FelderAendernNurDieArbeitskopie) {
    katalogtest::BibliotheksOrdner ordner;
    auto e = eintragMit("Regal", "bookshelf");
    e.stichworte = {"Holz", "Eiche", "Fenster"};
    speichere(e);
    // The callback can stay empty, as this test never saves through the editor.
    BibliotheksEintragBearbeitung editor(e, [] {});
    editor.show();
    EXPECT_EQ(editor.stichworte()->eingabe()->text(), QStringLiteral("Holz, Eiche, Fenster"));
    // Replaces a field's text as a user would: typed keys overwrite the selection and Return
    // commits. An empty text needs the Delete key, because typing no keys would leave the old text
    // in place.
    const auto eingeben = [](QLineEdit* feld, const QString& text) {
        feld->setFocus();
        feld->selectAll();
        if (text.isEmpty())
            QTest::keyClick(feld, Qt::Key_Delete);
        else
            QTest::keyClicks(feld, text);
        QTest::keyClick(feld, Qt::Key_Return);
    };
    struct Fall {
        const char* text;
        std::vector<std::string> stichworte;
    };
    // The text is split at commas, each piece is trimmed and empty pieces are dropped, while
    // repeats stay. "a,a, b" with a no-break space at the end gives a, a, b, so that space is
    // trimmed too; "," gives two empty pieces and hence no keywords. "x" comes before the empty
    // text so that the last case has something to clear.
    for (const Fall& f :
         {Fall{"Holz, , Eiche ,  Fenster", {"Holz", "Eiche", "Fenster"}},
          Fall{"a,a, b\u00a0", {"a", "a", "b"}}, Fall{",", {}}, Fall{"x", {"x"}}, Fall{"", {}}}) {
        eingeben(editor.stichworte()->eingabe(), QString::fromUtf8(f.text));
        EXPECT_EQ(editor.eintrag().stichworte, f.stichworte) << f.text;
    }
    // Unlike keywords, a reference is kept with its outer spaces, yet one made of spaces only
    // counts as no reference.
    eingeben(editor.darstellung3D()->eingabe(), QStringLiteral(" modell.obj "));
    EXPECT_EQ(editor.eintrag().darstellung3DReferenz, " modell.obj ");
    eingeben(editor.darstellung3D()->eingabe(), QStringLiteral("   "));
    EXPECT_FALSE(editor.eintrag().darstellung3DReferenz);
    eingeben(editor.beschreibung()->eingabe(), QStringLiteral("  Eiche massiv"));
    EXPECT_EQ(editor.eintrag().beschreibung, "  Eiche massiv");

    // Tile size: a positive value is kept, 0 or less clears it and the field shows 0.
    auto* kachel = editor.kachel()->feld();
    ASSERT_NE(kachel, nullptr);
    kachel->setFocus();
    QLineEdit* kachelText = kachel->findChild<QLineEdit*>();
    ASSERT_NE(kachelText, nullptr);
    eingeben(kachelText, QStringLiteral("300"));
    EXPECT_EQ(editor.eintrag().materialKachelGroesseMm, 300.0);
    // Typed over the 300 committed just before, so the stored size is really cleared and was not
    // merely never set.
    eingeben(kachelText, QStringLiteral("-5"));
    EXPECT_FALSE(editor.eintrag().materialKachelGroesseMm);
    EXPECT_EQ(editor.kachel()->wert(), 0);

    // Nothing reached the library.
    const auto gespeichert = BibliotheksZugriff::oeffnen()->eintrag(e.id);
    ASSERT_TRUE(gespeichert);
    // e still holds the state that was saved. The editor's entry has since changed in several
    // fields, so equality shows that those commits stayed in the editor.
    EXPECT_EQ(*gespeichert, e);
}

TEST(BibliotheksEintragBearbeitung, WandBildNurWennEsGeladenWerdenKann) {
    katalogtest::BibliotheksOrdner ordner;
    auto e = eintragMit("Regal", "bookshelf");
    speichere(e);
    const fs::path ablage = BibliotheksZugriff::oeffnen()->ablageOrdner();
    // The picture is twice as high as wide. Shown at a height of 120, it must be 120 * 200 / 400 =
    // 60 wide to keep its proportions.
    QImage bild(200, 400, QImage::Format_RGB32);
    bild.fill(Qt::darkGreen);
    ASSERT_TRUE(bild.save(QString::fromStdString((ablage / "ansicht.png").string())));
    { std::ofstream(ablage / "kaputt.png") << "kein Bild"; }

    BibliotheksEintragBearbeitung editor(e, [] {});
    editor.show();
    // The entry has no wall-view reference yet, so there is nothing to show.
    EXPECT_TRUE(editor.bild()->isHidden());
    const auto setze = [&](const QString& text) {
        QLineEdit* feld = editor.wandAnsicht()->eingabe();
        feld->setFocus();
        feld->selectAll();
        QTest::keyClicks(feld, text);
        QTest::keyClick(feld, Qt::Key_Return);
    };
    setze(QStringLiteral("ansicht.png"));
    ASSERT_FALSE(editor.bild()->isHidden());
    ASSERT_FALSE(editor.bild()->pixmap().isNull());
    EXPECT_EQ(editor.bild()->pixmap().height(), 120);
    EXPECT_EQ(editor.bild()->pixmap().width(), 60);
    // Shown, yet hidden from accessibility.
    QAccessibleInterface* spalte = QAccessible::queryAccessibleInterface(editor.bild()->parentWidget());
    ASSERT_NE(spalte, nullptr);
    for (int i = 0; i < spalte->childCount(); ++i)
        EXPECT_NE(spalte->child(i)->object(), editor.bild()) << "the wall-view picture";
    EXPECT_GT(spalte->childCount(), 0);
    // In turn a name with no file, a file that is no image in spite of its ending, and a path
    // leading out of the folder. In each case the picture is just hidden; the editor's failure
    // state is left to saving.
    for (const char* ohne : {"fehlt.png", "kaputt.png", "../ansicht.png"}) {
        setze(QString::fromUtf8(ohne));
        EXPECT_TRUE(editor.bild()->isHidden()) << ohne;
        EXPECT_FALSE(editor.fehlgeschlagen()) << ohne;
    }
}

TEST(BibliotheksEintragBearbeitung, SpeichernSchliesstUndLiestNeu) {
    if (!testwerkzeuge::programmVorhanden("jq")) KELVO_WERKZEUG_FEHLT("jq is missing");
    katalogtest::BibliotheksOrdner ordner;
    katalogtest::LogMitschnitt log;
    auto e = eintragMit("Regal", "bookshelf");
    speichere(e);
    CADWerkzeugController controller;
    BibliothekSektionView view(controller);
    view.show();
    ASSERT_TRUE(geladen(view));
    QTest::mouseClick(view.bearbeitenKnoepfe()[0], Qt::LeftButton);
    ASSERT_NE(view.bearbeitung(), nullptr);
    // Kept so that the refused save can be shown to leave this very sheet open instead of
    // replacing it with a new one.
    QDialog* blatt = view.blatt();
    ASSERT_TRUE(blatt->isVisible());

    // A reference outside the payload folder: the library refuses, the sheet stays with the error.
    auto* editor = view.bearbeitung();
    QLineEdit* modell = editor->darstellung3D()->eingabe();
    modell->setFocus();
    QTest::keyClicks(modell, QStringLiteral("../modell.obj"));
    // No button is pressed in this test: Return in a field of the sheet commits the text and also
    // starts the save.
    QTest::keyClick(modell, Qt::Key_Return);
    ASSERT_TRUE(katalogtest::warteBis([&] { return editor->fehlgeschlagen(); }));
    EXPECT_FALSE(editor->fehlerText()->isHidden());
    EXPECT_EQ(view.blatt(), blatt);
    auto meldungen = mitGesetzt(log.meldungen());
    EXPECT_EQ(meldungen, std::vector<std::string>{"error cad_bibliothek_speichern_fehler"});
    // The library is opened afresh, so this compares what is stored, not what the editor holds.
    EXPECT_EQ(*BibliotheksZugriff::oeffnen()->eintrag(e.id), e);

    // Mended and saved with Return: the sheet closes and the list is read again.
    modell->setFocus();
    // Selecting first makes the new reference replace the refused one. No Return follows: the text
    // is committed when the focus moves on to the keywords, and the Return there saves both fields
    // together.
    modell->selectAll();
    QTest::keyClicks(modell, QStringLiteral("modell.obj"));
    QLineEdit* stichworte = editor->stichworte()->eingabe();
    stichworte->setFocus();
    QTest::keyClicks(stichworte, QStringLiteral("Holz, , Eiche ,  Fenster"));
    QTest::keyClick(stichworte, Qt::Key_Return);
    // The sheet goes away here, so editor, modell and stichworte must not be used below this line.
    // The list is read again after that, which needs a wait of its own.
    ASSERT_TRUE(katalogtest::warteBis([&] { return view.blatt() == nullptr; }));
    ASSERT_TRUE(geladen(view));
    ASSERT_EQ(view.eintraege().size(), 1u);
    EXPECT_EQ(view.eintraege()[0].stichworte, (std::vector<std::string>{"Holz", "Eiche", "Fenster"}));
    EXPECT_EQ(view.eintraege()[0].darstellung3DReferenz, "modell.obj");

    const fs::path datei = BibliotheksZugriff::oeffnen()->ablageOrdner() / (e.id.uuidString() + ".json");
    ASSERT_TRUE(fs::exists(datei)) << datei;
    // Single quotes keep the shell from splitting the path at spaces.
    const std::string pfad = "'" + datei.string() + "'";
    const std::string wieGeschrieben = testwerkzeuge::befehlsAusgabe("jq -c . " + pfad);
    // If jq failed, both outputs could be empty and would compare equal, so an empty one is ruled
    // out first.
    ASSERT_FALSE(wieGeschrieben.empty());
    // Plain jq keeps the keys in the order of the file and -S sorts them, so equal outputs mean
    // that the file was already written in sorted order.
    EXPECT_EQ(wieGeschrieben, testwerkzeuge::befehlsAusgabe("jq -S -c . " + pfad)) << "keys in sorted order";
    EXPECT_EQ(testwerkzeuge::befehlsAusgabe("jq -c .stichworte " + pfad),
              "[\"Holz\",\"Eiche\",\"Fenster\"]\n");
}

TEST(BibliothekSektionViewBild, BeideThemen) {
    const QDir bilder(QStringLiteral(KELVO_BINARY_DIR "/pictures/cad-katalog"));
    katalogtest::BibliotheksOrdner ordner;
    speichere(eintragMit("Zweisitzer", "sofa"));
    speichere(eintragMit("Arbeitstisch", "desk"));
    for (const DT::Theme* thema : {&DT::Themes::light(), &DT::Themes::dark()}) {
        CADWerkzeugController controller;
        BibliothekSektionView view(controller);
        view.resize(300, 200);
        view.show();
        ASSERT_TRUE(geladen(view));
        const QImage bild = kelvo::ui::test::themenBild(view, bilder, QStringLiteral("bibliothek"), *thema);
        // With the picture exactly as large as the view, widget coordinates mapped to the view can
        // be used directly as pixel positions below.
        ASSERT_EQ(bild.size(), QSize(300, 200));
        // Two rows, each with its edit button at the right.
        ASSERT_EQ(view.zeilen().size(), 2u);
        const QRect knopf(view.bearbeitenKnoepfe()[0]->mapTo(&view, QPoint(0, 0)),
                          view.bearbeitenKnoepfe()[0]->size());
        EXPECT_GT(knopf.left(), 200);
        // The button's top left pixel stands for its background; a single pixel of another colour
        // is enough to show that something is drawn on it.
        bool gezeichnet = false;
        for (int y = knopf.top(); y <= knopf.bottom() && !gezeichnet; ++y)
            for (int x = knopf.left(); x <= knopf.right(); ++x)
                if (bild.pixel(x, y) != bild.pixel(knopf.left(), knopf.top())) gezeichnet = true;
        EXPECT_TRUE(gezeichnet) << "the pencil";

        // Below each name its catalogue symbol id, in the tertiary colour (the platform's faintest
        // label), which the theme's secondary text is not.
        kelvo::ui::KelvoThemaText* id = nullptr;
        for (auto* t : view.findChildren<kelvo::ui::KelvoThemaText*>())
            if (t->text() == QStringLiteral("sofa")) id = t;
        ASSERT_NE(id, nullptr);
        const QRect r(id->mapTo(&view, QPoint(0, 0)), id->size());
        // Guards the pixel reads below, which are valid only inside the picture.
        ASSERT_TRUE(bild.rect().contains(r));
        const QColor hinten(bild.pixel(r.topLeft()));
        const QColor tertiaer = kelvo::ui::qColor(kelvo::ui::PlattformFarben::fuer(*thema).tertiaerText);
        const double a = tertiaer.alphaF();
        // Blends one channel of a translucent colour over the background, rounded to the nearest
        // whole number: 0 over 255 at an alpha of 0.25 gives 191.25 and so 191.
        const auto kanal = [a](int v, int h) { return static_cast<int>(std::lround(v * a + h * (1 - a))); };
        const QColor erwartet(kanal(tertiaer.red(), hinten.red()), kanal(tertiaer.green(), hinten.green()),
                              kanal(tertiaer.blue(), hinten.blue()));
        // The distance of two colours is their largest channel difference: (10, 20, 30) and (12,
        // 50, 30) are 30 apart.
        const auto abstand = [](const QColor& p, const QColor& q) {
            return std::max({std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                             std::abs(p.blue() - q.blue())});
        };
        // Smoothed glyph edges lie between background and text colour, so the pixel farthest from
        // the background is the best sample of the text colour itself.
        QColor gemalt = hinten;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (const QColor c(bild.pixel(x, y)); abstand(c, hinten) > abstand(gemalt, hinten))
                    gemalt = c;
        EXPECT_LE(abstand(gemalt, erwartet), 12)
            << gemalt.name().toStdString() << " for " << erwartet.name().toStdString();
        // Together with the limit of 12 above, this tells the two text colours apart: the painted
        // one must be near the tertiary and clearly away from the secondary.
        EXPECT_GT(abstand(gemalt, kelvo::ui::qColor(DT::Color::textSecondary(*thema))), 30);
    }
}

} // namespace bibliothek_sektion_tests

namespace bibliothek_sektion_tests {

TEST(BibliotheksEintragBearbeitungBild, BeideThemen) {
    const QDir bilder(QStringLiteral(KELVO_BINARY_DIR "/pictures/cad-katalog"));
    katalogtest::BibliotheksOrdner ordner;
    auto e = eintragMit("Regal", "bookshelf");
    e.stichworte = {"Holz", "Eiche"};
    // Set before saving and before the editors are built, so each editor finds the reference in
    // its entry and loads the picture without any typing.
    e.wandAnsichtReferenz = "ansicht.png";
    speichere(e);
    QImage ansicht(200, 400, QImage::Format_RGB32);
    // One flat colour stays the same when the picture is scaled, which allows the exact comparison
    // at its centre below.
    ansicht.fill(QColor(40, 120, 60));
    ASSERT_TRUE(ansicht.save(
        QString::fromStdString((BibliotheksZugriff::oeffnen()->ablageOrdner() / "ansicht.png").string())));
    for (const DT::Theme* thema : {&DT::Themes::light(), &DT::Themes::dark()}) {
        BibliotheksEintragBearbeitung editor(e, [] {});
        editor.resize(360, 420);
        const QImage bild =
            kelvo::ui::test::themenBild(editor, bilder, QStringLiteral("bibliothek-eintrag"), *thema);
        ASSERT_EQ(bild.size(), QSize(360, 420));
        // The wall view shows in its own colour, above the apply button.
        ASSERT_TRUE(editor.bild()->isVisible());
        const QPoint mitte = editor.bild()->mapTo(&editor, editor.bild()->rect().center());
        EXPECT_EQ(QColor(bild.pixel(mitte)), QColor(40, 120, 60));
        // y grows downwards, so the greater value means that the button lies below the picture's
        // centre.
        EXPECT_GT(editor.uebernehmenKnopf()->mapTo(&editor, QPoint(0, 0)).y(), mitte.y());
        EXPECT_TRUE(editor.fehlerText()->isHidden());
    }
}

} // namespace bibliothek_sektion_tests

// The storeys panel (active storey, visibility, floor level) and the underlays panel (import of
// pictures and PDF pages, opacity, lock, calibration, delete); the layer row's colour well and name.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"
#include "KelvoCADAppLib/docks/CADEbenenPanel.hpp"
#include "KelvoCADAppLib/docks/CADUnterlagePanel.hpp"
#include "KelvoCADAppLib/docks/EbenenNameFeld.hpp"
#include "KelvoCADAppLib/docks/EbenenStiftZeile.hpp"
#include "KelvoCADAppLib/docks/GeschossManagerView.hpp"
#include "KelvoCADAppLib/tests/support/CADAppStateTestHilfen.hpp"
#include "KelvoCADAppLib/tests/support/SprachWechsel.hpp"
#include "KelvoCADAppLib/tools/CADGlyphKnopf.hpp"
#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"
#include "KelvoUI/localisation/AppLanguage.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/controls/KelvoNumberField.hpp"
#include "KelvoUI/qt/tests/LabelAnzeige.hpp"
#include "KelvoUI/qt/tests/ThemenBild.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestPDF.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTest>

#include <algorithm>
#include <fstream>
#include <string>
#include <type_traits>
#include <vector>

namespace geschoss_unterlage_tests {

using namespace kelvo::app;
using namespace kelvo::cad;
using kelvo::UUID;
using kelvo::app::test::Fenster;

// The panel is made of its controller and app state; a test's file choice goes through a setter.
static_assert(!std::is_constructible_v<CADUnterlagePanel, CADWerkzeugController&, kelvo::app::CADAppState*,
                                       CADUnterlagePanel::DateiWahl>);

// Several rounds, so that events posted while an earlier round is being handled are delivered too.
// The tests call this after changing the document or clicking, before they read a widget.
void guDrehe() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// Types the way a user would: selectAll makes the first key replace the shown text instead of
// adding to it, and Return commits the entry. The event loop then turns, so the caller can check
// document and field straight away.
void guTippe(QLineEdit* feld, const QString& text) {
    feld->setFocus();
    feld->selectAll();
    QTest::keyClicks(feld, text);
    QTest::keyClick(feld, Qt::Key_Return);
    guDrehe();
}

// Adds a storey behind the existing ones and returns its fresh id. Since it goes to the end, the
// storey a new document brings keeps index 0, and the added ones follow from index 1 on.
UUID guGeschoss(CADWerkzeugController& c, const std::string& name, double lage) {
    const UUID id = UUID::generate();
    aendereDokument(c, [&](CADDocument& d) {
        Geschoss g(id, name, lage, 0);
        d.geschosse.bearbeiten().push_back(g);
    });
    return id;
}

// One view is driven through a chain of edits in which each step starts from the value the one
// before left behind, so the steps can't be reordered on their own.
TEST(GeschossManagerView, ActiveStoreyFloorLevelAndVisibility) {
    CADWerkzeugController leer;
    // A new document already holds a storey, so the empty list has to be made by clearing it.
    aendereDokument(leer, [](CADDocument& d) { d.geschosse.bearbeiten().clear(); });
    GeschossManagerView ohne(leer);
    EXPECT_TRUE(ohne.zeilen().empty());

    CADWerkzeugController c;
    const UUID eg = c.dokument().geschosse[0].id;
    // The uneven hundredths are deliberate: a field that wrote back a rounded display would change
    // 2800.27, and the exact comparison further down would notice.
    const UUID og = guGeschoss(c, "OG", 2800.27);
    GeschossManagerView view(c);
    ASSERT_EQ(view.zeilen().size(), 2u);
    // Without an active id the first storey is the active one.
    EXPECT_EQ(view.zeilen()[0].aktivieren->glyph(), kelvo::ui::KelvoGlyph::checkCircle);
    EXPECT_EQ(view.zeilen()[1].aktivieren->glyph(), kelvo::ui::KelvoGlyph::circle);
    // Activating goes through the button, and the result is read from the controller as well as
    // from the glyph, so both directions of the binding are covered.
    view.zeilen()[1].aktivieren->click();
    guDrehe();
    EXPECT_EQ(c.aktivesGeschoss()->id, og);
    EXPECT_EQ(view.zeilen()[1].aktivieren->glyph(), kelvo::ui::KelvoGlyph::checkCircle);

    // This pointer is used through all the level edits and the undo below. The row must therefore
    // keep the same field object while its value changes; a row rebuilt on each change would leave
    // the pointer dangling.
    auto* feld = view.zeilen()[1].hoehe->eingabe();
    // Undo steps are counted relative to this point, because earlier actions may have added some.
    const int schritte = c.anzahlUndoSchritte();
    // Leaving the field as shown keeps the stored value exactly.
    feld->setFocus();
    QTest::keyClick(feld, Qt::Key_Return);
    guDrehe();
    // Compared exactly and not with a tolerance, since the rule is that the stored double isn't
    // touched at all.
    EXPECT_EQ(c.dokument().geschoss(og)->hoehenlage, 2800.27);
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte);
    // A comma is accepted as the decimal separator: "2800,5" is stored as 2800.5 and makes one
    // undo step.
    guTippe(feld, "2800,5");
    EXPECT_EQ(c.dokument().geschoss(og)->hoehenlage, 2800.5);
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 1);
    // The same number written with a point parses to the stored 2800.5, so nothing changes and the
    // count stays at one step past the start.
    guTippe(feld, "2800.5");
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 1);
    // Levels below zero are valid, as a storey can lie under the reference level.
    guTippe(feld, "-2800");
    EXPECT_EQ(c.dokument().geschoss(og)->hoehenlage, -2800);
    // Text that is no number is dropped: the document keeps -2800 and the field gives up the typed
    // letters.
    guTippe(feld, "abc");
    EXPECT_EQ(c.dokument().geschoss(og)->hoehenlage, -2800);
    EXPECT_FALSE(feld->text().contains(QStringLiteral("abc")));
    // Undo takes back the change to -2800, so the level is 2800.5 again and the text starts with
    // "2800". Had "abc" left a step without effect, this undo would have used that one up and the
    // field would still read "-2800".
    c.rueckgaengig();
    guDrehe();
    EXPECT_TRUE(feld->text().startsWith(QStringLiteral("2800")));

    // Hiding a storey is view state kept by the controller, not a document edit, so the undo count
    // must be the same after the click.
    const int vorAuge = c.anzahlUndoSchritte();
    view.zeilen()[0].sichtbar->click();
    guDrehe();
    EXPECT_TRUE(c.ausgeblendeteGeschosse().contains(eg));
    EXPECT_EQ(view.zeilen()[0].sichtbar->glyph(), kelvo::ui::KelvoGlyph::eyeSlash);
    // The button's name tells the action it offers next, so for a hidden storey it offers showing
    // it, together with the storey's name.
    EXPECT_EQ(view.zeilen()[0].sichtbar->accessibleName(),
              werkzeugText("cad.geschoss.einblenden", c.dokument().geschosse[0].name));
    EXPECT_EQ(c.anzahlUndoSchritte(), vorAuge);
}

// The activate button is a plain button: its glyph in the label colour; the eye is tinted secondary.
TEST(GeschossManagerView, ActivateGlyphInTheLabelColourTheEyeInTheSecondary) {
    namespace DT = kelvo::ui::DesignTokens;
    CADWerkzeugController c;
    GeschossManagerView view(c);
    view.resize(260, view.sizeHint().height());
    view.show();
    guDrehe();
    ASSERT_FALSE(view.zeilen().empty());
    const auto theme = kelvo::ui::kelvoTheme(&view);
    // Distance of two colours as their largest difference in one channel: (10, 20, 30) and (12,
    // 50, 28) differ by 2, 30 and 2, which gives 30.
    const auto abstand = [](const QColor& a, const QColor& b) {
        return std::max(
            {std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
    };
    const QColor hinten = kelvo::ui::qColor(theme.backgroundPrimary);
    // Drawn four times over, so the strokes have pixels of their full colour.
    const auto staerkstes = [&](QWidget* knopf) {
        // Without focus: its ring is the accent.
        knopf->clearFocus();
        // The image has four times the button's size in each direction and the matching pixel
        // ratio, so the button still paints in its own units and fills the image.
        QImage bild(knopf->size() * 4, QImage::Format_ARGB32_Premultiplied);
        bild.setDevicePixelRatio(4);
        // Filled with the colour that distances are measured from. Softened edge pixels are
        // mixtures of this colour and the stroke, so the pixel furthest from it is the one with
        // the full stroke colour.
        bild.fill(hinten);
        // DrawWindowBackground is left out on purpose, so the fill above stays as the ground
        // behind the glyph.
        knopf->render(&bild, QPoint(), QRegion(), QWidget::DrawChildren);
        QColor best = hinten;
        // Keeps the pixel furthest from the background. If nothing was painted, the background
        // colour itself comes back.
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x)
                if (const QColor p(bild.pixel(x, y)); abstand(p, hinten) > abstand(best, hinten)) best = p;
        return best;
    };
    const QColor primaer = kelvo::ui::qColor(theme.textPrimary);
    const QColor sekundaer = kelvo::ui::qColor(theme.textSecondary);
    // The checks below allow a distance of 12 each. With the two colours more than 30 apart no
    // pixel can be within 12 of both, as that would need them to be at most 24 apart.
    ASSERT_GT(abstand(primaer, sekundaer), 30);
    // Row 0 belongs to the active storey here, because no storey has been chosen yet.
    const QColor aktiv = staerkstes(view.zeilen()[0].aktivieren);
    EXPECT_LE(abstand(aktiv, primaer), 12) << aktiv.name().toStdString();
    const QColor auge = staerkstes(view.zeilen()[0].sichtbar);
    EXPECT_LE(abstand(auge, sekundaer), 12) << auge.name().toStdString();
}

// A storey's name is shown as typed, also when it looks like markup.
TEST(GeschossManagerView, StoreyNamesAreShownAsWritten) {
    CADWerkzeugController c;
    // Three ways in which rich text would alter a name: tags next to a bare ampersand, a tag
    // around the whole name, and an entity that would be shown as a plain "&".
    const std::vector<std::string> namen = {"<b>x</b> & <br>y", "<u>OG</u>", "Keller <i>&amp;</i> Lager"};
    for (std::size_t i = 0; i < namen.size(); ++i)
        guGeschoss(c, namen[i], 2800.0 * double(i + 1));
    GeschossManagerView view(c);
    // One row more than the names, since the document's own storey takes row 0. For the same
    // reason name i is looked up in row i + 1.
    ASSERT_EQ(view.zeilen().size(), namen.size() + 1);
    for (std::size_t i = 0; i < namen.size(); ++i)
        EXPECT_EQ(kelvo::ui::test::labelZeigt(view.zeilen()[i + 1].name).toStdString(), namen[i]);
    // A rename reaches the row the same way.
    aendereDokument(c, [](CADDocument& d) { d.geschosse.bearbeiten()[0].name = "<h1>EG</h1>"; });
    guDrehe();
    EXPECT_EQ(kelvo::ui::test::labelZeigt(view.zeilen()[0].name).toStdString(), "<h1>EG</h1>");
}

// Shared set-up for the underlay tests: a window with its document, a scratch folder and a file
// choice that needs no dialog. The panels it makes hold callbacks that point back into this
// object, so it must outlive them and must not be moved; the tests declare it before their panels.
struct UnterlageAufbau {
    Fenster fenster;
    kelvo::testwerkzeuge::TempOrdner ordner{"kelvo-unterlage"};
    // What the next file choice returns. It is read when the panel asks, so a test can change it
    // between two calls of dateiOeffnen; empty stands for a cancelled dialog.
    std::optional<std::filesystem::path> gewaehlt;
    struct Import {
        kelvo::interop::Bytes daten;
        double breite, hoehe;
        std::string name;
    };
    // Imports caught in the order they arrive. Filled only by panels made with abfangen set; with
    // other panels the import goes into the document and this list stays empty.
    std::vector<Import> importe;

    // Looked up anew at each call, so it follows the active document.
    CADWerkzeugController& controller() { return *fenster->aktiv()->ablage().controller(); }
    // Written in binary mode, because a text stream may translate line ends on some platforms and
    // so damage pictures and PDFs. The stream is a temporary that closes at the end of its
    // statement, so the file is complete when the path is returned.
    std::filesystem::path datei(const std::string& name, const std::string& inhalt) {
        const auto p = ordner / name;
        std::ofstream(p, std::ios::binary) << inhalt;
        return p;
    }
    // With abfangen true the panel hands its result to the list importe, which lets a test look at
    // the raw bytes and the size. With false it imports for real and a row appears in the panel.
    std::unique_ptr<CADUnterlagePanel> panel(bool abfangen) {
        auto p = std::make_unique<CADUnterlagePanel>(controller(), &*fenster);
        p->setzeDateiWahl([this] { return gewaehlt; });
        if (abfangen)
            p->setzeImportZiel(
                [this](const kelvo::interop::Bytes& d, double b, double h, const std::string& n) {
                    // The callback gets references, so the bytes and the name are copied to stay
                    // valid after it returns.
                    importe.push_back({d, b, h, n});
                });
        return p;
    }
};

TEST(CADUnterlagePanel, PdfPagesAtTwoPixelsPerPointAndPicturesByteForByte) {
    UnterlageAufbau a;
    auto panel = a.panel(true);
    using kelvo::testwerkzeuge::testPDF;

    // The file has two pages but gives one import, the first page: 612 by 792 points become 1224
    // by 1584 pixels. The capital extension checks that the file kind is recognised regardless of
    // case.
    a.gewaehlt = a.datei("Plan.PDF", testPDF({{612, 792}, {300, 300}}));
    panel->dateiOeffnen();
    ASSERT_EQ(a.importe.size(), 1u);
    EXPECT_EQ(a.importe[0].breite, 1224);
    EXPECT_EQ(a.importe[0].hoehe, 1584);
    EXPECT_EQ(a.importe[0].name, "Plan.PDF");
    QImage png;
    ASSERT_TRUE(
        png.loadFromData(a.importe[0].daten.data(), static_cast<int>(a.importe[0].daten.size()), "PNG"));
    EXPECT_EQ(png.size(), QSize(1224, 1584));
    // A point well inside the page where nothing is drawn: the paper stays transparent and isn't
    // filled with white.
    EXPECT_EQ(png.pixelColor(600, 700).alpha(), 0);

    // A page width that doesn't come out in whole pixels: 100.25 points times two is 200.5. The
    // reported width keeps the half, while the picture is rounded up to 201 pixels so that it
    // covers the page.
    a.gewaehlt = a.datei("schmal.pdf", testPDF({{100.25, 50}}));
    panel->dateiOeffnen();
    ASSERT_EQ(a.importe.size(), 2u);
    EXPECT_EQ(a.importe[1].breite, 200.5);
    ASSERT_TRUE(
        png.loadFromData(a.importe[1].daten.data(), static_cast<int>(a.importe[1].daten.size()), "PNG"));
    EXPECT_EQ(png.width(), 201);

    // Pictures aren't encoded again: the bytes that arrive must equal the file's, and the size is
    // the picture's own in pixels, not doubled as for a PDF.
    const auto jpeg = kelvo::app::test::bildBytes("JPEG", 4000, 3000);
    a.gewaehlt = a.datei("Foto.jpg", std::string(jpeg.begin(), jpeg.end()));
    panel->dateiOeffnen();
    ASSERT_EQ(a.importe.size(), 3u);
    EXPECT_EQ(a.importe[2].daten, jpeg);
    EXPECT_EQ(a.importe[2].breite, 4000);
    EXPECT_EQ(a.importe[2].hoehe, 3000);
    EXPECT_FALSE(panel->fehlerText()->isVisibleTo(panel.get()));

    // Cancelling asks nothing and shows nothing.
    a.gewaehlt.reset();
    panel->dateiOeffnen();
    EXPECT_EQ(a.importe.size(), 3u);
    EXPECT_FALSE(panel->fehlerText()->isVisibleTo(panel.get()));
}

// A language change reaches both panels at once: names, row texts, the hint and the error.
TEST(CADUnterlagePanel, TextsOfBothPanelsFollowALanguageChange) {
    using kelvo::ui::AppLanguage;
    kelvo::app::test::SprachWechsel sprache;
    UnterlageAufbau a;
    auto& c = a.controller();
    GeschossManagerView geschosse(c);
    auto panel = a.panel(false);
    // A second panel that opens no file itself. Its hint label is compared by text alone, whether
    // or not the label is showing.
    auto leer = a.panel(false);
    const auto png = kelvo::app::test::bildBytes("PNG", 10, 5);
    a.gewaehlt = a.datei("a.png", std::string(png.begin(), png.end()));
    panel->dateiOeffnen();
    // A file that can't be read puts the error text on screen before the language changes, so the
    // switch has to renew a message that is already there. It adds no row, hence the single row
    // expected below.
    a.gewaehlt = a.datei("kaputt.png", "kein Bild");
    panel->dateiOeffnen();
    guDrehe();
    ASSERT_EQ(panel->zeilen().size(), 1u);
    const QString deutsch = werkzeugText("cad.unterlage.sperren");

    sprache.zu(AppLanguage::en);
    // A precondition: if both languages had the same text, the comparisons that follow would also
    // pass without an update.
    ASSERT_NE(werkzeugText("cad.unterlage.sperren"), deutsch);
    guDrehe();
    EXPECT_EQ(geschosse.accessibleName(), werkzeugText("cad.panel.geschosse"));
    // Taken after the switch, so the reference is good even if the change of language rebuilds the
    // rows.
    const auto& z = panel->zeilen().at(0);
    EXPECT_EQ(z.sperren->text(), werkzeugText("cad.unterlage.sperren"));
    EXPECT_EQ(z.kalibrieren->text(), werkzeugText("cad.unterlage.kalibrieren"));
    EXPECT_EQ(z.deckkraft->accessibleName(), werkzeugText("cad.unterlage.deckkraft"));
    EXPECT_EQ(z.entfernen->accessibleName(), werkzeugText("cad.unterlage.entfernen"));
    EXPECT_EQ(z.unkalibriert->text(), werkzeugText("cad.unterlage.unkalibriert"));
    EXPECT_EQ(panel->fehlerText()->text(), werkzeugText("cad.unterlage.fehler"));
    EXPECT_EQ(panel->hinzufuegenKnopf()->accessibleName(), werkzeugText("cad.unterlage.hinzufuegen"));
    EXPECT_EQ(leer->leerHinweis()->text(), werkzeugText("cad.unterlage.leer"));
}

// The open dialog starts on its first filter: it must show every allowed kind of file, PDFs too.
TEST(CADUnterlagePanel, OpenDialogShowsEveryAllowedKindAtFirst) {
    // Qt separates the entries of a filter string with ";;", and the dialog starts with the first
    // of them.
    const QStringList filter = CADUnterlagePanel::dateiFilter().split(QStringLiteral(";;"));
    ASSERT_FALSE(filter.isEmpty());
    const QString erster = filter.front();
    // Searched from the end, because the description may contain brackets too: in "Plans (all)
    // (*.png *.pdf)" the last pair holds the patterns.
    const auto auf = erster.lastIndexOf(QLatin1Char('(')), zu = erster.lastIndexOf(QLatin1Char(')'));
    ASSERT_TRUE(auf >= 0 && zu > auf) << erster.toStdString();
    const QStringList muster = erster.mid(auf + 1, zu - auf - 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const char* name : {"plan.png", "scan.jpg", "foto.jpeg", "alt.tif", "alt.tiff", "blatt.pdf"}) {
        // A name passes if one of the patterns matches it as a whole, as the dialog would apply
        // them.
        const bool passt = std::any_of(muster.begin(), muster.end(), [&](const QString& m) {
            return QRegularExpression(QRegularExpression::wildcardToRegularExpression(m))
                .match(QString::fromLatin1(name))
                .hasMatch();
        });
        EXPECT_TRUE(passt) << name;
    }
}

TEST(CADUnterlagePanel, FailedImportsShowTheErrorAndLogItTheErrorStaysAfterASuccess) {
    UnterlageAufbau a;
    auto panel = a.panel(true);
    auto& log = kelvo::app::test::LogMitschnitt::shared();
    log.neueEintraege();
    // One file for each way to fail: a well-formed PDF that is too large, since 14400 points would
    // need 28800 pixels at two per point, a PDF with nothing usable after its header, and plain
    // text named as a picture.
    for (const auto& [name, inhalt] : std::vector<std::pair<std::string, std::string>>{
             {"riesig.pdf", kelvo::testwerkzeuge::testPDF({{14400, 100}})},
             {"kaputt.pdf", "%PDF-1.4 kaputt"},
             {"kein-bild.png", "nur Text"}}) {
        a.gewaehlt = a.datei(name, inhalt);
        panel->dateiOeffnen();
        EXPECT_TRUE(panel->fehlerText()->isVisibleTo(panel.get())) << name;
        EXPECT_TRUE(log.eintrag("cad_unterlage_import_fehler").has_value()) << name;
    }
    // This path is only put together and never written, so opening the file itself fails.
    a.gewaehlt = a.ordner / "gibt-es-nicht.png";
    panel->dateiOeffnen();
    EXPECT_TRUE(log.eintrag("cad_unterlage_import_fehler").has_value());
    EXPECT_TRUE(a.importe.empty());
    EXPECT_EQ(panel->fehlerText()->text(), werkzeugText("cad.unterlage.fehler"));

    const auto png = kelvo::app::test::bildBytes("PNG", 8, 6);
    a.gewaehlt = a.datei("gut.png", std::string(png.begin(), png.end()));
    panel->dateiOeffnen();
    // The good picture does arrive, so an earlier failure doesn't block later imports, yet the
    // message stays visible.
    EXPECT_EQ(a.importe.size(), 1u);
    EXPECT_TRUE(panel->fehlerText()->isVisibleTo(panel.get()));
}

// Follows one panel from empty to three rows and down to two, with real imports into the document,
// so the row numbers used at each step depend on the steps before.
TEST(CADUnterlagePanel, RowsOfTheActiveStoreyWithOpacityLockCalibrationAndDelete) {
    UnterlageAufbau a;
    auto& c = a.controller();
    auto panel = a.panel(false);
    EXPECT_TRUE(panel->leerHinweis()->isVisibleTo(panel.get()));
    // The hint's text starts at the panel's own 6-point edge, with no inset of its own.
    panel->resize(300, 400);
    panel->show();
    guDrehe();
    const QLabel* hinweis = panel->leerHinweis();
    // Measured on the contents rectangle in the panel's coordinates, so a margin or indent inside
    // the label would show up as a number other than 6.
    EXPECT_EQ(hinweis->mapTo(panel.get(), hinweis->contentsRect().topLeft()).x(), 6);
    EXPECT_EQ(hinweis->contentsRect().right(), hinweis->rect().right());
    const auto png = kelvo::app::test::bildBytes("PNG", 10, 5);
    a.gewaehlt = a.datei("a.png", std::string(png.begin(), png.end()));
    panel->dateiOeffnen();
    guDrehe();
    ASSERT_EQ(panel->zeilen().size(), 1u);
    // Separators stand between rows and not after the last one: one row has none, three rows have
    // two.
    EXPECT_EQ(panel->trennerAnzahl(), 0);
    EXPECT_FALSE(panel->leerHinweis()->isVisibleTo(panel.get()));
    // The 10 by 5 pixel picture is listed with its size to one decimal.
    EXPECT_EQ(panel->zeilen()[0].titel->text(), werkzeugText("cad.unterlage.eintrag", "10.0", "5.0"));
    EXPECT_TRUE(panel->zeilen()[0].unkalibriert->isVisibleTo(panel.get()));
    // Opening the same file again isn't treated as a duplicate; each import gives an underlay of
    // its own.
    panel->dateiOeffnen();
    panel->dateiOeffnen();
    guDrehe();
    ASSERT_EQ(panel->zeilen().size(), 3u);
    EXPECT_EQ(panel->trennerAnzahl(), 2);

    // Another storey's underlays are not listed.
    const UUID og = guGeschoss(c, "OG", 2800);
    c.geschossWaehlen(og);
    guDrehe();
    EXPECT_TRUE(panel->zeilen().empty());
    c.geschossWaehlen(c.dokument().geschosse[0].id);
    guDrehe();
    ASSERT_EQ(panel->zeilen().size(), 3u);

    // Used for the slider drag only. After it the rows are fetched from the panel again, since a
    // document change may replace them.
    const auto& z = panel->zeilen()[0];
    const UUID id = z.id;
    // Reads the underlay from the document by id at each call and returns a copy, so every check
    // sees the current state and not an old reference.
    const auto unterlage = [&] {
        for (const auto& u : c.dokument().unterlagen)
            if (u.id == id) return u;
        ADD_FAILURE() << "underlay gone";
        // Reached only after the failure above has been recorded. An ASSERT can't be used in a
        // function that returns a value, so a dummy is returned to let the test run on.
        return CADUnterlage(id, UUID::generate(), "", {0, 0}, 0, 1, 0, 0, 1, false, false);
    };
    // A drag across several values is one undo step.
    const int schritte = c.anzahlUndoSchritte();
    // Marks the slider as held, as a mouse press would. The values set until it is released belong
    // to one drag and must be stored as a single step.
    z.deckkraft->setSliderDown(true);
    for (int v : {700, 800, 900, 1000})
        z.deckkraft->setValue(v);
    z.deckkraft->setSliderDown(false);
    guDrehe();
    // The slider counts in thousandths: its value 1000 is an opacity of 1.0.
    EXPECT_DOUBLE_EQ(unterlage().deckkraft, 1.0);
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 1);

    panel->zeilen()[0].sperren->click();
    guDrehe();
    EXPECT_TRUE(unterlage().gesperrt);
    // The lock blocks calibration and nothing else in the row, and the next row isn't affected by
    // it.
    EXPECT_FALSE(panel->zeilen()[0].kalibrieren->isEnabled());
    EXPECT_TRUE(panel->zeilen()[0].deckkraft->isEnabled());
    EXPECT_TRUE(panel->zeilen()[0].sperren->isEnabled());
    EXPECT_TRUE(panel->zeilen()[0].entfernen->isEnabled());
    EXPECT_TRUE(panel->zeilen()[1].kalibrieren->isEnabled());
    // The click only leaves a request with the underlay's id in the controller; the row doesn't
    // calibrate anything itself.
    panel->zeilen()[1].kalibrieren->click();
    EXPECT_EQ(c.unterlageKalibrierungAngefragt(), panel->zeilen()[1].id);

    panel->zeilen()[2].entfernen->click();
    guDrehe();
    EXPECT_EQ(panel->zeilen().size(), 2u);
    EXPECT_EQ(panel->trennerAnzahl(), 1);

    // Without an app state nothing is imported.
    CADUnterlagePanel ohne(c, nullptr);
    // Set so that no real dialog could open and hold up the run.
    ohne.setzeDateiWahl([] { return std::optional<std::filesystem::path>{}; });
    EXPECT_FALSE(ohne.hinzufuegenKnopf()->isEnabled());
}

TEST(EbenenStiftZeile, ColourTextsThatAreNoHexShowBlackAndADisplayNameKeepsTheInternalName) {
    CADWerkzeugController c;
    // Only "#" with exactly six digits counts: the first text lacks the "#", the second has seven
    // digits. In the third, ff is 255, 80 is 128 and 00 is 0.
    for (const char* text : {"FF8000", "#FF80001", "#ff8000"}) {
        // A copy, so the odd colour text never gets into the document.
        Ebene e = c.dokument().ebenen[0];
        e.farbeHex = text;
        EbenenStiftZeile zeile(c, e);
        const QColor erwartet = std::string(text) == "#ff8000" ? QColor(255, 128, 0) : QColor(Qt::black);
        EXPECT_EQ(zeile.farbWert(), erwartet) << text;
    }

    const auto& standard = c.dokument().ebenen[0];
    // A precondition: with equal names the test couldn't tell which of them was stored.
    ASSERT_NE(standard.anzeigeName(), standard.name);
    const std::string intern = standard.name;
    CADEbenenPanel panel(c);
    const auto* zeile = panel.zeile(standard.id);
    ASSERT_NE(zeile, nullptr);
    const int schritte = c.anzahlUndoSchritte();
    // Types exactly what the field shows already. Taken as a rename, this would overwrite the
    // internal name with the display text; it must change nothing and add no undo step.
    guTippe(zeile->name, QString::fromStdString(c.dokument().ebenen[0].anzeigeName()));
    EXPECT_EQ(c.dokument().ebenen[0].name, intern);
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte);
}

TEST(GeschossUnterlageBild, BothThemes) {
    namespace DT = kelvo::ui::DesignTokens;
    const QDir ordner(QStringLiteral(KELVO_BINARY_DIR "/pictures/cad-docks"));
    // Each theme gets its own window and document, so the second picture starts from the same
    // state as the first.
    for (const DT::Theme* thema : {&DT::Themes::light(), &DT::Themes::dark()}) {
        UnterlageAufbau a;
        auto& c = a.controller();
        guGeschoss(c, "OG", 2800);
        GeschossManagerView geschosse(c);
        geschosse.resize(260, geschosse.sizeHint().height());
        kelvo::ui::test::themenBild(geschosse, ordner, QStringLiteral("storeys"), *thema);

        auto panel = a.panel(false);
        const auto png = kelvo::app::test::bildBytes("PNG", 10, 5);
        a.gewaehlt = a.datei("a.png", std::string(png.begin(), png.end()));
        // Imported twice, so the picture also shows a separator between two rows.
        panel->dateiOeffnen();
        panel->dateiOeffnen();
        guDrehe();
        panel->resize(260, panel->sizeHint().height());
        const QImage bild = kelvo::ui::test::themenBild(*panel, ordner, QStringLiteral("underlays"), *thema);
        // The pictures are meant to be looked at; the test itself only makes sure that one was
        // drawn.
        EXPECT_GT(bild.height(), 0);
    }
}

} // namespace geschoss_unterlage_tests

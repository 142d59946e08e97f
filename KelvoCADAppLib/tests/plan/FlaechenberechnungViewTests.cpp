// The area calculation sheet: rooms, storey and building sums and notes over the document, the PDF
// and CSV reports it saves (judged by qpdf and pdftotext), and their proposed names and failures.
#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"
#include "KelvoCADAppLib/tests/support/PlanBlattTestHilfen.hpp"

#include "KelvoCAD/plan/Flaechenberechnung.hpp"
#include "KelvoCAD/plan/Nutzungsart.hpp"
#include "KelvoCAD/records/CADResources.hpp"
#include "KelvoCADAppLib/plan/FlaechenberechnungView.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/localisation/MeasurementUnit.hpp"
#include "KelvoUI/qt/tests/ThemenBild.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace flaechen_view_tests {

using namespace kelvo;
using namespace kelvo::app;
using namespace kelvo::app::test;
namespace fs = std::filesystem;
namespace DT = kelvo::ui::DesignTokens;

// Expected texts are looked up by key, so the tests follow the wording in the string tables. The
// bundle call comes before each lookup and its result is dropped; it is made for its effect alone.
QString ftext(std::string_view key) {
    cad::CADResources::bundle();
    return QString::fromStdString(ui::L10n::string(key));
}

// Puts the sheet over a document of its own. Nothing here deletes the view: it is created under
// fenster, and Qt destroys children with their parent. Keep fenster declared after controller,
// since members die in reverse order and the sheet must go before the controller it works on.
struct Flaechen {
    // Shared with the services given to the sheet: a test sets ziel before a click and reads the
    // proposed names and warnings afterwards.
    std::shared_ptr<PlanGefragt> gefragt = std::make_shared<PlanGefragt>();
    cad::CADWerkzeugController controller;
    QWidget fenster;
    FlaechenberechnungView* view;
    explicit Flaechen(cad::CADDocument d)
        : controller(std::move(d)) {
        fenster.resize(1000, 700);
        view = new FlaechenberechnungView(controller, &fenster, planDienste(gefragt));
    }
    // Reads the row's accessible text, not the labels drawn in it.
    QString zeile(int i) const { return view->liste()->item(i)->data(Qt::AccessibleTextRole).toString(); }
    // Finds a label by object name inside the row's widget. A missing label gives an empty string,
    // so a text comparison fails instead of crashing. The row itself must exist and have a widget,
    // so check the count before asking.
    QString teil(int i, const char* name) const {
        auto* l =
            view->liste()->itemWidget(view->liste()->item(i))->findChild<QLabel*>(QString::fromLatin1(name));
        return l ? l->text() : QString();
    }
};

// With no rooms and no storey rows the building sum is row 0 and also the last row.
TEST(FlaechenberechnungView, LeeresDokumentZeigtNurDasGebaeudeMitNullen) {
    Flaechen f(cad::CADDocument::neu("Unbenannt"));
    EXPECT_EQ(f.view->titel()->text(), ftext("cad.flaechen.titel"));
    ASSERT_EQ(f.view->liste()->count(), 1);
    EXPECT_EQ(f.teil(0, "flaechen.summe.titel"), ftext("cad.flaechen.gebaeude"));
    EXPECT_EQ(f.teil(0, "flaechen.summe.werte"),
              ftext("cad.flaechen.wohnflaeche") + QStringLiteral(" 0.00 · NUF 0.00 · TF 0.00 · VF 0.00"));
    EXPECT_TRUE(f.view->hinweise().empty());
    EXPECT_EQ(f.view->grenze()->text(), ftext("cad.flaechen.grenze"));
    EXPECT_EQ(f.view->pdfKnopf()->text(), ftext("cad.flaechen.pdf"));
    EXPECT_EQ(f.view->csvKnopf()->text(), ftext("cad.flaechen.csv"));
    EXPECT_EQ(f.view->schliessenKnopf()->text(), ftext("cad.flaechen.schliessen"));
    EXPECT_GE(f.view->minimumWidth(), 620);
    EXPECT_GE(f.view->minimumHeight(), 360);

    // Cancelled: nothing written, nothing shown.
    f.view->pdfKnopf()->click();
    // No ziel was set on this fixture, which stands for the cancelled choice of a file.
    EXPECT_TRUE(f.gefragt->warnungen.empty());
    // Escape closes the sheet as its close button does.
    f.fenster.show();
    // open() returns at once, unlike exec(), so the key press below can reach the sheet. The
    // parent window is shown first because a child sheet is visible only when its parent is.
    f.view->open();
    QTest::keyClick(f.view, Qt::Key_Escape);
    EXPECT_FALSE(f.view->isVisible());
}

// Computes the report separately and compares the sheet with it row by row: rooms first, then the
// storeys, then the building.
TEST(FlaechenberechnungView, MusterhausZeilenSummenUndHinweise) {
    Flaechen f(planMusterhaus());
    // The balcony share must equal the one the sheet uses, or the sums below differ.
    const auto bericht = cad::Flaechenberechnung::bericht(f.controller.dokument(), 0.25);
    const int raeume = static_cast<int>(bericht.raeume.size());
    ASSERT_EQ(f.view->liste()->count(), raeume + static_cast<int>(bericht.geschosse.size()) + 1);
    bool unbekannt = false;
    for (int i = 0; i < raeume; ++i) {
        const auto& r = bericht.raeume[static_cast<std::size_t>(i)];
        SCOPED_TRACE(r.name);
        // The number, a space and the name, also when the number is empty.
        EXPECT_EQ(f.teil(i, "flaechen.raum.name").toStdString(), r.nummer + " " + r.name);
        EXPECT_EQ(f.teil(i, "flaechen.raum.flaeche").toStdString(), ui::formatNumber(r.flaecheQm, 2) + " m²");
        if (r.zugeordnet) {
            EXPECT_EQ(f.teil(i, "flaechen.raum.art").toStdString(),
                      cad::kuerzel(r.art) + " · " + ui::L10n::string(cad::anzeigeSchluessel(r.art)));
        } else {
            // Remembers that this branch ran; without such a room in the sample the text for
            // unassigned rooms would go unchecked.
            unbekannt = true;
            EXPECT_EQ(f.teil(i, "flaechen.raum.art"), ftext("cad.flaechen.nichtZugeordnet"));
        }
    }
    EXPECT_TRUE(unbekannt) << "the sample house has a room of no known usage";
    // Rows count from 0, so the index equal to the number of rooms is the first storey.
    EXPECT_EQ(f.teil(raeume, "flaechen.summe.titel"), ftext("cad.flaechen.geschoss") + QLatin1Char(' ') +
                                                          QString::fromStdString(bericht.geschosse[0].name));
    EXPECT_EQ(f.teil(f.view->liste()->count() - 1, "flaechen.summe.werte"),
              FlaechenberechnungView::summenText(bericht.gebaeude));
    // Balconies with the share 0.25, whatever other callers use.
    EXPECT_NE(cad::Flaechenberechnung::bericht(f.controller.dokument(), 0.5).gebaeude.wohnflaeche,
              bericht.gebaeude.wohnflaeche)
        << "the sample house needs a balcony for this check";
    const auto hinweise = f.view->hinweise();
    ASSERT_EQ(hinweise.size(), bericht.hinweise().size());
    ASSERT_FALSE(hinweise.empty());
    for (std::size_t i = 0; i < hinweise.size(); ++i)
        EXPECT_EQ(hinweise[i]->text().toStdString(), bericht.hinweise()[i]);
    EXPECT_EQ(hinweise[0]->palette().color(QPalette::WindowText),
              ui::qColor(DT::Color::warning(ui::kelvoTheme(f.view))));

    // Follows the document while open.
    aendereDokument(f.controller, [](cad::CADDocument& d) { d.raeume.bearbeiten(0).name = "Umbenannt"; });
    // The change goes through the controller and not the sheet, so the row is read only after this
    // turn.
    planDrehe();
    EXPECT_TRUE(f.zeile(0).contains(QStringLiteral("Umbenannt")));
}

// The title becomes one file name. In the third case the three slashes turn into underscores and
// one more goes in front of the leading dots; an empty title leaves just the suffix.
TEST(FlaechenberechnungView, VorschlagIstEinDateinamensteil) {
    const std::pair<std::string, std::string> faelle[] = {
        {"Musterhaus", "Musterhaus-Flaechen.pdf"},
        {"", "-Flaechen.pdf"},
        {"../../etc/passwd", "_.._.._etc_passwd-Flaechen.pdf"},
    };
    for (const auto& [titel, name] : faelle) {
        EXPECT_EQ(FlaechenberechnungView::vorschlag(titel, true), name) << titel;
        // filename() drops all directories, so equality shows that the name holds no separator.
        EXPECT_EQ(fs::path(FlaechenberechnungView::vorschlag(titel, false)).filename().string(),
                  FlaechenberechnungView::vorschlag(titel, false));
    }
    Flaechen f(cad::CADDocument::neu("Haus/Anbau"));
    // No target is set, yet the proposal is recorded, as it is made before the answer is known.
    f.view->csvKnopf()->click();
    ASSERT_EQ(f.gefragt->vorschlaege.size(), 1u);
    EXPECT_EQ(f.gefragt->vorschlaege[0],
              (std::pair<std::string, std::string>{"Haus_Anbau-Flaechen.csv", ""}));
}

TEST(FlaechenberechnungView, PdfBestehtQpdfUndPdftotextFindetDieRaeume) {
    if (!testwerkzeuge::programmVorhanden("qpdf")) KELVO_WERKZEUG_FEHLT("qpdf is missing");
    if (!testwerkzeuge::programmVorhanden("pdftotext")) KELVO_WERKZEUG_FEHLT("pdftotext is missing");
    testwerkzeuge::TempOrdner ordner("kelvo-flaechen");
    Flaechen f(planMusterhaus());
    f.gefragt->ziel = ordner / "Haus-Flaechen.pdf";
    QTest::mouseClick(f.view->pdfKnopf(), Qt::LeftButton);
    ASSERT_TRUE(f.gefragt->warnungen.empty());
    const std::string pdf = (ordner / "Haus-Flaechen.pdf").string();
    // Error output is merged in and the exit code appended as text, so one string carries both
    // results. qpdf reports warnings through a non-zero code, hence the check for rc=0 as well.
    const std::string qpdf = testwerkzeuge::befehlsAusgabe("qpdf --check '" + pdf + "' 2>&1; echo rc=$?");
    EXPECT_NE(qpdf.find("No syntax or stream encoding errors"), std::string::npos) << qpdf;
    EXPECT_NE(qpdf.find("rc=0"), std::string::npos) << qpdf;
    const std::string text = testwerkzeuge::befehlsAusgabe("pdftotext -layout '" + pdf + "' -");
    for (const auto& r : cad::Flaechenberechnung::bericht(f.controller.dokument(), 0.25).raeume) {
        // A name must come out as one unbroken piece of text, so a room name wrapped in the table
        // would fail here.
        EXPECT_NE(text.find(r.name), std::string::npos) << r.name << "\n" << text;
        EXPECT_NE(text.find(ui::formatNumber(r.flaecheQm, 2)), std::string::npos) << r.name;
    }

    // The CSV beside it, with points in a German interface.
    f.gefragt->ziel = ordner / "Haus-Flaechen.csv";
    QTest::mouseClick(f.view->csvKnopf(), Qt::LeftButton);
    const auto bericht = cad::Flaechenberechnung::bericht(f.controller.dokument(), 0.25);
    EXPECT_EQ(planLies(ordner / "Haus-Flaechen.csv"), cad::Flaechenberechnung::csv(bericht, false));
    // The two number styles must differ for this report, or the comparison above could not tell
    // which one was written.
    EXPECT_NE(cad::Flaechenberechnung::csv(bericht, false), cad::Flaechenberechnung::csv(bericht, true));
}

// Both reports show one warning under the same title, whichever button was pressed.
TEST(FlaechenberechnungView, SchreibfehlerBeiPdfUndCsvZeigenDieWarnung) {
    testwerkzeuge::TempOrdner ordner("kelvo-flaechen");
    Flaechen f(planMusterhaus());
    for (const bool pdf : {true, false}) {
        // One recorder serves both passes; without clearing, the second would count two warnings.
        f.gefragt->warnungen.clear();
        f.gefragt->ziel = unschreibbaresZiel(ordner, pdf ? "x.pdf" : "x.csv");
        (pdf ? f.view->pdfKnopf() : f.view->csvKnopf())->click();
        ASSERT_EQ(f.gefragt->warnungen.size(), 1u) << pdf;
        EXPECT_EQ(f.gefragt->warnungen[0].first, ftext("cad.raumbuch.fehler.csv"));
        EXPECT_FALSE(f.gefragt->warnungen[0].second.isEmpty());
    }
}

TEST(FlaechenberechnungViewBilder, BeideThemen) {
    const QDir ordner(QStringLiteral(KELVO_BINARY_DIR "/pictures/cad-plan"));
    for (const auto* theme : {&DT::Themes::light(), &DT::Themes::dark()}) {
        Flaechen f(planMusterhaus());
        f.view->resize(720, 560);
        const QImage bild = ui::test::themenBild(*f.view, ordner, "flaechenberechnung", *theme);
        // The picture is measured in device pixels, the sheet in points, hence the factor.
        EXPECT_EQ(bild.size(), QSize(720, 560) * f.view->devicePixelRatioF());
        EXPECT_EQ(bild.pixelColor(2, 2).rgb(), ui::qColor(theme->backgroundPrimary).rgb());
        // The notes show in orange below the list.
        const QColor orange = ui::qColor(DT::Color::warning(*theme));
        const QLabel* hinweis = f.view->hinweise().at(0);
        const QRect feld(hinweis->mapTo(f.view, QPoint(0, 0)), hinweis->size());
        // Smoothed letter edges blend with the ground, so a pixel counts as orange when each
        // channel is less than 40 away. One such pixel is enough and ends both loops.
        bool orangeDa = false;
        for (int y = feld.top(); y <= feld.bottom() && !orangeDa; ++y)
            for (int x = feld.left(); x <= feld.right() && !orangeDa; ++x) {
                const QColor c = bild.pixelColor(x, y);
                orangeDa = std::abs(c.red() - orange.red()) < 40 &&
                           std::abs(c.green() - orange.green()) < 40 &&
                           std::abs(c.blue() - orange.blue()) < 40;
            }
        EXPECT_TRUE(orangeDa);
        // Each note stands apart from the next as the sheet's parts do.
        const auto notizen = f.view->hinweise();
        ASSERT_GE(notizen.size(), 2u);
        // Measures from the first note's lower edge to the second's top: a note at y 500 with
        // height 16 ends at 516, so the next must start at 525.
        EXPECT_EQ(notizen[1]->mapTo(f.view, QPoint(0, 0)).y() -
                      notizen[0]->mapTo(f.view, QPoint(0, notizen[0]->height())).y(),
                  9);
        f.view->close();
    }
}

} // namespace flaechen_view_tests

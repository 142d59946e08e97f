// Plan export (one sheet as PDF, SVG or PNG, a sheet set as one PDF) and printing, judged by poppler,
// xmllint, pngcheck and PIL; the title-block source and the error display text.
#include "KelvoCADAppLib/tests/support/PlanBlattTestHilfen.hpp"

#include "KelvoAssetKit/tests/brandkits/LeeresBrandkit.hpp"
#include "KelvoCAD/model/CADJSON.hpp"
#include "KelvoCAD/plan/CADPlan.hpp"
#include "KelvoCAD/tests/plan/PlanVorgaben.hpp"
#include "KelvoCADAppLib/inspectors/ReferenzInspektor.hpp"
#include "KelvoCADAppLib/plan/BrandkitStempelQuelle.hpp"
#include "KelvoCADAppLib/plan/PlanDruck.hpp"
#include "KelvoCADAppLib/plan/PlanExport.hpp"
#include "KelvoCADAppLib/plan/PlanExportView.hpp"
#include "KelvoCADAppLib/tests/support/CADAppStateTestHilfen.hpp"
#include "KelvoCADAppLib/tests/support/WandTestHilfe.hpp"
#include "KelvoCADAppLib/text/CADAnzeigeText.hpp"
#include "KelvoFoundation/KelvoError.hpp"
#include "KelvoInteropKit/KelvoInteropLocalization.hpp"
#include "KelvoPlatform/AtomicFile.hpp"
#include "KelvoPlatform/SystemErrorText.hpp"
#include "KelvoUI/qt/tests/ThemenBild.hpp"
#include "testsupport/KelvoTestCupsd.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPrinter>
#include <QPushButton>

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <regex>
#include <sstream>
#include <sys/resource.h>

namespace plan_export_tests {

using namespace kelvo::app;
using namespace kelvo::cad;
using kelvo::UUID;
using kelvo::app::test::PlanGefragt;
using kelvo::testwerkzeuge::befehlsAusgabe;
using kelvo::testwerkzeuge::programmVorhanden;
using kelvo::testwerkzeuge::TempOrdner;

// A missing program counts as a failure under CI and as a skip elsewhere, so a CI machine cannot
// pass by lacking its tools.
void peBrauche(const char* programm) {
    if (programmVorhanden(programm)) return;
    if (kelvo::testwerkzeuge::unterCI()) FAIL() << programm << " is missing";
    GTEST_SKIP() << programm << " is missing";
}

// Page count and the first page's size in points, as pdfinfo reads them.
struct PeSeiten {
    // The zeros stay when pdfinfo finds nothing to report, so an absent or unreadable PDF shows up
    // as a wrong count or size in the caller's check.
    int anzahl = 0;
    double breite = 0;
    double hoehe = 0;
};
PeSeiten peInfo(const std::filesystem::path& pdf) {
    // Error output is merged into the text; a message from pdfinfo matches neither pattern and
    // leaves the defaults in place.
    const auto text = befehlsAusgabe("pdfinfo '" + pdf.string() + "' 2>&1");
    PeSeiten s;
    std::smatch m;
    if (std::regex_search(text, m, std::regex(R"(Pages:\s+(\d+))"))) s.anzahl = std::stoi(m[1]);
    // "Page size: 841.89 x 595.28 pts" gives breite 841.89 and hoehe 595.28. Both are set together
    // or not at all.
    if (std::regex_search(text, m, std::regex(R"(Page size:\s+([0-9.]+) x ([0-9.]+))"))) {
        s.breite = std::stod(m[1]);
        s.hoehe = std::stod(m[2]);
    }
    return s;
}

// A house of `n` storeys with one wall each; the first wall `laenge` long.
CADDocument peHaus(int n, double laenge = 6000) {
    CADWerkzeugController c;
    // The controller starts with one storey, so counting begins at 1: n = 3 adds G1 and G2, and n
    // = 1 adds nothing.
    for (int i = 1; i < n; ++i)
        c.geschossAnlegen("G" + std::to_string(i), std::nullopt);
    kelvo::app::test::testWand(c, {0, 0}, {laenge, 0});
    auto d = c.dokument();
    d.titel = "Haus";
    return d;
}

// A one-storey house with two stored sheets, A3 portrait and A1 landscape.
CADDocument peZweiBlaetter() {
    // The order of the two sheets matters to the print tests, which expect the portrait sheet on
    // page one and the landscape sheet on page two.
    auto d = peHaus(1);
    CADPlan hoch(UUID::generate(), "", testhilfen::vorgabeEinstellungen());
    hoch.einstellungen.blattformat = Blattformat::a3;
    hoch.einstellungen.ausrichtung = Ausrichtung::hoch;
    CADPlan quer(UUID::generate(), "", testhilfen::vorgabeEinstellungen());
    // Just the format is set here; the landscape direction comes from the default settings.
    quer.einstellungen.blattformat = Blattformat::a1;
    // Sheets go into the document as their JSON, so their settings have to be complete before this
    // step.
    d.plaene.push_back(CADRohElement{zuJSON(hoch)});
    d.plaene.push_back(CADRohElement{zuJSON(quer)});
    return d;
}

// Gives an empty string both when the field is absent and when it is not text, so a check for "not
// empty" proves that real text was logged. The entry must be a JSON object, since asObject() is
// dereferenced without a test.
std::string peText(const kelvo::json::JSONValue& eintrag, const char* name) {
    const auto* v = eintrag.asObject()->get(name);
    return v && v->stringValue() ? *v->stringValue() : std::string();
}
// Looks one level deeper, in the entry's "details" object, and falls back to an empty string
// without one. Numbers are compared as text, which is why a page count is expected as "3".
std::string peDetail(const kelvo::json::JSONValue& eintrag, const char* name) {
    const auto* d = eintrag.asObject()->get("details");
    return d ? peText(*d, name) : std::string();
}

// Title and nothing else is replaced in the defaults; an empty title is a valid input and leads to
// the proposed name "Plan".
PlanEinstellungen peEinstellungen(std::string titel = "Haus") {
    PlanEinstellungen e = testhilfen::vorgabeEinstellungen();
    e.titel = std::move(titel);
    return e;
}

TEST(CADAnzeigeText, UserTextElseWhatElseTheKind) {
    // Carries both a user text and the raw text "roh", so the result shows which of the two wins.
    struct MitText : kelvo::KelvoError {
        MitText()
            : KelvoError("probe", 3, "roh") {}
        std::string userText() const override { return "Für Menschen"; }
    };
    // With neither a user text nor a what text left, the display falls back to domain and code:
    // "probe" and 7 become "probe error 7".
    struct NurArt : kelvo::KelvoError {
        NurArt()
            : KelvoError("probe", 7, "") {}
        std::string userText() const override { return ""; }
    };
    EXPECT_EQ(cadAnzeigeText(MitText()), "Für Menschen");
    EXPECT_EQ(cadAnzeigeText(std::runtime_error("schlicht")), "schlicht");
    EXPECT_EQ(cadAnzeigeText(NurArt()), "probe error 7");
    // A write the system refused names its reason; one refused by the file's kind needs none.
    using kelvo::platform::AtomicFileError;
    const AtomicFileError voll(AtomicFileError::Kind::write, std::make_error_code(std::errc::file_too_large),
                               "cannot write /x/haus.obj");
    // A write error gets the system's reason in brackets after its own text. The expected reason
    // is looked up by the same key with the German text as fallback, so the check does not depend
    // on the interface language.
    EXPECT_EQ(cadAnzeigeText(voll),
              "cannot write /x/haus.obj (" +
                  kelvo::interop::KelvoInteropLocalization::text(
                      "system.error.EFBIG", kelvo::platform::SystemErrorText::germanText(EFBIG)) +
                  ")");
    // This error carries a system code as well, so it is the kind readOnly that suppresses the
    // reason, not the lack of a code.
    const AtomicFileError geschuetzt(AtomicFileError::Kind::readOnly,
                                     std::make_error_code(std::errc::permission_denied),
                                     "write-protected: /x/haus.obj");
    EXPECT_EQ(cadAnzeigeText(geschuetzt), "write-protected: /x/haus.obj");
    // The mesh reference's refresh alert follows the same rule.
    EXPECT_EQ(ReferenzInspektor::fehlerText(NurArt()), "probe error 7");
    EXPECT_EQ(ReferenzInspektor::fehlerText(MitText()), "Für Menschen");
}

TEST(BrandkitStempelQuelle, OnlyTheFirstKitCountsAndItsPrimaryColour) {
    using kelvo::assets::Brandkit;
    using kelvo::assets::BrandkitColor;
    using kelvo::assets::BrandkitColorRole;
    Brandkit a = kelvo::assets::test::leeresBrandkit();
    a.name = "A";
    Brandkit b = kelvo::assets::test::leeresBrandkit();
    b.name = "B";
    // The second kit has a primary colour and the first has none. The expected nullopt below thus
    // proves that the search does not move on to a later kit.
    b.colors = {BrandkitColor(UUID::generate(), "Blau", "#0000FF", BrandkitColorRole::primary, {})};
    const BrandkitStempelQuelle ohneNamen({a, b}, [] { return std::string(); });
    EXPECT_EQ(ohneNamen.stempelProjekt(), "A");
    // The name function returns an empty string here, so the drafter falls back to the kit's name;
    // a name that is not empty wins, as the "Erika Muster" case shows.
    EXPECT_EQ(ohneNamen.stempelZeichner(), "A");
    EXPECT_EQ(ohneNamen.stempelFarbeHex(), std::nullopt);
    EXPECT_EQ(BrandkitStempelQuelle({a}, [] { return std::string("Erika Muster"); }).stempelZeichner(),
              "Erika Muster");

    // The accent colour stands before the primary one, so taking the first colour in the list
    // instead of choosing by role would give the wrong entry.
    a.colors = {BrandkitColor(UUID::generate(), "Akzent", "#FF0000", BrandkitColorRole::accent, {}),
                BrandkitColor(UUID::generate(), "Haupt", "#00FF00", BrandkitColorRole::primary, {})};
    EXPECT_EQ(BrandkitStempelQuelle({a}).stempelFarbeHex(), a.colors[1].hex);
    // Without a kit and without a user name both texts stay empty; the dialog has to supply its
    // own fallback.
    const BrandkitStempelQuelle leer({}, [] { return std::string(); });
    EXPECT_EQ(leer.stempelProjekt(), "");
    EXPECT_EQ(leer.stempelZeichner(), "");
}

TEST(PlanExport, EveryFormatJudgedByItsReaderAndTheProposedNames) {
    peBrauche("pdfinfo");
    peBrauche("xmllint");
    peBrauche("pngcheck");
    TempOrdner ordner("kelvo-planexport");
    // The record g stands in for the save panel: ziel is the path it answers with, an unset ziel
    // is a cancelled panel, and proposals and warnings pile up in it across the whole test.
    auto g = std::make_shared<PlanGefragt>();
    const auto dienste = kelvo::app::test::planDienste(g);
    const auto haus = peHaus(3);

    g->ziel = ordner / "alle.pdf";
    // No storey is named in the settings, so the PDF gets one page per storey, three here.
    ASSERT_TRUE(exportierePlan(nullptr, PlanExportFormat::pdf, peEinstellungen(), haus, dienste));
    const auto info = peInfo(ordner / "alle.pdf");
    EXPECT_EQ(info.anzahl, 3);
    // A4 landscape is 297 by 210 mm; at 72 points to 25.4 mm that makes 841.89 by 595.28 points.
    EXPECT_NEAR(info.breite, 841.89, 0.01);
    EXPECT_NEAR(info.hoehe, 595.28, 0.01);
    auto eines = peEinstellungen();
    // Naming a storey narrows the export to its page. The target is the same file as before, so
    // the count falling from 3 to 1 also shows that the old content was replaced.
    eines.geschossId = haus.geschosse[1].id;
    ASSERT_TRUE(exportierePlan(nullptr, PlanExportFormat::pdf, eines, haus, dienste));
    EXPECT_EQ(peInfo(ordner / "alle.pdf").anzahl, 1);

    g->ziel = ordner / "plan.png";
    ASSERT_TRUE(exportierePlan(nullptr, PlanExportFormat::png, peEinstellungen(""), haus, dienste));
    EXPECT_EQ(g->vorschlaege.back(), (std::pair<std::string, std::string>{"Plan.png", ".png"}));
    EXPECT_NE(befehlsAusgabe("pngcheck '" + g->ziel->string() + "' 2>&1").find("OK"), std::string::npos);
    // 297 by 210 mm at 150 dots per inch gives 1753.9 by 1240.2, rounded to 1754 by 1240 pixels.
    EXPECT_NE(befehlsAusgabe("/usr/bin/python3 -c \"from PIL import Image; print(Image.open('" +
                             g->ziel->string() + "').size)\"")
                  .find("(1754, 1240)"),
              std::string::npos);

    g->ziel = ordner / "plan.svg";
    ASSERT_TRUE(exportierePlan(nullptr, PlanExportFormat::svg, peEinstellungen("EG/Süd"), haus, dienste));
    // A slash left in the proposal would be read as a folder separator, so "EG/Süd" must lose it.
    EXPECT_EQ(g->vorschlaege.back().first.find('/'), std::string::npos);
    // With --noout xmllint prints no document and reports through its exit status whether the SVG
    // parses as XML.
    EXPECT_EQ(std::system(("xmllint --noout '" + g->ziel->string() + "'").c_str()), 0);

    // The title already ends in the extension, in capitals and with a space behind it. Both are
    // dropped before ".pdf" is added, so the proposal does not become "Bauantrag.PDF .pdf".
    const CADBlattsatz satz(UUID::generate(), "Bauantrag.PDF ", {});
    // An unset target cancels the panel: the export returns false, though the name had already
    // been proposed.
    g->ziel.reset();
    EXPECT_FALSE(exportiereBlattsatzPDF(nullptr, satz, {}, haus, dienste));
    EXPECT_EQ(g->vorschlaege.back().first, "Bauantrag.pdf");
    // The record was shared by the calls above, so this covers the successful exports as well as
    // the cancelled one.
    EXPECT_TRUE(g->warnungen.empty());
}

// The proposal is the title as one file name, "Plan" whenever nothing of the title is left.
TEST(PlanExport, ProposedNameIsPlanWhenTheTitleLeavesNothing) {
    struct Fall {
        const char* titel;
        PlanExportFormat format;
        const char* name;
    };
    // Besides a plain title and an empty one, the cases are titles that dissolve: blanks around a
    // dot, a line break, a no-break space, and a title that consists of nothing but the extension.
    const Fall faelle[] = {
        {"Erdgeschoss", PlanExportFormat::svg, "Erdgeschoss.svg"},
        {"", PlanExportFormat::png, "Plan.png"},
        {" . ", PlanExportFormat::pdf, "Plan.pdf"},
        {"\n", PlanExportFormat::svg, "Plan.svg"},
        {"\u00A0", PlanExportFormat::pdf, "Plan.pdf"},
        {".PNG", PlanExportFormat::png, "Plan.png"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(planDateiVorschlag(peEinstellungen(f.titel), f.format), f.name) << '"' << f.titel << '"';
}

TEST(PlanExport, OverflowWarnsAfterWritingAndAFailedWriteKeepsTheDialog) {
    TempOrdner ordner("kelvo-planexport");
    auto g = std::make_shared<PlanGefragt>();
    auto& log = kelvo::app::test::LogMitschnitt::shared();
    // The log capture is shared between tests, so what it already holds is taken out here and the
    // later call returns the entries of this export.
    log.neueEintraege();
    CADWerkzeugController c;
    // The wall is 60 m long. Even at 1:100 it would measure 600 mm on paper, about twice the 297
    // mm of A4 landscape, so the drawing is certain to be cut.
    kelvo::app::test::testWand(c, {0, 0}, {60000, 0});
    PlanExportView dialog(c, nullptr, kelvo::app::test::planDienste(g), nullptr);
    g->ziel = ordner / "lang.pdf";
    dialog.show();
    dialog.exportieren()->click();
    EXPECT_TRUE(std::filesystem::exists(*g->ziel));
    const auto eintraege = log.neueEintraege();
    // Guards the index size() - 2 below, which would wrap around on a shorter list.
    ASSERT_GE(eintraege.size(), 2u);
    // The export entry comes before the entry about the cut, so the file was written first and the
    // warning did not hold it back.
    EXPECT_EQ(peText(eintraege[eintraege.size() - 2], "message"), "cad_plan_export");
    EXPECT_EQ(peText(eintraege.back(), "message"), "cad_plan_export_abschnitt");
    ASSERT_EQ(g->warnungen.size(), 1u);
    // A cut drawing still counts as a success, so the dialog closes in spite of the warning.
    EXPECT_FALSE(dialog.isVisible());

    // A target inside a regular file cannot be written, whoever runs the test.
    std::ofstream(ordner / "datei") << "x";
    g->ziel = ordner / "datei" / "plan.png";
    PlanExportView zweiter(c, nullptr, kelvo::app::test::planDienste(g), nullptr);
    // Index 2 selects PNG, which the logged format confirms further down.
    zweiter.formatWahl()->setCurrentIndex(2);
    zweiter.show();
    zweiter.exportieren()->click();
    const auto fehler = log.eintrag("cad_plan_export_fehler");
    ASSERT_TRUE(fehler.has_value());
    EXPECT_EQ(peDetail(*fehler, "format"), "png");
    EXPECT_FALSE(peDetail(*fehler, "reason").empty());
    // Both dialogs share the record: one warning for the cut in the first export and one for the
    // failed write. The same overlong wall adds no third, since nothing was written.
    EXPECT_EQ(g->warnungen.size(), 2u);
    // After a failure the dialog stays open, with its settings intact for another attempt.
    EXPECT_TRUE(zweiter.isVisible());

    // Two overflowing sheets of a set: one alert with both reports.
    const CADPlan p1(UUID::generate(), "1", testhilfen::vorgabeEinstellungen());
    // The copy needs an id of its own to be a second sheet. At 1:20 the 60 m wall would take 3000
    // mm, so this sheet overflows too.
    CADPlan p2 = p1;
    p2.id = UUID::generate();
    p2.einstellungen.massstab = Massstab::m1_20;
    g->ziel = ordner / "satz.pdf";
    const CADBlattsatz satz(UUID::generate(), "Satz", {});
    ASSERT_TRUE(
        exportiereBlattsatzPDF(nullptr, satz, {p1, p2}, c.dokument(), kelvo::app::test::planDienste(g)));
    ASSERT_EQ(g->warnungen.size(), 3u);
    // The two reports are joined by a single line break inside one alert; two separate alerts
    // would already have failed the count above.
    EXPECT_EQ(g->warnungen.back().second.count(QLatin1Char('\n')), 1);
}

TEST(PlanExportView, FittingHidesTheScaleAndTheTitleBlockHasItsFallbacks) {
    CADWerkzeugController c;
    const BrandkitStempelQuelle leer({}, [] { return std::string(); });
    PlanExportView dialog(c, nullptr, kelvo::app::test::planDienste(std::make_shared<PlanGefragt>()), &leer);
    // The source has neither a kit nor a name and returns an empty project, which the dialog
    // replaces with its own default text.
    EXPECT_EQ(dialog.einstellungen().projekt, "Eigenes Projekt");
    EXPECT_EQ(dialog.einstellungen().blattformat, Blattformat::a4);
    EXPECT_EQ(dialog.einstellungen().ausrichtung, Ausrichtung::quer);
    EXPECT_EQ(dialog.standWahl(), nullptr);
    EXPECT_TRUE(dialog.zeigtZeile(dialog.massstabWahl()));
    // Choosing 1:100 before fitting is switched on shows that hiding the row leaves the chosen
    // scale in the settings instead of resetting it.
    dialog.massstabWahl()->setCurrentIndex(2);
    dialog.einpassen()->setChecked(true);
    EXPECT_FALSE(dialog.zeigtZeile(dialog.massstabWahl()));
    EXPECT_TRUE(dialog.einstellungen().einpassen);
    EXPECT_EQ(dialog.einstellungen().massstab, Massstab::m1_100);
    // Index 1 is the first storey, so the entry in front of it is not a storey.
    dialog.geschossWahl()->setCurrentIndex(1);
    EXPECT_EQ(dialog.einstellungen().geschossId, c.dokument().geschosse[0].id);

    namespace DT = kelvo::ui::DesignTokens;
    const QDir bilder(QStringLiteral(KELVO_BINARY_DIR "/pictures/cad-plan"));
    // The dialog is pictured once per theme and the images go into the build folder.
    for (const DT::Theme* thema : {&DT::Themes::light(), &DT::Themes::dark()})
        kelvo::ui::test::themenBild(dialog, bilder, QStringLiteral("plan-export"), *thema);
}

TEST(PlanDruck, PagesPaperAndTheLogLineAlsoWhenCancelled) {
    peBrauche("pdfinfo");
    TempOrdner ordner("kelvo-plandruck");
    auto& log = kelvo::app::test::LogMitschnitt::shared();
    // Prints through a replaced dialog that redirects the printer to a PDF in the test folder and
    // accepts, then returns what pdfinfo reads from it. An alert on the way fails the test.
    const auto druckeNach = [&](const CADDocument& d, const PlanEinstellungen& e, const std::string& name) {
        PlanDruck::Dienste dienste;
        const auto ziel = ordner / name;
        dienste.druckDialog = [ziel](QPrinter& drucker, QWidget*) {
            drucker.setOutputFormat(QPrinter::PdfFormat);
            drucker.setOutputFileName(QString::fromStdString(ziel.string()));
            return true;
        };
        dienste.warnung = [](QWidget*, const QString& n, const QString& i) {
            ADD_FAILURE() << n.toStdString() << ": " << i.toStdString();
        };
        PlanDruck::drucken(nullptr, d, e, dienste);
        return peInfo(ziel);
    };

    const auto zweiBlaetter = peZweiBlaetter();
    // Stored sheets take the place of storeys: two sheets, two pages. The paper comes from the
    // print settings, so the first page is A4 landscape although the sheets themselves are A3 and
    // A1.
    const auto a4 = druckeNach(zweiBlaetter, PlanDruck::druckEinstellungen(zweiBlaetter), "zwei.pdf");
    EXPECT_EQ(a4.anzahl, 2);
    EXPECT_NEAR(a4.breite, 841.89, 1);
    EXPECT_NEAR(a4.hoehe, 595.28, 1);

    const auto drei = peHaus(3);
    // This house has no stored sheets, so its storeys become the pages.
    EXPECT_EQ(druckeNach(drei, peEinstellungen(), "drei.pdf").anzahl, 3);
    auto a3 = peEinstellungen();
    // A3 landscape is 420 by 297 mm, which is 1190.55 by 841.89 points; the named storey limits
    // the print to one page.
    a3.blattformat = Blattformat::a3;
    a3.geschossId = drei.geschosse[0].id;
    const auto eines = druckeNach(drei, a3, "a3.pdf");
    EXPECT_EQ(eines.anzahl, 1);
    EXPECT_NEAR(eines.breite, 1190.55, 1);
    EXPECT_NEAR(eines.hoehe, 841.89, 1);

    // Entries left by the prints above are taken out first, so the line found below belongs to the
    // cancelled print.
    log.neueEintraege();
    PlanDruck::Dienste abbrechen;
    // Returning false is how the dialog reports a cancel.
    abbrechen.druckDialog = [](QPrinter&, QWidget*) { return false; };
    abbrechen.warnung = [](QWidget*, const QString&, const QString&) {
        ADD_FAILURE() << "no alert expected";
    };
    PlanDruck::drucken(nullptr, drei, peEinstellungen(), abbrechen);
    const auto zeile = log.eintrag("cad_plan_drucken");
    ASSERT_TRUE(zeile.has_value());
    // The page count is logged even though nothing was printed: three storeys, three pages.
    EXPECT_EQ(peDetail(*zeile, "seiten"), "3");
}

// The fonts of a PDF as pdffonts lists them, one line each.
std::vector<std::string> peSchriften(const std::filesystem::path& pdf) {
    // pdffonts prints two heading lines before the fonts. A PDF without fonts yields just these
    // two, and so an empty list; a one-line error message is skipped in the same way.
    std::istringstream zeilen(befehlsAusgabe("pdffonts '" + pdf.string() + "' 2>&1"));
    std::vector<std::string> schriften;
    std::string zeile;
    for (int i = 0; std::getline(zeilen, zeile); ++i)
        if (i >= 2 && !zeile.empty()) schriften.push_back(zeile); // below the header and its rule
    return schriften;
}

// The boxes of each page's words `wort`, as pdftotext finds them: width and height in points.
std::vector<std::vector<std::pair<double, double>>> peWortBoxen(const std::filesystem::path& pdf,
                                                                const std::string& wort) {
    // The text has to stay in a named variable, because the regex iterator below keeps pointing
    // into it.
    const std::string html = befehlsAusgabe("pdftotext -bbox '" + pdf.string() + "' - 2>&1");
    std::vector<std::vector<std::pair<double, double>>> seiten;
    // Two alternatives in one pattern, a page start or a whole word with its box, so that a single
    // pass in document order meets the words after the page they belong to.
    const std::regex muster(R"re(<page |<word xMin="([0-9.]+)" yMin="([0-9.]+)" )re"
                            R"re(xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), muster); it != std::sregex_iterator();
         ++it) {
        const auto& m = *it;
        // A page start opens a new list even if no matching word follows, so the outer size equals
        // the number of pages. In this case the groups are empty and must not be converted to
        // numbers.
        if (m.str(0) == "<page ") {
            seiten.emplace_back();
        } else if (!seiten.empty() && m.str(5) == wort) {
            // Width is xMax - xMin and height yMax - yMin: a word from 10 to 50 across and from 20
            // to 30 down gives 40 by 10.
            seiten.back().emplace_back(std::stod(m.str(3)) - std::stod(m.str(1)),
                                       std::stod(m.str(4)) - std::stod(m.str(2)));
        }
    }
    return seiten;
}

// The print keeps text and lines as vectors: each stored sheet on the chosen A4 landscape paper, the
// A3 portrait sheet turned a quarter, the A1 landscape one as it lies, both shrunk to fit.
TEST(PlanDruck, VektorenAufDemGewaehltenPapierGedrehtWennNoetig) {
    for (const char* programm : {"pdfinfo", "pdffonts", "pdftotext"})
        peBrauche(programm);
    TempOrdner ordner("kelvo-plandruck-vektor");
    const auto ziel = ordner / "blaetter.pdf";
    const auto d = peZweiBlaetter();
    PlanDruck::Dienste dienste;
    dienste.druckDialog = [&](QPrinter& drucker, QWidget*) {
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(QString::fromStdString(ziel.string()));
        return true;
    };
    dienste.warnung = [](QWidget*, const QString& n, const QString& i) {
        ADD_FAILURE() << n.toStdString() << ": " << i.toStdString();
    };
    PlanDruck::drucken(nullptr, d, PlanDruck::druckEinstellungen(d), dienste);
    const auto info = peInfo(ziel);
    EXPECT_EQ(info.anzahl, 2);
    EXPECT_NEAR(info.breite, 841.89, 1);
    EXPECT_NEAR(info.hoehe, 595.28, 1);
    EXPECT_FALSE(peSchriften(ziel).empty()) << "text as text, not as a picture";
    // The listing of pdfimages starts with two heading lines; tail drops them and wc counts the
    // images left, so "0" means that no part of the page was printed as a picture.
    EXPECT_EQ(befehlsAusgabe("pdfimages -list '" + ziel.string() + "' 2>/dev/null | tail -n +3 | wc -l"),
              "0\n");

    // The title block's label, on both sheets.
    const auto seiten = peWortBoxen(ziel, "Projekt:");
    ASSERT_EQ(seiten.size(), 2u);
    // An empty list would let the loops below pass without checking a single word, hence these two
    // assertions.
    ASSERT_FALSE(seiten[0].empty());
    ASSERT_FALSE(seiten[1].empty());
    // Level text makes the box of "Projekt:" wider than high. A quarter turn swaps the two, so
    // height above width proves that the first sheet was rotated.
    for (const auto& [b, h] : seiten[0])
        EXPECT_GT(h, b) << "the portrait sheet runs across the landscape paper";
    for (const auto& [b, h] : seiten[1])
        EXPECT_GT(b, h) << "the landscape sheet keeps its direction";
}

// Printing into a file that cannot be written completely shows the failure and leaves the earlier file
// byte-identical, with nothing beside it.
TEST(PlanDruck, EinMisslungenerDruckInEineDateiLaesstSieStehen) {
    TempOrdner ordner("kelvo-plandruck-fehler");
    const auto ziel = ordner / "alt.pdf";
    const auto drei = peHaus(3);
    // Two ways to fail: a size limit of 4096 bytes, which the PDF outgrows while it is being
    // written, and a file whose owner may only read it.
    const struct {
        const char* was;
        rlim_t dateiGrenze;
        std::filesystem::perms rechte;
    } faelle[] = {
        {"Dateigrenze", 4096, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write},
        {"schreibgeschützt", RLIM_INFINITY, std::filesystem::perms::owner_read},
    };
    for (const auto& f : faelle) {
        // The old content is written before the rights are reduced; the other way round, the
        // read-only case could not prepare its own file.
        std::ofstream(ziel) << "alt";
        std::filesystem::permissions(ziel, f.rechte);
        std::vector<std::string> warnungen;
        PlanDruck::Dienste dienste;
        dienste.druckDialog = [&](QPrinter& drucker, QWidget*) {
            drucker.setOutputFormat(QPrinter::PdfFormat);
            drucker.setOutputFileName(QString::fromStdString(ziel.string()));
            return true;
        };
        dienste.warnung = [&](QWidget*, const QString&, const QString& info) {
            warnungen.push_back(info.toStdString());
        };
        rlimit alt{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &alt), 0);
        // By default SIGXFSZ ends the process once a write passes the size limit. Ignored, it lets
        // the write fail with an error that the print code can report.
        auto* const signalVorher = std::signal(SIGXFSZ, SIG_IGN);
        rlimit grenze = alt;
        // The soft limit alone is changed and the hard one kept, so an unprivileged process may
        // raise it again afterwards.
        grenze.rlim_cur = f.dateiGrenze;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &grenze), 0);
        PlanDruck::drucken(nullptr, drei, peEinstellungen(), dienste);
        ::setrlimit(RLIMIT_FSIZE, &alt);
        // Limit and signal handler are put back before the results are checked, because a failed
        // ASSERT leaves the test at once and would pass both on to the tests that follow.
        std::signal(SIGXFSZ, signalVorher);

        ASSERT_EQ(warnungen.size(), 1u) << f.was;
        EXPECT_NE(warnungen[0].find(ziel.filename().string()), std::string::npos)
            << f.was << ": " << warnungen[0];
        // Write permission is returned so that the next round can fill the file again.
        std::filesystem::permissions(ziel, std::filesystem::perms::owner_read |
                                               std::filesystem::perms::owner_write);
        std::ifstream datei(ziel, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(datei), {}), "alt") << f.was;
        // The folder may hold the target and nothing else; a temporary file left by the failed
        // print would be found here.
        for (const auto& eintrag : std::filesystem::directory_iterator(ordner.path))
            EXPECT_EQ(eintrag.path(), ziel) << f.was << ": left behind";
    }
}

// An L-shaped bungalow of 12 × 8 m in 365 mm walls with a section line "A" running through it and
// past its walls, as a newcomer draws it.
CADDocument peBungalow() {
    CADWerkzeugController c;
    const CADPoint ecken[] = {{0, 0}, {12000, 0}, {12000, 8000}, {5000, 8000}, {5000, 4000}, {0, 4000}};
    // The modulo closes the outline: with six corners the last wall runs from corner 5 back to
    // corner 0.
    for (std::size_t i = 0; i < std::size(ecken); ++i)
        kelvo::app::test::testWand(c, ecken[i], ecken[(i + 1) % std::size(ecken)], 365);
    auto d = c.dokument();
    d.titel = "Bungalow";
    // The section line runs from y = -1500 to 9500, 11000 mm in all. At 1:50 that is 220 mm, more
    // than the 210 mm height of A4 landscape, while the wall outline of 12000 by 8000 mm needs
    // just 240 by 160 mm.
    d.schnitte.emplace(
        {CADSchnitt{UUID::generate(), d.ebenen[0].id, "A", {8000, -1500}, {8000, 9500}, true}});
    return d;
}

// Printing at the print command's settings (A4 landscape, 1:50) cuts what passes the paper as an export
// at them does: the same warning with the same text, before the print panel; a plan that fits prints
// without one.
TEST(PlanDruck, WasUeberDasBlattReichtWirdVorDemDruckGemeldet) {
    const auto haus = peBungalow();
    const auto einstellungen = PlanDruck::druckEinstellungen(haus);
    // The overflow depends on exactly this paper and scale, so the test stops here if the defaults
    // of the print command change.
    ASSERT_EQ(einstellungen.blattformat, Blattformat::a4);
    ASSERT_EQ(einstellungen.massstab, Massstab::m1_50);

    TempOrdner ordner("kelvo-plandruck-abschnitt");
    auto g = std::make_shared<PlanGefragt>();
    g->ziel = ordner / "export.pdf";
    // The export runs first and supplies the warning that the print is compared with.
    ASSERT_TRUE(exportierePlan(nullptr, PlanExportFormat::pdf, einstellungen, haus,
                               kelvo::app::test::planDienste(g)));
    ASSERT_EQ(g->warnungen.size(), 1u) << "the export at the print's settings warns";

    // Dialog and warning write into the same list, so their positions in it show which came first.
    std::vector<std::string> schritte;
    PlanDruck::Dienste dienste;
    dienste.druckDialog = [&](QPrinter&, QWidget*) {
        schritte.push_back("druckDialog");
        // The dialog cancels, so nothing is printed; the warning must have appeared by then all
        // the same.
        return false;
    };
    dienste.warnung = [&](QWidget*, const QString& nachricht, const QString& info) {
        schritte.push_back(nachricht.toStdString() + "|" + info.toStdString());
    };
    PlanDruck::drucken(nullptr, haus, einstellungen, dienste);
    ASSERT_EQ(schritte.size(), 2u);
    EXPECT_EQ(schritte[0], (g->warnungen[0].first + "|" + g->warnungen[0].second).toStdString());
    EXPECT_EQ(schritte[1], "druckDialog");

    // The callbacks hold this list by reference and are used again, so it is emptied first. The
    // 6000 mm wall takes 120 mm at 1:50 and fits, which leaves the dialog as the sole step.
    schritte.clear();
    const auto klein = peHaus(1);
    PlanDruck::drucken(nullptr, klein, PlanDruck::druckEinstellungen(klein), dienste);
    EXPECT_EQ(schritte, std::vector<std::string>{"druckDialog"});
}

// Through CUPS to a queue of a server the test starts itself: the two stored sheets arrive as one
// job whose PDF, made by CUPS's filters, has two pages.
TEST(PlanDruck, ZweiBlaetterUeberCUPS) {
    peBrauche("pdfinfo");
    if (const auto fehlt = kelvo::testwerkzeuge::TestCupsd::fehlendeTeile(); !fehlt.empty())
        KELVO_WERKZEUG_FEHLT(fehlt);
    kelvo::testwerkzeuge::TestCupsd server;
    // The process is pointed at the test's own server before the printer is chosen, since the
    // dialog below selects the queue by name.
    server.fuerDiesenProzess();

    const auto d = peZweiBlaetter();
    PlanDruck::Dienste dienste;
    std::string gewaehlt;
    dienste.druckDialog = [&](QPrinter& drucker, QWidget*) {
        drucker.setOutputFormat(QPrinter::NativeFormat);
        drucker.setPrinterName(QString::fromStdString(server.warteschlange()));
        // The name is read back from the printer instead of being taken for granted; a queue that
        // the print support does not know would show up as a difference in the assertion below.
        gewaehlt = drucker.printerName().toStdString();
        // If the printer did not stay in native format this acts like a cancel, and no job is
        // sent.
        return drucker.outputFormat() == QPrinter::NativeFormat;
    };
    dienste.warnung = [](QWidget*, const QString& n, const QString& i) {
        ADD_FAILURE() << n.toStdString() << ": " << i.toStdString();
    };
    PlanDruck::drucken(nullptr, d, PlanDruck::druckEinstellungen(d), dienste);
    ASSERT_EQ(gewaehlt, server.warteschlange()) << "the print support does not see the test's server";
    // Printing returns before CUPS has finished its work, so the output is read only after the job
    // has been waited for. The server's log is added to a failure message.
    ASSERT_TRUE(server.warteAufAuftraege(1)) << server.protokoll();
    EXPECT_EQ(peInfo(server.ausgabe()).anzahl, 2) << server.protokoll();
    // The queue got the pages as a PDF with its text, not as pictures.
    if (programmVorhanden("pdffonts")) {
        EXPECT_FALSE(peSchriften(server.ausgabe()).empty());
    }
    if (programmVorhanden("pdftotext")) {
        EXPECT_NE(befehlsAusgabe("pdftotext '" + server.ausgabe().string() + "' - 2>&1").find("Projekt:"),
                  std::string::npos);
    }
}

} // namespace plan_export_tests

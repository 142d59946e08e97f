// Printing through the injected dialog into PDF files, judged by poppler's pdfinfo and pdftoppm.
#include <gtest/gtest.h>

#include <QPrinter>
#include <csignal>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <sys/resource.h>

#include "KelvoUI/qt/print/KelvoPrintOperation.hpp"
#include "KelvoUI/qt/tests/print/PrintTestInhalt.hpp"
#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestCupsd.hpp"
#include "testsupport/KelvoTestTools.hpp"

namespace kelvo_print_operation_tests {

using namespace kelvo::ui;
using kelvo::testwerkzeuge::befehlsAusgabe;

// Printing is offered without a dialog service: the system's is not a default of the tests' form.
using Drucken = bool(const std::shared_ptr<KelvoPrintable>&, const KelvoPrintSettings&, QWidget*);
template <typename O> constexpr bool druecktOhneDienste = requires {
    static_cast<Drucken*>(&O::run);
};
static_assert(druecktOhneDienste<KelvoPrintOperation>);
using kelvo::testwerkzeuge::programmVorhanden;
using kelvo::testwerkzeuge::TempOrdner;
using kelvo::ui::test::PrintTestInhalt;

namespace {

struct PotDialog {
    int aufrufe = 0;
    int seiten = 0;
    int kopien = 0;
    // Pages chosen in the dialog, 1-based within the selected ones; none prints all.
    std::optional<std::pair<int, int>> auswahl;
};

// A dialog that sends the job into a PDF file and remembers what it was shown.
KelvoPrintOperation::Dienste potNachPDF(const std::filesystem::path& ziel, PotDialog& dialog) {
    KelvoPrintOperation::Dienste d;
    d.druckDialog = [ziel, &dialog](QPrinter& drucker, QWidget*, int seiten) {
        ++dialog.aufrufe;
        dialog.seiten = seiten;
        dialog.kopien = drucker.copyCount();
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(QString::fromStdString(ziel.string()));
        if (dialog.auswahl) {
            drucker.setPrintRange(QPrinter::PageRange);
            drucker.setFromTo(dialog.auswahl->first, dialog.auswahl->second);
        }
        return true;
    };
    return d;
}

std::string potZeile(const std::string& info, const std::string& anfang) {
    std::istringstream zeilen(info);
    for (std::string zeile; std::getline(zeilen, zeile);)
        if (zeile.rfind(anfang, 0) == 0) return zeile;
    return {};
}

// Page 1 at 144 dpi as grey values, row by row.
struct PotBild {
    int breite = 0;
    int hoehe = 0;
    std::string pixel;
    int grau(int x, int y) const {
        return static_cast<unsigned char>(pixel.at(static_cast<size_t>(y * breite + x)));
    }
};

PotBild potSeite(const std::filesystem::path& pdf, const TempOrdner& ordner) {
    const auto stamm = (ordner / "seite").string();
    befehlsAusgabe("pdftoppm -gray -r 144 -f 1 -l 1 -singlefile '" + pdf.string() + "' '" + stamm + "'");
    std::ifstream datei(stamm + ".pgm", std::ios::binary);
    PotBild bild;
    std::string kennung;
    int tiefe = 0;
    datei >> kennung >> bild.breite >> bild.hoehe >> tiefe;
    datei.get();
    bild.pixel.assign(std::istreambuf_iterator<char>(datei), {});
    EXPECT_EQ(kennung, "P5");
    EXPECT_EQ(bild.pixel.size(), static_cast<size_t>(bild.breite * bild.hoehe));
    return bild;
}

// The first row from the top in column x whose grey is below 200.
int potErsteDunkleZeile(const PotBild& bild, int x) {
    for (int y = 0; y < bild.hoehe; ++y)
        if (bild.grau(x, y) < 200) return y;
    return -1;
}

} // namespace

TEST(KelvoPrintOperation, TwoLandscapePagesOfA4WithTheCopiesPresetAndDrawnOnPaper) {
    if (!programmVorhanden("pdfinfo")) KELVO_WERKZEUG_FEHLT("pdfinfo (poppler-utils) is missing");
    TempOrdner ordner("kelvo-druck");
    const auto inhalt = std::make_shared<PrintTestInhalt>(std::vector<QSizeF>{{842, 595}, {421, 297.5}});
    KelvoPrintSettings quer = KelvoPrintSettings::standard();
    quer.orientation = KelvoPageOrientation::landscape;
    quer.copies = 3;
    PotDialog dialog;
    EXPECT_TRUE(KelvoPrintOperation::run(inhalt, quer, nullptr, potNachPDF(ordner / "quer.pdf", dialog)));
    EXPECT_EQ(dialog.aufrufe, 1);
    EXPECT_EQ(dialog.seiten, 2);
    EXPECT_EQ(dialog.kopien, 3);
    const auto info = befehlsAusgabe("pdfinfo '" + (ordner / "quer.pdf").string() + "'");
    EXPECT_NE(potZeile(info, "Pages:").find(" 2"), std::string::npos) << info;
    EXPECT_NE(potZeile(info, "Page size:").find(" 842 x 595 pts"), std::string::npos) << info;
    EXPECT_EQ(inhalt->gezeichnet, (std::vector<std::int64_t>{0, 1}));
    EXPECT_EQ(inhalt->erscheinungen,
              (std::vector<AppearanceName>{AppearanceName::aqua, AppearanceName::aqua}));
    // The second page is fitted at twice its size, filling the sheet.
    EXPECT_EQ(inhalt->rechtecke[1], QRectF(0, 0, 421, 297.5));
    EXPECT_DOUBLE_EQ(inhalt->transformationen[1].m11(), 2.0);
    EXPECT_DOUBLE_EQ(inhalt->transformationen[1].dx(), 0.0);

    // Pages chosen in the dialog count within the selected ones: the second of pages 2...3 is page 3.
    const auto drei = std::make_shared<PrintTestInhalt>(std::vector<QSizeF>(3, QSizeF(100, 100)));
    KelvoPrintSettings bereich = KelvoPrintSettings::standard();
    bereich.pageRange = KelvoPageRange{2, 3};
    PotDialog auswahl;
    auswahl.auswahl = std::pair{2, 2};
    EXPECT_TRUE(
        KelvoPrintOperation::run(drei, bereich, nullptr, potNachPDF(ordner / "auswahl.pdf", auswahl)));
    EXPECT_EQ(auswahl.seiten, 2);
    EXPECT_EQ(drei->gezeichnet, (std::vector<std::int64_t>{2}));
}

TEST(KelvoPrintOperation, ContentLandsCentredAndScaledOnTheSheet) {
    if (!programmVorhanden("pdftoppm")) KELVO_WERKZEUG_FEHLT("pdftoppm (poppler-utils) is missing");
    TempOrdner ordner("kelvo-druck-lage");
    const auto inhalt = std::make_shared<PrintTestInhalt>(std::vector<QSizeF>{{1190, 842}});
    PotDialog dialog;
    ASSERT_TRUE(KelvoPrintOperation::run(inhalt, KelvoPrintSettings::standard(), nullptr,
                                         potNachPDF(ordner / "einpassen.pdf", dialog)));
    // At 144 dpi: scale 0.5 puts the content 210.5 pt (421 px) below the top and 421 pt high.
    const PotBild eingepasst = potSeite(ordner / "einpassen.pdf", ordner);
    ASSERT_EQ(eingepasst.breite, 1190);
    ASSERT_EQ(eingepasst.hoehe, 1684);
    EXPECT_NEAR(potErsteDunkleZeile(eingepasst, 100), 421, 1);
    EXPECT_LT(eingepasst.grau(100, 1684 - 421 - 3), 200);
    EXPECT_GT(eingepasst.grau(100, 1684 - 421 + 3), 200);
    // Left half black up to the middle of the sheet, then grey.
    EXPECT_LT(eingepasst.grau(590, 842), 40);
    EXPECT_NEAR(eingepasst.grau(600, 842), 128, 20);

    // At actual size the 1190 pt page overflows by 297.5 pt on either side: its middle is the sheet's.
    KelvoPrintSettings original = KelvoPrintSettings::standard();
    original.scaleMode = KelvoScaleMode::actualSize;
    ASSERT_TRUE(
        KelvoPrintOperation::run(inhalt, original, nullptr, potNachPDF(ordner / "original.pdf", dialog)));
    const PotBild echt = potSeite(ordner / "original.pdf", ordner);
    EXPECT_LT(echt.grau(590, 200), 40);
    EXPECT_NEAR(echt.grau(600, 200), 128, 20);
    EXPECT_EQ(potErsteDunkleZeile(echt, 10), 0);
    EXPECT_DOUBLE_EQ(inhalt->transformationen.back().dx(), -297.5);
}

TEST(KelvoPrintOperation, NothingToPrintCancelAndAFailingPainterReturnFalse) {
    TempOrdner ordner("kelvo-druck-nichts");
    PotDialog dialog;
    const auto leer = std::make_shared<PrintTestInhalt>(std::vector<QSizeF>{});
    EXPECT_FALSE(KelvoPrintOperation::run(leer, KelvoPrintSettings::standard(), nullptr,
                                          potNachPDF(ordner / "a.pdf", dialog)));
    const auto drei = std::make_shared<PrintTestInhalt>(std::vector<QSizeF>(3, QSizeF(100, 100)));
    KelvoPrintSettings jenseits = KelvoPrintSettings::standard();
    jenseits.pageRange = KelvoPageRange{5, 7};
    EXPECT_FALSE(KelvoPrintOperation::run(drei, jenseits, nullptr, potNachPDF(ordner / "b.pdf", dialog)));
    EXPECT_FALSE(KelvoPrintOperation::run(nullptr, KelvoPrintSettings::standard(), nullptr,
                                          potNachPDF(ordner / "c.pdf", dialog)));
    EXPECT_EQ(dialog.aufrufe, 0);

    // A count no dialog can show is refused before any page list is made; a range of it still prints.
    struct Riesig : KelvoPrintable {
        std::int64_t pageCount() const override { return std::numeric_limits<std::int64_t>::max(); }
        QSizeF pageSize(std::int64_t) const override { return {100, 100}; }
        void draw(std::int64_t, QPainter&, const QRectF&) override {}
    };
    const auto riesig = std::make_shared<Riesig>();
    EXPECT_FALSE(KelvoPrintOperation::run(riesig, KelvoPrintSettings::standard(), nullptr,
                                          potNachPDF(ordner / "d.pdf", dialog)));
    EXPECT_EQ(dialog.aufrufe, 0);
    KelvoPrintSettings zwei = KelvoPrintSettings::standard();
    zwei.pageRange = KelvoPageRange{1, 2};
    EXPECT_TRUE(KelvoPrintOperation::run(riesig, zwei, nullptr, potNachPDF(ordner / "e.pdf", dialog)));
    EXPECT_EQ(dialog.seiten, 2);

    KelvoPrintOperation::Dienste abbrechen;
    abbrechen.druckDialog = [](QPrinter&, QWidget*, int) { return false; };
    EXPECT_FALSE(KelvoPrintOperation::run(drei, KelvoPrintSettings::standard(), nullptr, abbrechen));
    EXPECT_TRUE(drei->gezeichnet.empty());

    // Drawing that throws: the job is aborted and reported as not printed.
    struct Kaputt : KelvoPrintable {
        std::int64_t pageCount() const override { return 2; }
        QSizeF pageSize(std::int64_t) const override { return {100, 100}; }
        void draw(std::int64_t seite, QPainter&, const QRectF&) override {
            if (seite == 1) throw std::runtime_error("kaputt");
        }
    };
    // An existing file stays as it was, and nothing else is left in its folder: after drawing that
    // fails, and after a write the system refuses half way (a file size limit, as on a full disk).
    TempOrdner altOrdner("kelvo-druck-alt");
    const auto alt = altOrdner / "alt.pdf";
    std::ofstream(alt) << "alt";
    EXPECT_FALSE(KelvoPrintOperation::run(std::make_shared<Kaputt>(), KelvoPrintSettings::standard(), nullptr,
                                          potNachPDF(alt, dialog)));
    rlimit vorher{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &vorher), 0);
    auto* const signalVorher = std::signal(SIGXFSZ, SIG_IGN);
    rlimit grenze = vorher;
    grenze.rlim_cur = 2048;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &grenze), 0);
    const bool gedruckt =
        KelvoPrintOperation::run(drei, KelvoPrintSettings::standard(), nullptr, potNachPDF(alt, dialog));
    ::setrlimit(RLIMIT_FSIZE, &vorher);
    std::signal(SIGXFSZ, signalVorher);
    EXPECT_FALSE(gedruckt);
    std::ifstream altDatei(alt);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(altDatei), {}), "alt");
    for (const auto& eintrag : std::filesystem::directory_iterator(altOrdner.path))
        EXPECT_EQ(eintrag.path(), alt) << "left behind";

    // A file that cannot be made: the painter does not begin.
    EXPECT_FALSE(KelvoPrintOperation::run(drei, KelvoPrintSettings::standard(), nullptr,
                                          potNachPDF(ordner / "fehlt" / "x.pdf", dialog)));
    EXPECT_FALSE(std::filesystem::exists(ordner / "fehlt"));
}

// Through a real CUPS queue on a server of the test's own: two pages arrive as a two-page PDF.
TEST(KelvoPrintOperation, TwoPagesThroughACupsQueue) {
    if (!programmVorhanden("pdfinfo")) KELVO_WERKZEUG_FEHLT("pdfinfo (poppler-utils) is missing");
    if (const auto fehlt = kelvo::testwerkzeuge::TestCupsd::fehlendeTeile(); !fehlt.empty())
        KELVO_WERKZEUG_FEHLT(fehlt);
    kelvo::testwerkzeuge::TestCupsd server;
    server.fuerDiesenProzess();
    const auto inhalt = std::make_shared<PrintTestInhalt>(std::vector<QSizeF>{{595, 842}, {595, 842}});
    KelvoPrintOperation::Dienste dienste;
    std::string gewaehlt;
    dienste.druckDialog = [&](QPrinter& drucker, QWidget*, int) {
        drucker.setOutputFormat(QPrinter::NativeFormat);
        drucker.setPrinterName(QString::fromStdString(server.warteschlange()));
        gewaehlt = drucker.printerName().toStdString();
        return drucker.outputFormat() == QPrinter::NativeFormat;
    };
    EXPECT_TRUE(KelvoPrintOperation::run(inhalt, KelvoPrintSettings::standard(), nullptr, dienste));
    ASSERT_EQ(gewaehlt, server.warteschlange()) << "the print support does not see the test's server";
    ASSERT_TRUE(server.warteAufAuftraege(1)) << server.protokoll();
    const auto info = befehlsAusgabe("pdfinfo '" + server.ausgabe().string() + "'");
    EXPECT_NE(potZeile(info, "Pages:").find(" 2"), std::string::npos) << info << server.protokoll();
}

} // namespace kelvo_print_operation_tests

/*
 * Prints a document's plans: daten makes one PDF, and drucken checks it, warns of content passing
 * the paper, shows the print panel and sends the pages on. The PDF is made first, so a failure
 * there is reported before a panel opens. After the panel the output takes one of three ways: into
 * the PDF file chosen, as a job to the CUPS queue, or through Qt's painter with each page as a
 * picture. Panel and warnings go through Dienste, so a caller can replace them.
 */
#include "KelvoCADAppLib/plan/PlanDruck.hpp"

#include "KelvoCAD/plan/CADPlan.hpp"
#include "KelvoCAD/plan/CADPlanExport.hpp"
#include "KelvoCADAppLib/plan/BrandkitStempelQuelle.hpp"
#include "KelvoCADAppLib/plan/PlanExport.hpp"
#include "KelvoCADAppLib/text/CADAnzeigeText.hpp"
#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"
#include "KelvoDiagnosticsKit/KelvoLog.hpp"
#include "KelvoPlatform/AtomicFile.hpp"
#include "KelvoPlatform/PDFDokument.hpp"
#include "KelvoUI/qt/controls/KelvoMeldungsTexte.hpp"
#include "KelvoUI/qt/print/KelvoPrintOperation.hpp"
#include "KelvoUI/qt/shell/KelvoMenuTitel.hpp"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryFile>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <dlfcn.h>
#include <optional>
#include <stdexcept>

namespace kelvo::app::PlanDruck {

namespace {

constexpr double pdHoechstDpi = 600;
// Longest side of a rendered page in pixels. An A1 page, about 2384 pt long, would need 2384 * 600
// / 72 = 19867 pixels at 600 dpi, so its scale is held to 16384 / 2384 = 6.87.
constexpr double pdHoechsteSeite = 16384;

// Menus of the platform's dialogs may retitle the program's own; put the localised ones back.
void pdMenuTitelZurueck() {
    for (auto* w : QApplication::topLevelWidgets())
        if (auto* fenster = qobject_cast<QMainWindow*>(w); fenster && fenster->menuBar())
            ui::KelvoMenuTitel::anwenden(fenster->menuBar());
}

// The print server's client library, as Qt's print support loads it; absent without CUPS.
struct PdCups {
    // Must keep the layout of cups_option_t, because the library allocates and fills these entries
    // itself.
    struct Option {
        char* name;
        char* value;
    };
    // These signatures must match the CUPS functions exactly: dlsym yields bare addresses, and the
    // casts below check nothing.
    int (*addOption)(const char*, const char*, int, Option**) = nullptr;
    void (*freeOptions)(int, Option*) = nullptr;
    int (*printFile)(const char*, const char*, const char*, int, Option*) = nullptr;
    const char* (*getDefault)() = nullptr;
    const char* (*lastErrorString)() = nullptr;

    // Loads the library once per process and remembers a failure as well, so CUPS installed later
    // is noticed after a restart. The pointer returned stays valid, since it points into the
    // static value.
    static const PdCups* laden() {
        static const std::optional<PdCups> geladen = []() -> std::optional<PdCups> {
            // The handle is not closed on success, because the function pointers need the library
            // to stay loaded.
            void* bibliothek = ::dlopen("libcups.so.2", RTLD_NOW | RTLD_GLOBAL);
            if (!bibliothek) return std::nullopt;
            PdCups c;
            c.addOption = reinterpret_cast<decltype(c.addOption)>(::dlsym(bibliothek, "cupsAddOption"));
            c.freeOptions = reinterpret_cast<decltype(c.freeOptions)>(::dlsym(bibliothek, "cupsFreeOptions"));
            c.printFile = reinterpret_cast<decltype(c.printFile)>(::dlsym(bibliothek, "cupsPrintFile"));
            c.getDefault = reinterpret_cast<decltype(c.getDefault)>(::dlsym(bibliothek, "cupsGetDefault"));
            c.lastErrorString =
                reinterpret_cast<decltype(c.lastErrorString)>(::dlsym(bibliothek, "cupsLastErrorString"));
            // All five functions or none, so that callers need no null checks of their own.
            if (!c.addOption || !c.freeOptions || !c.printFile || !c.getDefault || !c.lastErrorString)
                return std::nullopt;
            return c;
        }();
        return geladen ? &*geladen : nullptr;
    }
};

// The finished PDF as one job of the printer's queue. Throws std::runtime_error with the server's
// reason when the queue does not take it.
void pdAnCups(const PdCups& cups, const QPrinter& drucker, const std::string& pdfBytes,
              const QString& titel) {
    QTemporaryFile datei(QDir::tempPath() + QStringLiteral("/kelvo-druck-XXXXXX.pdf"));
    // CUPS opens the file by its name, so buffered bytes must be flushed to it first. A short
    // write counts as a failure too.
    if (!datei.open() ||
        datei.write(pdfBytes.data(), static_cast<qint64>(pdfBytes.size())) !=
            static_cast<qint64>(pdfBytes.size()) ||
        !datei.flush())
        throw std::runtime_error("cannot write " + datei.fileName().toStdString());
    std::string name = drucker.printerName().toStdString();
    // Without a chosen printer the job goes to the server's default one, and fails when there is
    // none either.
    if (name.empty()) {
        const char* standard = cups.getDefault();
        name = standard ? standard : "";
    }
    if (name.empty()) throw std::runtime_error("no printer");
    PdCups::Option* optionen = nullptr;
    int anzahl = 0;
    // cupsAddOption may move the array and returns the new count, so both must be carried on to
    // the print and free calls. A copy count below 1 is sent as "1".
    anzahl =
        cups.addOption("copies", std::to_string(std::max(1, drucker.copyCount())).c_str(), anzahl, &optionen);
    // The file is handed over during this call, so the temporary file may be removed when the
    // function returns.
    const int auftrag = cups.printFile(name.c_str(), QFile::encodeName(datei.fileName()).constData(),
                                       titel.toStdString().c_str(), anzahl, optionen);
    cups.freeOptions(anzahl, optionen);
    // A job number is positive; 0 means the queue refused it.
    if (auftrag <= 0) {
        const char* grund = cups.lastErrorString();
        throw std::runtime_error(name + ": " + (grund ? grund : "the job was refused"));
    }
}

} // namespace

Dienste Dienste::standard() {
    Dienste d;
    d.druckDialog = [](QPrinter& drucker, QWidget* eltern) {
        QPrintDialog dialog(&drucker, eltern);
        return dialog.exec() == QDialog::Accepted;
    };
    d.warnung = [](QWidget* eltern, const QString& nachricht, const QString& info) {
        QMessageBox box(QMessageBox::Warning, nachricht, nachricht, QMessageBox::Ok, eltern);
        box.setInformativeText(info);
        ui::KelvoMeldungsTexte::schlicht(box);
        box.exec();
    };
    return d;
}

// Two or more stored sheets win, and then the given settings are ignored. Otherwise two or more
// storeys with no storey chosen give pages per storey, and anything else a single plan. A document
// with one stored sheet and three storeys thus prints by storey with the given settings. The
// overhang check in drucken repeats the first condition and must change with it.
std::string daten(const cad::CADDocument& dokument, const cad::PlanEinstellungen& einstellungen) {
    if (dokument.plaene.size() >= 2)
        return cad::CADPlanExport::pdfBlattsatz(dokument, cad::CADPlaene::alle(dokument));
    if (dokument.geschosse.size() >= 2 && !einstellungen.geschossId)
        return cad::CADPlanExport::pdfJeGeschoss(dokument, einstellungen, std::nullopt);
    return cad::CADPlanExport::pdf(dokument, einstellungen);
}

cad::PlanEinstellungen druckEinstellungen(const cad::CADDocument& dokument) {
    return cad::PlanEinstellungen::ausQuelle(
        BrandkitStempelQuelle::aktuell(), cad::Blattformat::a4, cad::Ausrichtung::quer, cad::Massstab::m1_50,
        false, std::nullopt, dokument.titel, cad::PlanEinstellungen::heutigesDatum(), true);
}

QPageLayout papier(const cad::PlanEinstellungen& einstellungen) {
    const auto id = [&] {
        switch (einstellungen.blattformat) {
        case cad::Blattformat::a4:
            return QPageSize::A4;
        case cad::Blattformat::a3:
            return QPageSize::A3;
        case cad::Blattformat::a2:
            return QPageSize::A2;
        case cad::Blattformat::a1:
            return QPageSize::A1;
        }
        // Reached only by a value outside the enumeration; the switch has no default, so a
        // compiler can warn about a format added later.
        return QPageSize::A4;
    }();
    const auto lage =
        einstellungen.ausrichtung == cad::Ausrichtung::quer ? QPageLayout::Landscape : QPageLayout::Portrait;
    return QPageLayout(QPageSize(id), lage, QMarginsF(0, 0, 0, 0));
}

void drucken(QWidget* eltern, const cad::CADDocument& dokument, const cad::PlanEinstellungen& einstellungen) {
    drucken(eltern, dokument, einstellungen, Dienste::standard());
}

void drucken(QWidget* eltern, const cad::CADDocument& dokument, const cad::PlanEinstellungen& einstellungen,
             const Dienste& dienste) {
    auto& log = diagnostics::KelvoLog::shared();
    const auto titel = werkzeugText("cad.fehler.drucken.titel");
    std::string bytes;
    try {
        bytes = daten(dokument, einstellungen);
    } catch (const std::exception& e) {
        const auto grund = cadAnzeigeText(e);
        log.error("cad_plan_drucken_fehler", {{"reason", grund}});
        dienste.warnung(eltern, titel, QString::fromStdString(grund));
        return;
    }
    std::optional<platform::PDFDokument> pdf;
    // Unreadable data leaves pdf empty and so ends in the same warning as a PDF without pages.
    try {
        pdf = platform::PDFDokument::ausDaten(bytes);
    } catch (const std::exception&) {
    }
    if (!pdf || pdf->seitenAnzahl() < 1) {
        dienste.warnung(eltern, titel, werkzeugText("cad.fehler.planSeite"));
        return;
    }
    // What passes the paper is cut off in a print as in a file: told before the print panel, by the
    // sheets' rule of `daten` (every stored sheet with its own settings, else the given ones).
    std::vector<cad::PlanEinstellungen> blaetter;
    if (dokument.plaene.size() >= 2) {
        for (const auto& plan : cad::CADPlaene::alle(dokument))
            blaetter.push_back(plan.einstellungen);
    } else {
        blaetter.push_back(einstellungen);
    }
    // This only informs: the print panel follows whatever the user reads here.
    if (const auto meldung = planUeberhang(dokument, blaetter))
        dienste.warnung(eltern, werkzeugText("cad.plan.abschnitt.titel"), *meldung);
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setFullPage(true);
    drucker.setPageLayout(papier(einstellungen));
    const int seiten = pdf->seitenAnzahl();
    log.action("cad_plan_drucken", {{"seiten", std::to_string(seiten)}});
    const bool drucken = dienste.druckDialog(drucker, eltern);
    // Done before the cancel check, since a cancelled panel may have changed the titles as well.
    pdMenuTitelZurueck();
    if (!drucken) return;

    // The pages as vectors on the chosen paper: into the chosen file, else as a PDF job to the queue.
    const QString datei =
        drucker.outputFormat() == QPrinter::PdfFormat ? drucker.outputFileName() : QString();
    // Asked for only with a native printer. PDF output without a file name therefore has neither
    // file nor queue and goes on to Qt's painter below.
    const PdCups* cups = drucker.outputFormat() == QPrinter::NativeFormat ? PdCups::laden() : nullptr;
    if (!datei.isEmpty() || cups) {
        try {
            // The whole sheet in points, in the orientation chosen in the panel, which may differ
            // from the one papier proposed.
            const QRectF blatt = drucker.pageLayout().fullRect(QPageLayout::Point);
            const std::string druck = pdf->aufPapier(blatt.width(), blatt.height());
            if (!datei.isEmpty()) {
                platform::AtomicFile::write(std::filesystem::path(QFile::encodeName(datei).toStdString()),
                                            druck);
            } else {
                pdAnCups(*cups, drucker, druck, QString::fromStdString(dokument.titel));
            }
        } catch (const std::exception& e) {
            const std::string grund = cadAnzeigeText(e);
            log.error("cad_plan_drucken_fehler", {{"reason", grund}});
            dienste.warnung(eltern, titel, QString::fromStdString(grund));
        }
        // Also after a failure: the job is not tried again as pictures.
        return;
    }

    // Without the print server's library Qt's own printing is left: each page as a picture.
    // False when the painter did not begin or did not end cleanly.
    const auto seitenMalen = [&] {
        QPainter maler;
        if (!maler.begin(&drucker)) return false;
        const QRectF blatt = drucker.paperRect(QPrinter::DevicePixel);
        const double dpi = std::min<double>(drucker.resolution(), pdHoechstDpi);
        for (int i = 0; i < seiten; ++i) {
            // The painter's begin already opened the first page. Starting the page before the size
            // check keeps a skipped one as a blank sheet, so later pages hold their place.
            if (i > 0) drucker.newPage();
            const auto groesse = pdf->seitenGroesse(i);
            // Written as a negated comparison so that NaN is skipped too; the divisions below need
            // sizes above zero.
            if (!(groesse.breitePt > 0) || !(groesse.hoehePt > 0)) continue;
            // Turned when page and paper lie differently. A page of 842 x 595 pt on upright paper
            // gives b = 595 and h = 842; a square counts as upright.
            const bool drehen = (groesse.breitePt > groesse.hoehePt) != (blatt.width() > blatt.height());
            const double b = drehen ? groesse.hoehePt : groesse.breitePt;
            const double h = drehen ? groesse.breitePt : groesse.hoehePt;
            // Printer pixels per point; the smaller ratio fits the whole page, and ziel centres it
            // on the paper.
            const double mass = std::min(blatt.width() / b, blatt.height() / h);
            const QRectF ziel(blatt.x() + (blatt.width() - b * mass) / 2,
                              blatt.y() + (blatt.height() - h * mass) / 2, b * mass, h * mass);
            // At the printer's resolution, at most 600 dpi and within the renderer's side limit.
            const double skala = std::min(dpi / 72.0 * (mass * 72.0 / drucker.resolution()),
                                          pdHoechsteSeite / std::max(groesse.breitePt, groesse.hoehePt));
            try {
                const auto rgba = pdf->seiteRendern(i, skala);
                // QImage only wraps the pixels here, so rgba must live until the page is drawn. A
                // row is four bytes per pixel.
                QImage bild(rgba.pixels.data(), static_cast<int>(rgba.width), static_cast<int>(rgba.height),
                            static_cast<qsizetype>(rgba.width) * 4, QImage::Format_RGBA8888);
                // The turned picture now has the proportions of ziel, whose sides were swapped
                // above; without this it would be drawn distorted.
                if (drehen) bild = bild.transformed(QTransform().rotate(90));
                maler.drawImage(ziel, bild);
            } catch (const std::exception& e) {
                log.error("cad_plan_drucken_fehler", {{"reason", cadAnzeigeText(e)}});
            }
        }
        return maler.end();
    };
    // Into a PDF file only when the whole file could be written (an earlier one stays otherwise).
    try {
        // Both a false result and an exception lead to a warning.
        if (!ui::KelvoPrintOperation::druckeVollstaendig(drucker, seitenMalen))
            dienste.warnung(eltern, titel, werkzeugText("cad.fehler.planSeite"));
    } catch (const std::exception& e) {
        const std::string grund = cadAnzeigeText(e);
        log.error("cad_plan_drucken_fehler", {{"reason", grund}});
        dienste.warnung(eltern, titel, QString::fromStdString(grund));
    }
}

} // namespace kelvo::app::PlanDruck

/*
 * Prints the selected pages of a printable through a QPrinter, to a device or into a PDF file. run
 * lets KelvoPrintJob choose the pages, prepares the printer, shows the dialog, then narrows and
 * orders the list by what was chosen there. The painting itself is a closure given to
 * druckeVollstaendig, which calls it directly or, for a PDF file, with the printer pointed at an
 * intermediate file. Each page is drawn by zeichneSeite with the one painter of the job.
 */
#include "KelvoUI/qt/print/KelvoPrintOperation.hpp"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <stdexcept>

#include "KelvoPlatform/AtomicFile.hpp"
#include "KelvoUI/design/KelvoPaperAppearance.hpp"
#include "KelvoUI/qt/print/KelvoPrintJob.hpp"
#include "KelvoUI/qt/print/KelvoPrintable.hpp"
#include "KelvoUI/qt/shell/KelvoMenuTitel.hpp"

namespace kelvo::ui {

namespace {

// A PDF ends with its end-of-file marker, at most followed by line breaks.
bool vollstaendigesPDF(const std::filesystem::path& datei) {
    QFile f(QFile::decodeName(QByteArray::fromStdString(datei.string())));
    if (!f.open(QIODevice::ReadOnly) || f.size() < 5) return false;
    // Only the last 32 bytes are read, enough for the five-character marker and up to 27 line
    // breaks after it.
    f.seek(std::max<qint64>(0, f.size() - 32));
    QByteArray ende = f.readAll();
    while (ende.endsWith('\n') || ende.endsWith('\r'))
        ende.chop(1);
    return ende.endsWith("%%EOF");
}

} // namespace

bool KelvoPrintOperation::druckeVollstaendig(QPrinter& drucker, const std::function<bool()>& malen) {
    const QString ziel = drucker.outputFormat() == QPrinter::PdfFormat ? drucker.outputFileName() : QString();
    // Anything but a PDF with a file name has no file to replace and is painted directly.
    if (ziel.isEmpty()) return malen();
    const std::filesystem::path zielDatei(QFile::encodeName(ziel).toStdString());
    // Tells the two failures apart in the catch block: false only when `malen` returned false. It
    // starts as true so that an error from the file handling, or an exception out of `malen`, is
    // thrown on.
    bool gemalt = true;
    try {
        platform::AtomicFile::writeNamed(zielDatei, [&](const std::filesystem::path& zwischen) {
            // The name has to change before `malen` runs, because the painter opens the output
            // when it begins.
            drucker.setOutputFileName(QFile::decodeName(QByteArray::fromStdString(zwischen.string())));
            gemalt = malen();
            // Leaves writeNamed by an exception so that the target is not replaced; the catch
            // block turns it back into false.
            if (!gemalt) throw std::runtime_error("the painter failed");
            if (!vollstaendigesPDF(zwischen))
                throw platform::AtomicFileError(platform::AtomicFileError::Kind::write, {},
                                                "cannot write " + zielDatei.string());
        });
    } catch (...) {
        // The printer gets its own file name back on failure as on success, so the caller does not
        // find the intermediate one.
        drucker.setOutputFileName(ziel);
        if (!gemalt) return false;
        throw;
    }
    drucker.setOutputFileName(ziel);
    return true;
}

KelvoPrintOperation::Dienste KelvoPrintOperation::Dienste::standard() {
    Dienste d;
    d.druckDialog = [](QPrinter& drucker, QWidget* eltern, int seiten) {
        QPrintDialog dialog(&drucker, eltern);
        dialog.setMinMax(1, seiten);
        const bool gewaehlt = dialog.exec() == QDialog::Accepted;
        // The platform's dialog may retitle the program's own menus; put the localised ones back.
        for (auto* w : QApplication::topLevelWidgets())
            if (auto* fenster = qobject_cast<QMainWindow*>(w); fenster && fenster->menuBar())
                KelvoMenuTitel::anwenden(fenster->menuBar());
        // Returned only now, so the menu titles are also restored after a cancelled dialog.
        return gewaehlt;
    };
    return d;
}

QPageLayout KelvoPrintOperation::papier(const KelvoPrintSettings& settings) {
    // Qt turns the portrait size itself for landscape.
    const QSizeF hoch = paperPoints(settings.paperSize);
    // An integer QSize is read by Qt as points, and the casts cut off any fraction.
    const QPageSize groesse(QSize(static_cast<int>(hoch.width()), static_cast<int>(hoch.height())));
    const auto lage = settings.orientation == KelvoPageOrientation::landscape ? QPageLayout::Landscape
                                                                              : QPageLayout::Portrait;
    return QPageLayout(groesse, lage, QMarginsF(0, 0, 0, 0));
}

void KelvoPrintOperation::zeichneSeite(QPainter& maler, KelvoPrintable& printable,
                                       const KelvoPrintSettings& settings, std::int64_t seite) {
    const QSizeF papier = settings.effectivePaperSize();
    const QSizeF inhalt = printable.pageSize(seite);
    maler.save();
    maler.fillRect(QRectF(QPointF(0, 0), papier), Qt::white);
    // Keeps zero, negative, infinite and NaN sizes away from the scale factor; such a page still
    // gets its white sheet.
    if (inhalt.width() > 0 && inhalt.height() > 0 && std::isfinite(inhalt.width()) &&
        std::isfinite(inhalt.height())) {
        const double s = settings.scaleFactor(inhalt);
        // Moved before scaling, so the offset is in paper points. A 300×200 page at scale 2 on
        // 600×800 paper starts at 0, 200.
        maler.translate((papier.width() - inhalt.width() * s) / 2,
                        (papier.height() - inhalt.height() * s) / 2);
        maler.scale(s, s);
        KelvoPaperAppearance::draw([&] { printable.draw(seite, maler, QRectF(QPointF(0, 0), inhalt)); });
    }
    // All pages share one painter, so without this the shift and scale would carry over to the
    // next page.
    maler.restore();
}

bool KelvoPrintOperation::run(const std::shared_ptr<KelvoPrintable>& printable,
                              const KelvoPrintSettings& settings, QWidget* eltern) {
    return run(printable, settings, eltern, Dienste::standard());
}

bool KelvoPrintOperation::run(const std::shared_ptr<KelvoPrintable>& printable,
                              const KelvoPrintSettings& settings, QWidget* eltern, const Dienste& dienste) {
    if (!printable || !dienste.druckDialog) return false;
    const KelvoPrintJob job(settings);
    const std::int64_t anzahl = printable->pageCount();
    // The dialog counts pages in int; a count beyond it is no document anyone prints.
    const std::int64_t gewaehlt = job.pageIndexCount(anzahl);
    // Checked on the count alone, before pageIndices builds a list of that length.
    if (gewaehlt < 1 || gewaehlt > std::numeric_limits<int>::max()) return false;
    std::vector<std::int64_t> seiten = job.pageIndices(anzahl);

    QPrinter drucker(QPrinter::HighResolution);
    // Puts the painter's origin at the corner of the sheet instead of the printable area, as
    // zeichneSeite expects.
    drucker.setFullPage(true);
    drucker.setPageLayout(papier(settings));
    drucker.setCopyCount(
        static_cast<int>(std::min<std::int64_t>(job.copies(), std::numeric_limits<int>::max())));
    if (!dienste.druckDialog(drucker, eltern, static_cast<int>(seiten.size()))) return false;

    // Pages chosen in the dialog count within the selected pages, 1 to their number.
    if (drucker.printRange() == QPrinter::PageRange && drucker.fromPage() > 0) {
        // If the settings select pages 5 to 9, `seiten` is {4, 5, 6, 7, 8}, and 2 to 3 in the
        // dialog leaves {5, 6}. An end below the start counts as the start page alone; a start
        // beyond the list prints nothing.
        const auto von = static_cast<size_t>(drucker.fromPage());
        const auto bis =
            std::min(static_cast<size_t>(std::max(drucker.toPage(), drucker.fromPage())), seiten.size());
        if (von > bis) return false;
        seiten = std::vector<std::int64_t>(seiten.begin() + static_cast<std::ptrdiff_t>(von - 1),
                                           seiten.begin() + static_cast<std::ptrdiff_t>(bis));
    }
    // Qt only records the chosen order; putting the pages into it is left to the program.
    if (drucker.pageOrder() == QPrinter::LastPageFirst) std::reverse(seiten.begin(), seiten.end());

    // One device unit a point, as in the preview: point-sized fonts keep their size.
    drucker.setResolution(72);
    const auto drucke = [&] {
        QPainter maler;
        if (!maler.begin(&drucker)) return false;
        bool ok = true;
        try {
            for (size_t i = 0; i < seiten.size() && ok; ++i) {
                // The painter's begin already opens the first page, so a new one is requested only
                // from the second on.
                if (i > 0) ok = drucker.newPage();
                if (ok) zeichneSeite(maler, *printable, settings, seiten[i]);
            }
        } catch (const std::exception&) {
            // The host's drawing failed: the job is reported as not printed.
            ok = false;
        }
        if (!ok) {
            // Half a job is not sent.
            drucker.abort();
            maler.end();
            return false;
        }
        // The last output is finished here, so its result decides whether the job counts as
        // printed.
        return maler.end();
    };
    try {
        return druckeVollstaendig(drucker, drucke);
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace kelvo::ui

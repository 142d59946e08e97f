/*
 * Lets the user pick a format and a target, then exports a copy of the document and reports the
 * outcome. Formats with their own writer run on the main thread's next turn, Blender conversions
 * on a worker thread; both end in the same completion step on the main thread. The job holds the
 * document copy and the error slot by shared pointer and the sheet only by a guarded one, so it
 * can finish after the sheet is gone.
 */
#include "KelvoCADAppLib/exchange/AustauschExportView.hpp"

#include "KelvoCAD/blender/CADBlenderSzenenBau.hpp"
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCADAppLib/text/CADAnzeigeText.hpp"
#include "KelvoCADAppLib/text/InspektorTexte.hpp"
#include "KelvoFoundation/KelvoError.hpp"
#include "KelvoUI/qt/controls/KelvoFormRow.hpp"
#include "KelvoUI/qt/controls/KelvoSheetCancel.hpp"
#include "KelvoUI/qt/controls/KelvoSheetConfirm.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/windows/KelvoDateiNamen.hpp"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <memory>

// The system log has a member named like Qt's emit macro.
#pragma push_macro("emit")
#undef emit
#include "KelvoDiagnosticsKit/KelvoLog.hpp"
#pragma pop_macro("emit")

namespace kelvo::app {

namespace {

diagnostics::KelvoLog& exportLog() {
    return diagnostics::KelvoLog::shared();
}

// Text for the user. The exception is rethrown to get at its type; the pointer must not be null,
// which callers ensure by testing it first.
std::string fehlerBeschreibung(const std::exception_ptr& fehler) {
    try {
        std::rethrow_exception(fehler);
    } catch (const std::exception& e) {
        // Only a conversion runs Blender here.
        return cadAnzeigeText(e, "cad.blender.fehler.konvertierungAbgebrochen");
    } catch (...) {
        return "unknown";
    }
}

// Text for the log: the plain what(), where fehlerBeschreibung goes through the display texts. The
// same non-null rule applies.
std::string fehlerGrund(const std::exception_ptr& fehler) {
    try {
        std::rethrow_exception(fehler);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown";
    }
}

} // namespace

AustauschExportView::AustauschExportView(cad::CADWerkzeugController& controller, AustauschPanels panels,
                                         QWidget* fenster)
    // Its own layout on the shared frame: the action row padded by 10, the sheet as tall as its form and
    // action row, without the standard sheets' height bounds.
    : ui::KelvoSheet(inspektorText("cad.blatt.austauschExport"), std::nullopt, std::nullopt, Breite::mittel,
                     fenster, {.aktionsPolster = 10, .minimaleHoehe = 0, .maximaleHoehe = QWIDGETSIZE_MAX})
    , controller_(controller)
    , panels_(std::move(panels)) {
    setObjectName(QStringLiteral("cad.blatt.austauschExport"));
    setFixedWidth(420);
    // The form comes first: the title is only the window's.
    ohneTitelzeile();
    formatWahl_ = new QComboBox;
    formatWahl_->setObjectName(QStringLiteral("cad.export.format"));
    formatWahl_->setAccessibleName(inspektorText("cad.export.format"));
    // Each entry carries its enum value as data, so reading the choice back depends neither on the
    // order of the entries nor on their translated text.
    for (const auto f : AustauschExport::alleFormate)
        formatWahl_->addItem(inspektorText(AustauschExport::anzeigeSchluessel(f)), static_cast<int>(f));
    // Must follow the filling loop: in an empty box findData returns -1 and nothing would be
    // selected.
    setzeFormat(AustauschExportFormat::dxf2000);
    addInhalt(new ui::KelvoFormRow(inspektorText("cad.export.format"), std::nullopt, formatWahl_));
    auto* hinweis = new QLabel(inspektorText("cad.export.hinweis"));
    hinweis->setObjectName(QStringLiteral("cad.export.hinweis"));
    hinweis->setWordWrap(true);
    hinweis->setFont(ui::kelvoFont(ui::plattformCallout));
    hinweis->setForegroundRole(QPalette::PlaceholderText);
    addInhalt(hinweis);
    addAktionVorn(new ui::KelvoSheetCancel(inspektorText("common.cancel")));
    auto* exportKnopf =
        new ui::KelvoSheetConfirm(inspektorText("cad.export.exportieren"), true, [this] { exportieren(); });
    exportKnopf->setObjectName(QStringLiteral("cad.export.exportieren"));
    addAktion(exportKnopf);
}

AustauschExportFormat AustauschExportView::format() const {
    // Relies on a selected entry. Without one the data is invalid and toInt gives 0, which is
    // dxfR12.
    return static_cast<AustauschExportFormat>(formatWahl_->currentData().toInt());
}

void AustauschExportView::setzeFormat(AustauschExportFormat format) {
    formatWahl_->setCurrentIndex(formatWahl_->findData(static_cast<int>(format)));
}

// Asks for the target and hands over to exportiere. Without a zielFragen callback, or when it
// returns no path, nothing is written or logged and the sheet stays as it was.
void AustauschExportView::exportieren() {
    const auto f = format();
    const auto endung = AustauschExport::endung(f);
    if (!panels_.zielFragen) return;
    const auto ziel =
        panels_.zielFragen(ui::KelvoDateiNamen::vorschlag(controller_.dokument().titel, endung), endung);
    if (!ziel) return;
    exportiere(f, *ziel);
}

// Runs one export to a known target. `abschluss` may be empty; otherwise it gets a null pointer on
// success and the exception on failure. When Blender is not found it is called before this method
// returns, in the other cases later from the event loop.
void AustauschExportView::exportiere(AustauschExportFormat f, const std::filesystem::path& ziel,
                                     Abschluss abschluss) {
    const bool ueberBlender = AustauschExport::blenderFormat(f).has_value();
    // Looked for anew each time: the user may have installed Blender meanwhile.
    if (ueberBlender && !cad::CADBlenderSzenenBau::blenderPfad()) {
        // This path ends before the document is copied or a job is set up, and the sheet stays
        // open for another format.
        exportLog().action("cad_blender_hinweis", {{"reason", "blender_nicht_gefunden"}});
        if (panels_.warnen)
            panels_.warnen("cad.blender.hinweis.titel", inspektorText("cad.blender.hinweis.meldung"));
        if (abschluss)
            abschluss(std::make_exception_ptr(
                cad::CADBlenderFormate::Fehler(cad::CADBlenderFormate::Fehler::Kind::blenderNichtGefunden)));
        return;
    }
    // Later edits do not reach the file.
    auto dokument = std::make_shared<const cad::CADDocument>(controller_.dokument());
    // Both lambdas below are copied into timers and connections; the shared slot lets the
    // completion see what the writing step stored in its own copy.
    auto fehler = std::make_shared<std::exception_ptr>();
    // Becomes null when the sheet is destroyed, where a captured `this` would dangle.
    QPointer<AustauschExportView> selbst(this);
    // Finished on the main thread; a sheet closed meanwhile still gets its log entry.
    auto abschliessen = [selbst, f, fehler, abschluss = std::move(abschluss)] {
        // Testing and then using the pointer is sound because this runs on the main thread, the
        // one that also destroys widgets.
        if (selbst) {
            selbst->fertig(f, *fehler, abschluss);
            return;
        }
        // Same event names and fields as in fertig, so log entries read alike whether or not the
        // sheet was still there. Only the warning is left out, as it needs the sheet's callbacks.
        if (*fehler)
            exportLog().error(
                "cad_austausch_export_fehler",
                {{"reason", fehlerGrund(*fehler)}, {"format", std::string(AustauschExport::rawValue(f))}});
        else
            exportLog().action("cad_austausch_export",
                               {{"format", std::string(AustauschExport::rawValue(f))}});
        if (abschluss) abschluss(*fehler);
    };
    // Touches nothing of the sheet, so it may run on another thread. Every exception is caught
    // here: one leaving the thread's function would end the program, and one leaving a timer
    // callback would pass through Qt's event loop.
    const auto schreiben = [f, dokument, ziel, fehler] {
        try {
            AustauschExport::schreibe(f, *dokument, ziel);
        } catch (...) {
            *fehler = std::current_exception();
        }
    };
    if (!ueberBlender) {
        // A task of the main thread's next turn, as every export is: the call returns before the file is
        // written.
        QTimer::singleShot(0, QCoreApplication::instance(), [schreiben, abschliessen] {
            schreiben();
            abschliessen();
        });
        return;
    }
    // The converter waits for Blender by blocking: that wait runs beside the main thread.
    QThread* arbeit = QThread::create(schreiben);
    // The application lives on the main thread, so the lambda is queued there although the worker
    // emits the signal. By then schreiben has returned, which is why the error slot needs no lock.
    connect(arbeit, &QThread::finished, QCoreApplication::instance(), [arbeit, abschliessen] {
        // Deferred deletion, since this code still runs in a slot of the thread object's own
        // signal.
        arbeit->deleteLater();
        abschliessen();
    });
    // Started only after connecting; a short job could otherwise finish before anyone listens,
    // losing both completion and cleanup.
    arbeit->start();
}

// The outcome while the sheet still exists. Success closes it; a failure warns and leaves it open,
// so the user can try another format or target.
void AustauschExportView::fertig(AustauschExportFormat f, std::exception_ptr fehler,
                                 const Abschluss& abschluss) {
    const std::string formatWort(AustauschExport::rawValue(f));
    if (!fehler) {
        exportLog().action("cad_austausch_export", {{"format", formatWort}});
        // Called before accept, so the callback still runs ahead of the sheet's closing.
        if (abschluss) abschluss(nullptr);
        accept();
        return;
    }
    // The log gets the raw reason, the warning below the display text of the same exception.
    exportLog().error("cad_austausch_export_fehler",
                      {{"reason", fehlerGrund(fehler)}, {"format", formatWort}});
    if (panels_.warnen)
        panels_.warnen("cad.fehler.export.titel", QString::fromStdString(fehlerBeschreibung(fehler)));
    if (abschluss) abschluss(fehler);
}

} // namespace kelvo::app

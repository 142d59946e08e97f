#include "KelvoCADAppLib/state/CADBibliotheksSpeicher.hpp"

#include "KelvoCAD/records/CADBibliotheksEintraege.hpp"
#include "KelvoCADAppLib/state/BibliotheksZugriff.hpp"
#include "KelvoDiagnosticsKit/KelvoLog.hpp"
#include "KelvoUI/localisation/L10n.hpp"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThreadPool>

#include <memory>

namespace kelvo::app::CADBibliotheksSpeicher {

namespace {

// Runs on the main thread's event loop.
void aufHauptfaden(std::function<void()> f) {
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(f), Qt::QueuedConnection);
}

// Both end here: without a library the error text comes at once, else after the background save.
void speichereEintrag(const assets::CADBibliothekEintrag& eintrag, Meldung meldung) {
    auto bibliothek = BibliotheksZugriff::oeffnen();
    if (!bibliothek) {
        meldung(ui::L10n::string("cad.bibliothek.fehler"));
        return;
    }
    // The library's save blocks on its files and database, which an awaited save never did: it runs on
    // a worker so the window keeps answering, and the message still comes on the main thread.
    auto b = std::make_shared<assets::CADBibliothek>(std::move(*bibliothek));
    QThreadPool::globalInstance()->start([b, eintrag, meldung = std::move(meldung)]() mutable {
        std::optional<std::string> grund;
        try {
            b->speichern(eintrag);
        } catch (const std::exception& e) {
            grund = e.what();
        }
        // The library (and its database connection) is let go on the worker, before reporting.
        b.reset();
        // Texts are looked up on the main thread.
        aufHauptfaden([meldung = std::move(meldung), grund = std::move(grund), name = eintrag.name] {
            if (grund) {
                diagnostics::KelvoLog::shared().error("cad_bibliothek_speichern_fehler",
                                                      {{"reason", *grund}});
                meldung(ui::L10n::string("cad.bibliothek.fehler"));
            } else {
                meldung(ui::L10n::string("cad.bibliothek.gespeichert", name));
            }
        });
    });
}

} // namespace

void speichere(const cad::CADSymbol& symbol, Meldung meldung) {
    speichereEintrag(cad::CADBibliotheksEintraege::ausSymbol(symbol), std::move(meldung));
}

void speichereKoerper(const cad::CADKoerper& koerper, Meldung meldung) {
    speichereEintrag(cad::CADBibliotheksEintraege::ausKoerper(koerper), std::move(meldung));
}

} // namespace kelvo::app::CADBibliotheksSpeicher

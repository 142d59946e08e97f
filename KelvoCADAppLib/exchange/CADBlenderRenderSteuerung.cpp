#include "KelvoCADAppLib/exchange/CADBlenderRenderSteuerung.hpp"

#include "KelvoCAD/blender/BlenderAblageLogik.hpp"
#include "KelvoCAD/blender/CADBlenderFormate.hpp"
#include "KelvoCAD/blender/CADRenderEngine.hpp"
#include "KelvoCADAppLib/exchange/CADBlenderRenderLaeufe.hpp"
#include "KelvoCADAppLib/text/CADAnzeigeText.hpp"
#include "KelvoCADAppLib/text/InspektorTexte.hpp"

#include <QCoreApplication>
#include <QPointer>
#include <QProcess>
#include <QStringList>
#include <QThread>
#include <QWidget>

#include <exception>
#include <memory>
#include <optional>

// The system log has a member named like Qt's emit macro.
#pragma push_macro("emit")
#undef emit
#include "KelvoDiagnosticsKit/KelvoLog.hpp"
#pragma pop_macro("emit")

namespace kelvo::app {

namespace fs = std::filesystem;
using cad::CADBlenderRenderOptionen;
namespace SB = cad::CADBlenderSzenenBau;

namespace {

diagnostics::KelvoLog& renderLog() {
    return diagnostics::KelvoLog::shared();
}

void erfolgLoggen(const CADBlenderRenderOptionen& optionen) {
    renderLog().action("cad_blender_render_sheet",
                       {{"preset", std::string(CADBlenderRenderOptionen::rawValue(optionen.preset))},
                        {"kamera", std::string(CADBlenderRenderOptionen::rawValue(optionen.kamera))}});
}

} // namespace

// One run's own values, shared by the worker thread and the main thread's end of it.
struct CADBlenderRenderSteuerung::Lauf {
    cad::CADDocument dokument = cad::CADDocument::neu("Unbenannt");
    fs::path ordner;
    CADBlenderRenderOptionen optionen;
    std::shared_ptr<cad::CADBlenderAbbruch> abbruch;
    RenderNaht naht;
    std::optional<SB::Ergebnis> ergebnis;
    std::exception_ptr fehler;
};

CADBlenderRenderSteuerung::Aktionen CADBlenderRenderSteuerung::Aktionen::standard() {
    Aktionen a;
    a.renderNaht = [](const cad::CADDocument& dokument, const fs::path& ordner,
                      const CADBlenderRenderOptionen& optionen, const cad::CADBlenderAbbruch* abbruch,
                      const SB::Fortschritt& fortschritt, const SB::Prozess& prozess) {
        if (optionen.engine == cad::CADRenderEngineArt::eevee)
            return cad::CADBlenderEeveeEngine{}.render(dokument, ordner, optionen, abbruch, fortschritt,
                                                       prozess);
        return cad::CADBlenderCyclesEngine{}.render(dokument, ordner, optionen, abbruch, fortschritt,
                                                    prozess);
    };
    a.oeffnen = CADDesktopOeffner::oeffne;
    a.warnung = CADDesktopOeffner::warne;
    a.inBlenderStarten = [](const std::vector<std::string>& befehl) {
        if (befehl.empty()) return;
        QStringList argumente;
        for (std::size_t i = 1; i < befehl.size(); ++i)
            argumente << QString::fromStdString(befehl[i]);
        QProcess::startDetached(QString::fromStdString(befehl.front()), argumente);
    };
    return a;
}

CADBlenderRenderSteuerung::CADBlenderRenderSteuerung(CADBlenderRenderSheetModell modell, Aktionen aktionen,
                                                     QObject* parent)
    : QObject(parent)
    , m_(std::move(modell))
    , aktionen_(std::move(aktionen)) {}

void CADBlenderRenderSteuerung::setzePreset(CADBlenderRenderOptionen::Preset preset) {
    if (m_.preset == preset) return;
    m_.preset = preset;
    emit geaendert();
}

void CADBlenderRenderSteuerung::setzeEngine(cad::CADRenderEngineArt engine) {
    if (m_.engine == engine) return;
    m_.engine = engine;
    emit geaendert();
}

void CADBlenderRenderSteuerung::setzeKamera(CADBlenderRenderOptionen::Kamera kamera) {
    if (m_.kamera == kamera) return;
    m_.kamera = kamera;
    emit geaendert();
}

void CADBlenderRenderSteuerung::starten(bool vorschau) {
    if (m_.laeuft) return;
    const auto vorbereitung = cad::BlenderAblageLogik::vorbereiten(m_.qvcad);
    const auto* rendern = std::get_if<cad::BlenderAblageLogik::Rendern>(&vorbereitung);
    if (!rendern) {
        m_.meldung = inspektorText("cad.blender.erstSichern.meldung").toStdString();
        renderLog().action("cad_blender_hinweis", {{"reason", "erst_sichern"}});
        emit geaendert();
        return;
    }
    // Looked for anew each time: the user may have installed Blender meanwhile.
    if (!SB::blenderPfad()) {
        m_.meldung = inspektorText("cad.blender.hinweis.meldung").toStdString();
        renderLog().action("cad_blender_hinweis", {{"reason", "blender_nicht_gefunden"}});
        emit geaendert();
        return;
    }
    auto lauf = std::make_shared<Lauf>(Lauf{
        m_.dokument,
        rendern->ordner,
        CADBlenderRenderOptionen(
            m_.preset, m_.kamera,
            vorschau ? std::optional(cad::CADBlenderBildgroesse{vorschauBreite, vorschauHoehe})
                     : std::nullopt,
            1, m_.engine, std::nullopt),
        std::make_shared<cad::CADBlenderAbbruch>(),
        aktionen_.renderNaht,
        std::nullopt,
        nullptr,
    });

    m_.abbruch = lauf->abbruch;
    m_.laeuft = true;
    m_.ergebnis.reset();
    m_.meldung.reset();
    m_.fortschritt.reset();
    m_.prozessId.reset();
    const int nummer = ++laufNummer_;
    emit geaendert();

    QPointer<CADBlenderRenderSteuerung> selbst(this);
    // Reports of the output reader and the launch, each handed to the main thread on its own and
    // taken also when they arrive after the end of their run. Only a report of an earlier run is
    // dropped: it would show that run's frames and a child long gone in the run under way.
    const auto aufHauptfaden = [selbst, nummer](auto aenderung) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [selbst, nummer, aenderung] {
                if (!selbst || selbst->laufNummer_ != nummer) return;
                aenderung(selbst->m_);
                emit selbst->geaendert();
            },
            Qt::QueuedConnection);
    };
    QThread* faden = QThread::create([lauf, aufHauptfaden] {
        try {
            if (!lauf->naht) throw SB::Fehler(SB::Fehler::Kind::blenderNichtGefunden);
            lauf->ergebnis = lauf->naht(
                lauf->dokument, lauf->ordner, lauf->optionen, lauf->abbruch.get(),
                [aufHauptfaden](const cad::CADBlenderRenderFortschritt& f) {
                    aufHauptfaden([f](CADBlenderRenderSheetModell& m) { m.fortschritt = f; });
                },
                [aufHauptfaden](std::int32_t pid) {
                    aufHauptfaden([pid](CADBlenderRenderSheetModell& m) { m.prozessId = pid; });
                });
        } catch (...) {
            lauf->fehler = std::current_exception();
        }
    });
    QPointer<QThread> fadenZeiger(faden);
    // Ended on the main thread; a sheet closed meanwhile still gets its log entry.
    connect(faden, &QThread::finished, QCoreApplication::instance(), [selbst, nummer, lauf, fadenZeiger] {
        if (fadenZeiger) fadenZeiger->deleteLater();
        if (selbst) {
            selbst->abschliessen(nummer, *lauf);
            return;
        }
        if (!lauf->fehler) erfolgLoggen(lauf->optionen);
    });
    CADBlenderRenderLaeufe::shared().anmelden(faden, lauf->abbruch);
    faden->start();
}

void CADBlenderRenderSteuerung::abschliessen(int nummer, const Lauf& lauf) {
    if (nummer != laufNummer_) return;
    if (!lauf.fehler && lauf.ergebnis) {
        m_.ergebnis = lauf.ergebnis;
        m_.laeuft = false;
        erfolgLoggen(lauf.optionen);
        emit geaendert();
        return;
    }
    m_.laeuft = false;
    try {
        if (lauf.fehler) std::rethrow_exception(lauf.fehler);
        throw SB::Fehler(SB::Fehler::Kind::blendDateiFehlt);
    } catch (const SB::Fehler& f) {
        if (f.kind == SB::Fehler::Kind::abgebrochen) {
            // Logged here as well as in the renderer: a seam other than the renderer logs nothing.
            m_.meldung = inspektorText("cad.rendersheet.abgebrochen").toStdString();
            renderLog().action("cad_blender_render_abgebrochen");
        } else {
            m_.meldung = cadAnzeigeText(f);
            renderLog().error("cad_blender_render_fehler", {{"reason", f.what()}});
        }
    } catch (const std::exception& f) {
        m_.meldung = cadAnzeigeText(f);
        renderLog().error("cad_blender_render_fehler", {{"reason", f.what()}});
    } catch (...) {
        m_.meldung = "unknown";
        renderLog().error("cad_blender_render_fehler", {{"reason", "unknown"}});
    }
    emit geaendert();
}

void CADBlenderRenderSteuerung::abbrechen() {
    if (m_.laeuft && m_.abbruch) m_.abbruch->abbrechen();
}

void CADBlenderRenderSteuerung::oeffne(const fs::path& datei) {
    if (!aktionen_.oeffnen) return;
    const auto grund = aktionen_.oeffnen(datei);
    if (!grund) return;
    renderLog().error("cad_blender_oeffnen_fehler", {{"oeffner", grund->oeffner}});
    if (aktionen_.warnung)
        aktionen_.warnung(qobject_cast<QWidget*>(parent()), CADDesktopOeffner::nachricht(datei),
                          CADDesktopOeffner::info(datei, *grund));
}

void CADBlenderRenderSteuerung::pngOeffnen() {
    if (!m_.ergebnis || m_.ergebnis->bilder.empty()) return;
    oeffne(m_.ergebnis->bilder.front());
}

void CADBlenderRenderSteuerung::inBlenderOeffnen() {
    if (!m_.ergebnis) return;
    const auto blender = SB::blenderPfad();
    if (blender && !blender->empty()) {
        if (aktionen_.inBlenderStarten)
            aktionen_.inBlenderStarten(cad::CADBlenderFormate::guiOeffnenBefehl(m_.ergebnis->blend, blender));
        return;
    }
    oeffne(m_.ergebnis->blend);
}

void CADBlenderRenderSteuerung::anPublishDesignUebergeben() {
    if (!m_.qvcad || !m_.ergebnis) return;
    cad::BlenderAblageLogik::verknuepfen(m_.dokument, *m_.qvcad, m_.ergebnis->glb, m_.registry, m_.zielApp);
    renderLog().action("cad_blender_uebergeben", {{"ziel", "publish_design"}});
}

} // namespace kelvo::app

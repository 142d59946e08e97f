/*
 * Works through a queue of refresh requests, with the queue and the running flag touched only on
 * the owner's thread. Each request is either answered at once with 0 when Blender is not found, or
 * rendered on a thread of its own whose end starts the next one.
 */
#include "KelvoCADAppLib/state/BlenderAblage.hpp"

#include "KelvoCAD/blender/BlenderAblageLogik.hpp"
#include "KelvoCAD/blender/CADBlenderSzenenBau.hpp"
#include "KelvoCADAppLib/text/InspektorTexte.hpp"
#include "KelvoInteropKit/linked/LinkedObjectRegistry.hpp"
#include "KelvoUI/suite/AppIdentity.hpp"

#include <QPointer>
#include <QThread>

#include <memory>

namespace kelvo::app {

BlenderAblage::BlenderAblage(QObject* parent)
    : QObject(parent) {}

void BlenderAblage::aktualisieren(cad::CADDocument dokument, const std::filesystem::path& qvcad,
                                  Fertig fertig) {
    warteschlange_.push_back({std::move(dokument), qvcad, std::move(fertig)});
    if (!laeuft_) naechster();
}

void BlenderAblage::naechster() {
    if (warteschlange_.empty()) {
        laeuft_ = false;
        return;
    }
    // Set before any callback runs: a callback that asks for another refresh then only adds to the
    // queue, and the call to go on picks it up.
    laeuft_ = true;
    // Shared by the worker and the finished handler, as both run after this function has returned.
    auto auftrag = std::make_shared<Auftrag>(std::move(warteschlange_.front()));
    warteschlange_.pop_front();
    // Looked for anew each time, never remembered.
    if (!cad::CADBlenderSzenenBau::blenderPfad()) {
        // In the language of now: a refresh after a language change says it anew.
        const auto text = inspektorText("cad.blender.hinweis.titel");
        if (hinweis_ != text) {
            hinweis_ = text;
            emit hinweisGeaendert();
        }
        if (auftrag->fertig) auftrag->fertig(0);
        naechster();
        return;
    }
    // Written by the worker and read only after the thread has finished, so it needs no lock.
    auto anzahl = std::make_shared<int>(0);
    const std::string zielApp = ui::AppIdentity::cad().bundleIdentifier;
    QThread* arbeit = QThread::create([auftrag, anzahl, zielApp] {
        const cad::CADBlenderRenderOptionen optionen(
            cad::CADBlenderRenderOptionen::Preset::schnell, cad::CADBlenderRenderOptionen::Kamera::vogel,
            std::nullopt, std::nullopt, cad::CADRenderEngineArt::zyklen, std::nullopt);
        *anzahl = cad::BlenderAblageLogik::aktualisieren(
            auftrag->qvcad, interop::linkedObjectRegistry(), zielApp,
            [&](const std::filesystem::path& ordner) {
                return cad::CADBlenderSzenenBau::render(auftrag->dokument, ordner, optionen, std::nullopt,
                                                        cad::BlenderRenderService::shared(),
                                                        *cad::BlenderRenderService::FileManager::standard())
                    .glb;
            });
    });
    // The callback may delete this object, so the pointer is checked again before going on with
    // the queue.
    QPointer<BlenderAblage> selbst(this);
    connect(arbeit, &QThread::finished, this, [selbst, arbeit, auftrag, anzahl] {
        arbeit->deleteLater();
        if (auftrag->fertig) auftrag->fertig(*anzahl);
        if (selbst) selbst->naechster();
    });
    arbeit->start();
}

} // namespace kelvo::app

/*
 * Turns the assistant's answers into a starter document and draws it twice, as a plan decoded from
 * PNG and as a rendered 3D view. The document is the link between the two steps, so the 3D part
 * can run apart from the rest. Only that part touches the members, the renderer and the flag that
 * gives up on it. Failures end in absent pictures, not in exceptions from the builder or renderer.
 */
#include "KelvoCADAppLib/sheets/CADEinsteigVorschau.hpp"

#include "KelvoCAD/plan/CADGrundrissBild.hpp"
#include "KelvoCAD/scene/CADSceneBild.hpp"
#include "KelvoRender/OffscreenRenderer.hpp"

// The system log has a member named like Qt's emit macro.
#pragma push_macro("emit")
#undef emit
#include "KelvoDiagnosticsKit/KelvoLog.hpp"
#pragma pop_macro("emit")

#include <exception>

namespace kelvo::app {

CADEinsteigVorschau::CADEinsteigVorschau() = default;
// Defined here because the header only forward-declares the renderer, and unique_ptr needs the
// complete type to delete it.
CADEinsteigVorschau::~CADEinsteigVorschau() = default;

CADEinsteigVorschauBilder CADEinsteigVorschau::erstelle(const CADEinsteigAuswahl& auswahl) {
    std::optional<cad::CADDocument> dokument;
    auto bilder = erstelleOhneDreiD(auswahl, dokument);
    if (dokument) bilder.dreiD = dreiD(*dokument);
    return bilder;
}

CADEinsteigVorschauBilder CADEinsteigVorschau::erstelleOhneDreiD(const CADEinsteigAuswahl& auswahl,
                                                                 std::optional<cad::CADDocument>& dokument) {
    // Clears a document from an earlier call, so that the early returns below can't leave it to be
    // drawn for the new answers.
    dokument.reset();
    const auto parameter = auswahl.bauParameter();
    if (!parameter) return {};
    try {
        dokument = cad::CADVorlagenBau::erzeuge(parameter->art, parameter->masse, parameter->ausstattung);
    } catch (const std::exception&) {
        // The builder's message is shown when the user finishes, not while typing.
        return {};
    }
    CADEinsteigVorschauBilder bilder;
    // A plan that can't be drawn or decoded stays absent, while the dimension line and the
    // document are still delivered.
    if (const auto png = cad::CADGrundrissBild::png(*dokument, {}, planBreite, planHoehe)) {
        QImage bild;
        if (bild.loadFromData(reinterpret_cast<const uchar*>(png->data()), static_cast<int>(png->size())))
            bilder.plan = std::move(bild);
    }
    bilder.mass = auswahl.massText();
    return bilder;
}

std::optional<QImage> CADEinsteigVorschau::dreiD(const cad::CADDocument& dokument) {
    if (ohneKontext_) return std::nullopt;
    try {
        // renderer_ is assigned only once construction has succeeded. The handler can therefore
        // tell a failed context, which ends all further attempts, from a failed drawing, after
        // which the next call tries again.
        if (!renderer_) renderer_ = std::make_unique<render::OffscreenRenderer>();
        const auto szene = cad::CADSceneBild::szene(dokument, {}, cad::CADSceneBild::Kamera::iso,
                                                    static_cast<double>(dreiDBreite) / dreiDHoehe, true, {});
        const auto roh = renderer_->zeichne(szene, dreiDBreite, dreiDHoehe);
        if (roh.breite <= 0 || roh.hoehe <= 0) return std::nullopt;
        QImage bild(roh.rgba.data(), roh.breite, roh.hoehe, roh.breite * 4, QImage::Format_RGBA8888);
        // The image above only borrows the pixels of roh, so a deep copy has to be made before roh
        // is destroyed on return.
        return bild.copy();
    } catch (const std::exception& fehler) {
        // Without a 3D context the plan alone is shown; asking again on every key would only repeat it.
        if (!renderer_) ohneKontext_ = true;
        diagnostics::KelvoLog::shared().error("cad_einsteig_vorschau_3d", {{"reason", errorText(fehler)}});
        return std::nullopt;
    }
}

} // namespace kelvo::app

#include "KelvoCADAppLib/text/CADAnzeigeText.hpp"

#include "KelvoCAD/blender/CADBlenderSzenenBau.hpp"
#include "KelvoCADAppLib/text/InspektorTexte.hpp"
#include "KelvoFoundation/KelvoError.hpp"
#include "KelvoInteropKit/KelvoInteropLocalization.hpp"
#include "KelvoPlatform/AtomicFile.hpp"

namespace kelvo::app {

std::string cadAnzeigeText(const std::exception& fehler) {
    // A write the system refused names its reason, as a failed save does.
    if (const auto* datei = dynamic_cast<const platform::AtomicFileError*>(&fehler))
        return datei->userText() + interop::KelvoInteropLocalization::schreibGrund(*datei);
    const auto* eigener = asKelvoError(fehler);
    if (eigener != nullptr) {
        if (auto text = eigener->userText(); !text.empty()) return text;
    }
    if (const char* w = fehler.what(); w != nullptr && *w != '\0') return w;
    if (eigener != nullptr)
        return std::string(eigener->component()) + " error " + std::to_string(eigener->kindCode());
    return "error";
}

std::string cadAnzeigeText(const std::exception& fehler, std::string_view abbruchSchluessel) {
    // Blender's own text for a cancelled run speaks of rendering.
    namespace SB = cad::CADBlenderSzenenBau;
    if (const auto* f = dynamic_cast<const SB::Fehler*>(&fehler);
        f && f->kind == SB::Fehler::Kind::abgebrochen)
        return inspektorText(abbruchSchluessel).toStdString();
    return cadAnzeigeText(fehler);
}

} // namespace kelvo::app

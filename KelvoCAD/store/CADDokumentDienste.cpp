#include "KelvoCAD/store/CADDokumentDienste.hpp"

#include "KelvoInteropKit/KelvoInteropLocalization.hpp"
#include "KelvoInteropKit/formats/DocumentWriteCheck.hpp"
#include "KelvoUI/documentlock/KelvoDokumentSperre.hpp"
#include "KelvoUI/localisation/L10n.hpp"

#include <exception>
#include <mutex>

namespace kelvo::cad {

namespace {
// The bundle ships with the program, so its absence stops the program; a key missing from the
// tables gives the German text. The interop texts are errors and their reasons: the language of answers.
std::string interopText(const std::string& key) {
    static std::once_flag registration;
    try {
        std::call_once(registration,
                       [] { ui::L10n::registerRequiredModuleBundle("KelvoInteropKit_KelvoInteropKit"); });
        return ui::L10n::resolveMessage(key);
    } catch (const std::exception&) {
        return key;
    }
}
} // namespace

void installiereDokumentDienste() {
    static std::once_flag einmal;
    std::call_once(einmal, [] {
        interop::installDocumentWriteCheck(
            [](const std::filesystem::path& url) { ui::KelvoDokumentSperre::shared().pruefeSchreiben(url); });
        interop::KelvoInteropLocalization::setResolver(interopText);
    });
}

} // namespace kelvo::cad

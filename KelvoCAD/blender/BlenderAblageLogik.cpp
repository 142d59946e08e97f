#include "KelvoCAD/blender/BlenderAblageLogik.hpp"

#include "KelvoCAD/blender/CADBlenderSzenenBau.hpp"
#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoDiagnosticsKit/KelvoLog.hpp"
#include "KelvoFoundation/KelvoError.hpp"
#include "KelvoInteropKit/linked/LinkedObjectService.hpp"
#include "KelvoInteropKit/linked/LinkedSourceURL.hpp"
#include "KelvoPlatform/AtomicFile.hpp"

#include <cxxabi.h>
#include <fstream>
#include <future>
#include <iterator>
#include <typeinfo>

namespace kelvo::cad::BlenderAblageLogik {

namespace fs = std::filesystem;

namespace {

// The render reported a glb that is not there to copy.
class BlenderAblageFehler : public KelvoError {
public:
    enum class Kind { glbFehlt };
    explicit BlenderAblageFehler(const fs::path& glb)
        : KelvoError("BlenderAblage", Kind::glbFehlt, glb.string() + ": no glb written", glb.string()) {}
};

std::optional<fs::file_time_type> datum(const fs::path& p) {
    std::error_code ec;
    const auto t = fs::last_write_time(p, ec);
    if (ec) return std::nullopt;
    return t;
}

// "kelvo::cad::CADBlenderSzenenBau::Fehler" → "Fehler".
std::string typName(const std::exception& e) {
    int status = 0;
    char* lesbar = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && lesbar ? lesbar : typeid(e).name();
    std::free(lesbar);
    if (const auto p = name.rfind("::"); p != std::string::npos) name.erase(0, p + 2);
    return name;
}

std::shared_ptr<interop::LinkedObjectMonitor> oder(std::shared_ptr<interop::LinkedObjectMonitor> m) {
    return m ? m : interop::LinkedObjectMonitor::shared();
}

} // namespace

fs::path renderOrdner(const fs::path& qvcad) {
    // A folder of its own: a user's "Haus.blend" or "Haus.glb" beside "Haus.qvcad" is never overwritten.
    return qvcad.parent_path() / (qvcad.stem().string() + "-render");
}

fs::path glbZiel(const fs::path& qvcad, std::string_view titel) {
    return renderOrdner(qvcad) / (CADBlenderSzenenBau::dateiName(titel) + ".glb");
}

Vorbereitung vorbereiten(const std::optional<fs::path>& qvcad) {
    if (!qvcad) return ErstSichern{};
    return Rendern{renderOrdner(*qvcad)};
}

interop::LinkedObject verknuepfen(const CADDocument& dokument, const fs::path& qvcad, const fs::path& glb,
                                  const std::shared_ptr<interop::LinkedObjectRegistry>& registry,
                                  const std::string& zielApp,
                                  std::shared_ptr<interop::LinkedObjectMonitor> monitor) {
    for (const auto& link : registry->linksForDocument(qvcad.string()))
        if (link.targetApp == zielApp) registry->unregister(link.id);
    interop::LinkedObjectService dienst(registry, oder(std::move(monitor)));
    const UUID ziel = dokument.geschosse.empty() ? UUID::generate() : dokument.geschosse[0].id;
    return dienst.placeLinkedAsset(glb.string(), interop::LinkedSourceType::file,
                                   interop::LinkedSourceURL::fileURL(glb.string()), zielApp, qvcad.string(),
                                   ziel, std::nullopt, interop::LinkedUpdatePolicy::manual);
}

interop::LinkedObject verknuepfen(const CADDocument& dokument, const fs::path& qvcad, const fs::path& glb,
                                  const std::shared_ptr<interop::LinkedObjectRegistry>& registry,
                                  const std::string& zielApp) {
    return verknuepfen(dokument, qvcad, glb, registry, zielApp, nullptr);
}

bool renderVeraltet(const fs::path& qvcad, const fs::path& glb) {
    const auto d = datum(qvcad), g = datum(glb);
    return d && g && *d > *g;
}

int aktualisieren(const fs::path& qvcad, const std::shared_ptr<interop::LinkedObjectRegistry>& registry,
                  const std::string& zielApp, const std::function<fs::path(const fs::path&)>& render,
                  std::shared_ptr<interop::LinkedObjectMonitor> monitor) {
    interop::LinkedObjectService dienst(registry, oder(std::move(monitor)));
    // The updates run beside this thread (a worker's), which waits for their reports.
    auto berichte = std::make_shared<std::promise<std::vector<interop::LinkedUpdateReport>>>();
    auto antwort = berichte->get_future();
    dienst.updateLinkedObjects(
        qvcad.string(), zielApp,
        [berichte](std::vector<interop::LinkedUpdateReport> b) { berichte->set_value(std::move(b)); });
    int fertig = 0;
    for (const auto& bericht : antwort.get()) {
        if (!bericht.link.sourcePath || bericht.link.sourcePath->empty()) continue;
        const fs::path glb = *bericht.link.sourcePath;
        const bool faellig = bericht.result.result != interop::LinkedUpdateResult::Case::unchanged ||
                             renderVeraltet(qvcad, glb);
        if (!faellig) continue;
        try {
            const fs::path geschrieben = render(glb.parent_path());
            if (geschrieben != glb) {
                // The title changed since the hand-over. Rendering only under the new name would leave
                // the link's own file with the old model for good, and it would stay older than the
                // document, so every refresh would render again: the link keeps its file, which gets
                // the new model (and a render whose file cannot be read counts as failed).
                std::ifstream in(geschrieben, std::ios::binary);
                if (!in) throw BlenderAblageFehler(geschrieben);
                const std::string bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
                if (in.bad()) throw BlenderAblageFehler(geschrieben);
                platform::AtomicFile::write(glb, bytes);
            }
            // The link knows its rewritten file; otherwise the next refresh would find the file changed
            // and render again, every time.
            interop::waitForUpdate(*registry, bericht.link);
            ++fertig;
        } catch (const std::exception& e) {
            diagnostics::KelvoLog::shared().error("cad_blender_render_fehlgeschlagen",
                                                  {{"grund", typName(e)}});
        }
    }
    return fertig;
}

int aktualisieren(const fs::path& qvcad, const std::shared_ptr<interop::LinkedObjectRegistry>& registry,
                  const std::string& zielApp, const std::function<fs::path(const fs::path&)>& render) {
    return aktualisieren(qvcad, registry, zielApp, render, nullptr);
}

} // namespace kelvo::cad::BlenderAblageLogik

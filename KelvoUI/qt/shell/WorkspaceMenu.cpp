#include "WorkspaceMenu.hpp"

#include <fstream>
#include <sstream>
#include <system_error>

#include "AtomicFile.hpp"
#include "KelvoWorkspaceDatei.hpp"
#include "L10n.hpp"
#include "WorkspaceManager.hpp"

namespace kelvo::ui {

namespace {

// None when the file cannot be read or is larger than an exchange file may be.
std::optional<std::string> gelesen(const std::filesystem::path& pfad) {
    std::error_code fehler;
    if (!std::filesystem::is_regular_file(pfad, fehler)) return std::nullopt;
    const auto groesse = std::filesystem::file_size(pfad, fehler);
    if (fehler || groesse > KelvoWorkspaceDatei::hoechstGroesse) return std::nullopt;
    std::ifstream ein(pfad, std::ios::binary);
    if (!ein) return std::nullopt;
    std::ostringstream inhalt;
    inhalt << ein.rdbuf();
    if (ein.bad()) return std::nullopt;
    return std::move(inhalt).str();
}

} // namespace

WorkspaceMenu::WorkspaceMenu(WorkspaceManager& manager, KelvoPanelState* state,
                             std::unique_ptr<WorkspaceDateiDialoge> dialoge)
    : manager_(manager)
    , state_(state)
    , dialoge_(dialoge ? std::move(dialoge) : WorkspaceDateiDialoge::standard()) {}

void WorkspaceMenu::exportiereAktiven() {
    const Workspace workspace = manager_.activeWorkspace();
    const auto ort = dialoge_->sichernUnter(vorgeschlagenerDateiname(workspace.name));
    if (!ort) return;
    try {
        platform::AtomicFile::write(*ort, manager_.exportiere(workspace));
    } catch (const std::exception&) {
        dialoge_->hinweis(L10n::resolve("workspace.export.failed"));
    }
}

void WorkspaceMenu::importiereDatei() {
    const auto ort = dialoge_->oeffnen();
    if (!ort) return;
    const auto bytes = gelesen(*ort);
    if (!bytes) {
        dialoge_->hinweis(L10n::resolve("workspace.import.unreadable"));
        return;
    }
    try {
        const Workspace neu = manager_.importiere(*bytes);
        manager_.activate(neu, state_);
    } catch (const KelvoWorkspaceDateiFehler& fehler) {
        dialoge_->hinweis(fehler.meldung());
    } catch (const std::exception&) {
        dialoge_->hinweis(L10n::resolve("workspace.import.unreadable"));
    }
}

} // namespace kelvo::ui

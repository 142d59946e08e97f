/*
 * Derives a starting folder for file dialogs from the active document's path, and yields nothing
 * unless that folder exists on disk at the time of the call.
 */
#include "KelvoCADAppLib/state/CADDokumentOrdner.hpp"

#include "KelvoCADAppLib/state/CADAppDelegate.hpp"
#include "KelvoCADAppLib/state/CADAppState.hpp"

#include <QFile>

namespace kelvo::app {

std::optional<std::filesystem::path> dokumentOrdner(const CADAppState* state) {
    if (!state) state = CADAppDelegate::zustand.data();
    if (!state || !state->aktiv() || !state->aktiv()->dokumentURL) return std::nullopt;
    const auto ordner = state->aktiv()->dokumentURL->parent_path();
    // With an error code passed in, a folder that cannot be queried counts as absent instead of
    // throwing.
    std::error_code fehler;
    if (ordner.empty() || !std::filesystem::is_directory(ordner, fehler)) return std::nullopt;
    return ordner;
}

void nebenDemDokument(QFileDialog& dialog, const CADAppState* state) {
    if (const auto ordner = dokumentOrdner(state))
        dialog.setDirectory(QFile::decodeName(QByteArray::fromStdString(ordner->string())));
}

} // namespace kelvo::app

// Where a window's file panels start: the folder of its active document, where exports and the
// document's neighbours most likely belong.
#pragma once

#include <QFileDialog>

#include <filesystem>
#include <optional>

namespace kelvo::app {

class CADAppState;

// The active document's folder; none while it is untitled or its folder is gone. Without a state:
// that of the main window's state.
std::optional<std::filesystem::path> dokumentOrdner(const CADAppState* state = nullptr);

// Opens the panel in that folder; leaves it where it is when there is none.
void nebenDemDokument(QFileDialog& dialog, const CADAppState* state = nullptr);

} // namespace kelvo::app

// Finding and opening the user's component library: the folder given for the process, or the suite's
// data folder in the user's application data. Opened anew on every call.
#pragma once

#include "KelvoAssetKit/store/CADBibliothek.hpp"

#include <filesystem>
#include <optional>

namespace kelvo::app::BibliotheksZugriff {

// The process-wide folder in place of the default (none at start; nothing in the application sets
// it).
void basisUebersteuerungSetzen(std::optional<std::filesystem::path> ordner);
std::optional<std::filesystem::path> basisUebersteuerung();

// The folder the library lives in; none when the user's data folder cannot be found.
std::optional<std::filesystem::path> ordner();

// None when there is no folder or the library cannot be opened there (the error is dropped).
std::optional<assets::CADBibliothek> oeffnen();

} // namespace kelvo::app::BibliotheksZugriff

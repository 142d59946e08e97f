// The checks on the files a command names, before any of them is opened: what it reads must be a
// regular file, and what it writes must be neither what it reads nor a document of another kind.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kelvo::cli::Dateipruefung {

// The one refusal text of a path that is no regular file.
std::string keineRegulaereDateiText(const std::string& pfad);

// The refusal of a path that names something other than a regular file once its links are followed
// (a folder, a device, a FIFO, a socket), which a reader would find empty, read without end or wait on
// for ever. None for a regular file and for a path that does not exist, which its reader names in its
// own words. Looks with stat only, so it never blocks.
std::optional<std::string> keineRegulaereDatei(const std::string& pfad);

// The reason a document path that is no regular file is not opened, worded after the path.
std::string keineRegulaereDateiGrund(const std::string& pfad);

// A ".qvcad" name in any letter case.
bool istDokumentName(const std::filesystem::path& pfad);

// A regular file holding a document container (a ZIP archive with "meta.json" or "document.json"),
// whatever it is called. Reads the archive's directory only and never blocks.
bool istDokumentInhalt(const std::string& pfad);

// The refusal of a target the command must not write: a lock, backup or temporary name of the suite;
// one of the files it reads (the same file after its links, or the same device and inode); or an
// existing document, by name or content, that a file of another kind would replace (`zielIstDokument`
// false). None when the target may be written.
std::optional<std::string> zielAbgelehnt(const std::string& ziel, const std::vector<std::string>& quellen,
                                         bool zielIstDokument);

} // namespace kelvo::cli::Dateipruefung

// A suite file of a flat JSON format: one object carrying its own format version.
#pragma once

#include "JSONValue.hpp"
#include "formats/DocumentFormatMigration.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace kelvo::interop {

struct VersionedJSONFile {
    DocumentFormat format;
    std::string fileName;
    int64_t originalFileVersion = 0;
    std::vector<AppliedMigration> appliedMigrations;
    json::JSONObject root;

    // Parses, checks the version under format.versionKey and migrates; failures are DocumentFormatError.
    static VersionedJSONFile read(const Bytes& data, const std::string& fileName,
                                  const DocumentFormat& format, const DocumentFormatMigrator& migrator);
    // Asks the document lock (KelvoDokumentSperre::Fehler when refused), then writes the pretty JSON
    // atomically; a failed write is unreadableContainer and leaves the old file.
    void write(const std::filesystem::path& url) const;
};

} // namespace kelvo::interop

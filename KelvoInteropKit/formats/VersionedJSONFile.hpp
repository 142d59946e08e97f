// A suite file of a flat JSON format: one object carrying its own format version.
#pragma once

#include "KelvoInteropKit/formats/DocumentFormatMigration.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace kelvo::interop {

struct VersionedJSONFile {
    DocumentFormat format;
    std::string fileName; // used in error values only
    int64_t originalFileVersion;
    std::vector<AppliedMigration> appliedMigrations;
    json::JSONObject root;

    VersionedJSONFile(DocumentFormat format, std::string fileName, int64_t originalFileVersion,
                      std::vector<AppliedMigration> appliedMigrations, json::JSONObject root)
        : format(std::move(format))
        , fileName(std::move(fileName))
        , originalFileVersion(originalFileVersion)
        , appliedMigrations(std::move(appliedMigrations))
        , root(std::move(root)) {}

    // A new file whose root holds only the version key at the current version.
    static VersionedJSONFile make(const DocumentFormat& format, std::string fileName);

    // Reads the bytes (unreadableContainer with the system's description on failure), then as below
    // with the file's last path component as its name.
    static VersionedJSONFile read(const std::filesystem::path& url, const DocumentFormat& format,
                                  const DocumentFormatMigrator& migrator);
    // Parses, checks the version under format.versionKey and migrates; failures are DocumentFormatError.
    static VersionedJSONFile read(const Bytes& data, const std::string& fileName,
                                  const DocumentFormat& format, const DocumentFormatMigrator& migrator);

    // Pretty JSON of the root with the version key at the current version (its position kept when
    // present, appended otherwise).
    Bytes serialized() const;
    // Asks the installed document write check (its error when refused), then writes serialized()
    // atomically; a failed write is unreadableContainer and leaves the old file.
    void write(const std::filesystem::path& url) const;

    // The root handed to a decoder taking a JSON value (e.g. a record's ausJSON).
    template <typename Decoder> auto decode(Decoder&& decoder) const {
        return std::forward<Decoder>(decoder)(json::JSONValue(root));
    }
    // Deep-merges an encoded value into the root when it is an object; other values change nothing.
    void merge(const json::JSONValue& encoded);
    template <typename T, typename Encoder> void merge(const T& value, Encoder&& encoder) {
        merge(json::JSONValue(std::forward<Encoder>(encoder)(value)));
    }
};

} // namespace kelvo::interop

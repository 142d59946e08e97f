// Any suite file through one call: a container or a flat JSON file, read and written alike.
#pragma once

#include "KelvoInteropKit/container/KelvoContainer.hpp"
#include "KelvoInteropKit/formats/VersionedJSONFile.hpp"

#include <variant>

namespace kelvo::interop {

class KelvoDocumentFile {
public:
    // Without a format the extension picks one (unknownFormat otherwise); readers' errors pass on.
    static KelvoDocumentFile read(const std::filesystem::path& url,
                                  const std::optional<DocumentFormat>& format,
                                  const DocumentFormatMigrator& migrator);
    void write(const std::filesystem::path& url) const;

    const DocumentFormat& format() const;
    int64_t originalFileVersion() const;
    const std::vector<AppliedMigration>& appliedMigrations() const;
    const KelvoContainer* container() const { return std::get_if<KelvoContainer>(&value_); }
    const VersionedJSONFile* flatFile() const { return std::get_if<VersionedJSONFile>(&value_); }

private:
    explicit KelvoDocumentFile(std::variant<KelvoContainer, VersionedJSONFile> value)
        : value_(std::move(value)) {}
    std::variant<KelvoContainer, VersionedJSONFile> value_;
};

} // namespace kelvo::interop

// The one-call opener of suite files.
#include "KelvoInteropKit/container/KelvoDocumentFile.hpp"

#include "KelvoInteropKit/formats/DocumentFormatError.hpp"

namespace kelvo::interop {

namespace fs = std::filesystem;

KelvoDocumentFile KelvoDocumentFile::read(const fs::path& url, const std::optional<DocumentFormat>& format,
                                          const DocumentFormatMigrator& migrator) {
    const auto fileName = url.filename().string();
    std::optional<DocumentFormat> f = format ? format : DocumentFormatRegistry::formatFor(url);
    if (!f) {
        const auto ext = url.extension().string();
        throw DocumentFormatError::unknownFormat(fileName, ext.empty() ? ext : ext.substr(1));
    }
    if (f->layout == DocumentFormatLayout::zipContainer)
        return KelvoDocumentFile(KelvoContainer::read(url, *f, migrator));
    // Read as the container reader reads: a FIFO would block and a device never end.
    return KelvoDocumentFile(
        VersionedJSONFile::read(KelvoContainer::readRegularFile(url), fileName, *f, migrator));
}

void KelvoDocumentFile::write(const fs::path& url) const {
    std::visit([&](const auto& v) { v.write(url); }, value_);
}

const DocumentFormat& KelvoDocumentFile::format() const {
    return std::visit([](const auto& v) -> const DocumentFormat& { return v.format; }, value_);
}

int64_t KelvoDocumentFile::originalFileVersion() const {
    return std::visit([](const auto& v) { return v.originalFileVersion; }, value_);
}

const std::vector<AppliedMigration>& KelvoDocumentFile::appliedMigrations() const {
    return std::visit(
        [](const auto& v) -> const std::vector<AppliedMigration>& { return v.appliedMigrations; }, value_);
}

} // namespace kelvo::interop

// A suite document container in memory: "meta.json", "document.json" and the other entries of one
// ZIP file; reading with version checks and migration, making, editing and atomic writing.
#pragma once

#include "KelvoInteropKit/container/ParallelDocumentParse.hpp"
#include "KelvoInteropKit/formats/ContainerEntries.hpp"
#include "KelvoInteropKit/formats/DocumentFormat.hpp"
#include "KelvoInteropKit/formats/DocumentFormatMigration.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoPlatform/UUID.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace kelvo::json {
class JSONStreamWriter;
}

namespace kelvo::interop {

// What a file says about its version, without migrating it.
struct ContainerVersionInfo {
    DocumentFormat format;
    int64_t fileVersion;
    std::optional<std::string> app;
    std::optional<std::string> appVersion;

    ContainerVersionInfo(DocumentFormat format, int64_t fileVersion, std::optional<std::string> app,
                         std::optional<std::string> appVersion)
        : format(std::move(format))
        , fileVersion(fileVersion)
        , app(std::move(app))
        , appVersion(std::move(appVersion)) {}

    int64_t supportedVersion() const { return format.currentVersion; }
    bool isNewerThanSupported() const { return fileVersion > format.currentVersion; }
    bool needsMigration() const { return fileVersion < format.currentVersion; }
    bool operator==(const ContainerVersionInfo&) const = default;
};

// Bounds on what reading inflates, so a hostile archive fails as too large instead of exhausting
// memory. Only "meta.json" and "document.json" are inflated at reading; other entries when used.
struct ContainerReadLimits {
    uint64_t maxEntrySize = uint64_t(512) << 20; // one entry, inflated
    uint64_t maxTotalSize = uint64_t(2) << 30;   // what reading inflates together
    size_t maxEntryCount = 20000;
    // What the JSON of "meta.json" and "document.json" may hold, checked before anything of it is
    // allocated and, for a big entry, as it is inflated, so an entry that deflates well cannot make the
    // tree many times its size. No document comes near: a string holds at most an embedded mesh
    // file, a number literal our writer writes has fewer than 32 bytes, and 16 Mi list entries would be
    // gigabytes of text in the document's own form. A value beyond them is refused as too large.
    // Numbers are read as any JSON reader reads them: our writer never wrote another form, and one
    // such as "+1" or ".5" would be rewritten at the next save.
    json::JSONParseLimits documentValues{.maxStringBytes = uint64_t(256) << 20,
                                         .maxNumberBytes = 1024,
                                         .maxElements = size_t(1) << 24,
                                         .strictNumbers = true};
    // The elements and members of all containers together: the tree (16 bytes a value) stays within
    // 1 GiB however well the entry deflates.
    size_t maxDocumentItems = size_t(1) << 26;
    // How a big "document.json" is parsed while it is inflated.
    ParallelParseOptions parallelParse;
};

namespace ContainerEntryNames {
// Whether the name stays inside the container when extracted: not empty, no leading "/", no
// backslash, no NUL, and no empty, "." or ".." component.
bool isSafe(std::string_view name);
// "assets/" + the name (unless it already begins with it); none when the entry name could leave
// the container on extraction (see isSafe). Subfolders such as "versions/" are kept.
std::optional<std::string> assetEntryName(std::string_view name);
} // namespace ContainerEntryNames

// What a format's store derived from a container's `document` when it wrote it, kept for its next
// save from the same container (the store's own subclass).
struct ContainerDocumentSummary {
    virtual ~ContainerDocumentSummary() = default;
};

struct KelvoContainer {
    static constexpr const char* metaEntryName = "meta.json";
    static constexpr const char* documentEntryName = "document.json";

    DocumentFormat format = blankDocumentFormat();
    int64_t originalFileVersion = 0;
    std::vector<AppliedMigration> appliedMigrations;
    std::string fileName;
    json::JSONObject meta;
    json::JSONObject document;
    ContainerEntries entries;
    bool hadDocumentEntry = false;
    // How many "document.json" entries the archive held (the last one is read).
    int documentEntryCount = 0;
    // Entries left out at reading because their names would leave the container when extracted
    // ("../x", absolute, backslash, NUL, "./meta.json"); the writer would refuse them.
    std::vector<std::string> droppedEntryNames;
    // Set by the store that last wrote `document`; whoever changes `document` otherwise resets it
    // (mergeDocument does).
    std::shared_ptr<const ContainerDocumentSummary> documentSummary;
    // Set by a store that writes "document.json" straight from its own records, so that a big model
    // is never held as a tree: the writer describes the whole document (one object) in place of
    // `document`, and any failure it throws passes on unchanged. It must stay valid until written.
    std::function<void(json::JSONStreamWriter&)> documentWriter;
    // Set by a store that holds some top-level members of `document` only as placeholders: called for
    // each member as the document is written, it either writes that member's value itself and gives
    // true, or gives false for the held value to be written. Ignored beside `documentWriter`; any
    // failure passes on unchanged. It must stay valid until written, and write the same each time.
    std::function<bool(std::string_view, json::JSONStreamWriter&)> documentMemberWriter;
    // Entries whose bytes may still be in the making when the write starts (on another thread, beside
    // the document's text): written after the other entries, each asked for its bytes only when the
    // writer reaches it, and left out when it gives none. An entry of the same name is not written.
    // writeAndHold holds the written ones like the others. They must stay valid until written.
    std::vector<std::pair<std::string, std::function<const Bytes*()>>> lateEntries;
    // New bytes for entries of `entries` that may still be in the making: each asked for when the
    // writer reaches its entry, which they replace in its place; without them the entry is written as
    // it is. writeAndHold holds what was written. They must stay valid until written.
    std::vector<std::pair<std::string, std::function<const Bytes*()>>> lateReplacements;

    // --- reading (all failures are DocumentFormatError) ---

    // Without a format the file's extension picks one from the registry.
    static KelvoContainer read(const std::filesystem::path& url, const std::optional<DocumentFormat>& format,
                               const DocumentFormatMigrator& migrator);
    static KelvoContainer read(const Bytes& data, const std::string& fileName, const DocumentFormat& format,
                               const DocumentFormatMigrator& migrator,
                               const std::optional<std::filesystem::path>& sourceURL = std::nullopt,
                               const ContainerReadLimits& limits = {});
    // Version facts only; nothing is migrated and newer files are not refused.
    static ContainerVersionInfo inspect(const std::filesystem::path& url,
                                        const std::optional<DocumentFormat>& format = std::nullopt);
    // "PK" followed by 3 4, 5 6 or 7 8.
    static bool isZIPArchive(std::span<const uint8_t> data);
    // The whole of a regular file, opened without waiting on a FIFO; a directory, device or FIFO
    // fails as unreadableContainer, as every reader of this library refuses them.
    static Bytes readRegularFile(const std::filesystem::path& url);

    ContainerVersionInfo versionInfo() const;

    // --- making and editing ---

    static KelvoContainer make(const DocumentFormat& format, const std::string& app,
                               const std::string& appVersion, const std::string& title,
                               const UUID& documentID);
    // UTC, whole seconds, "Z" (2026-12-15T14:10:00Z).
    static std::string iso8601Now();

    // Everything but `document` (left empty) and the writer of its members, for a writer that builds
    // the new tree itself: a big model's tree is then never copied only to be replaced.
    KelvoContainer copyWithoutDocument() const;

    void touchModified();
    void setMeta(const std::string& key, json::JSONValue value);
    // An object value deep-merges over the current object; any other value changes nothing.
    void mergeMeta(const json::JSONValue& value);
    void mergeDocument(const json::JSONValue& value);

    // Stores under "assets/" + name; false (nothing stored) when that entry name is not safe.
    bool setAsset(std::string_view name, Bytes data);
    std::optional<Bytes> asset(std::string_view name) const;
    bool removeAsset(std::string_view name);

    // --- writing ---

    // The archive: "meta.json", "document.json" (from `documentWriter` when set, else when the file
    // had one or the document has members; written as it is made, never as one text), then the
    // entries in order; "version" is the format's current one. Throws
    // DocumentFormatError (unreadableContainer) when an entry name could escape the container or the
    // ZIP writer fails.
    Bytes serialized() const;
    // Asks the installed document write check first (its error when refused, file untouched), then
    // replaces the file atomically; a failed write leaves the old file as it was.
    void write(const std::filesystem::path& url) const;
    // Writes like write(), then holds the other entries as the written archive's, as a read
    // container does: copies share them, and a later save copies them as stored without reading the
    // old file or comparing bytes.
    void writeAndHold(const std::filesystem::path& url);

private:
    // Streams the archive over the file. With `hold`: the archive entries the entries not held as such
    // yet are afterwards (written from their bytes, or copied from the replaced file), by name.
    std::vector<std::pair<std::string, std::shared_ptr<const ContainerEntrySource>>>
    writeArchive(const std::filesystem::path& url, bool hold) const;
};

} // namespace kelvo::interop

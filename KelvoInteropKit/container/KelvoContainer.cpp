// Reading, making, serialising and writing suite document containers.
#include "KelvoInteropKit/container/KelvoContainer.hpp"
#include "KelvoInteropKit/container/ParallelDocumentParse.hpp"

#include "KelvoArchiveKit/ZIPArchiveReader.hpp"
#include "KelvoArchiveKit/ZIPArchiveWriter.hpp"
#include "KelvoArchiveKit/ZIPChecksum.hpp"
#include "KelvoFoundation/ParallelTeile.hpp"
#include "KelvoInteropKit/KelvoInteropLocalization.hpp"
#include "KelvoInteropKit/formats/DocumentFormatError.hpp"
#include "KelvoInteropKit/json/JSONLimitScan.hpp"
#include "KelvoInteropKit/json/JSONStreamWriter.hpp"
#include "KelvoPlatform/AtomicFile.hpp"

#include "KelvoFoundation/Kleinschreibung.hpp"
#include "KelvoInteropKit/formats/DocumentWriteCheck.hpp"
#include "KelvoInteropKit/linked/LinkedObject.hpp"
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <fcntl.h>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace kelvo::interop {

namespace fs = std::filesystem;
using json::JSONObject;
using json::JSONValue;

namespace {

const char* const notExtractable = "Eintrag nicht entpackbar";
const char* const zipUnreadable = "ZIP-Struktur unlesbar";

std::string decimal(int64_t v) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string lastComponent(const fs::path& url) {
    return url.filename().string();
}

DocumentFormat formatFor(const fs::path& url, const std::optional<DocumentFormat>& given) {
    if (given) return *given;
    if (auto f = DocumentFormatRegistry::formatFor(url)) return *f;
    throw DocumentFormatError::unknownFormat(lastComponent(url), endungOhnePunkt(url));
}

// Checked on the open descriptor, so a FIFO or device swapped in after any check by name is never read
// or waited on (the opens are non-blocking).
bool regulaer(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

// The file opened once, without waiting on a FIFO, and checked to be a regular file by its
// descriptor; closed with the returned guard.
struct OffeneDatei {
    int fd;
    explicit OffeneDatei(const fs::path& url) {
        std::error_code ec;
        if (fs::is_directory(url, ec))
            throw DocumentFormatError::unreadableContainer(
                lastComponent(url), std::make_error_code(std::errc::is_a_directory).message());
        fd = ::open(url.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) {
            const int err = errno ? errno : ENOENT;
            throw DocumentFormatError::unreadableContainer(lastComponent(url),
                                                           KelvoInteropLocalization::systemGrund(err));
        }
        if (!regulaer(fd)) {
            ::close(fd);
            throw DocumentFormatError::unreadableContainer(lastComponent(url), "keine reguläre Datei");
        }
    }
    ~OffeneDatei() { ::close(fd); }
    OffeneDatei(const OffeneDatei&) = delete;
    OffeneDatei& operator=(const OffeneDatei&) = delete;
};

Bytes readWholeFile(const fs::path& url) {
    const OffeneDatei datei(url);
    const int fd = datei.fd;
    // One buffer of the file's size, so the archive is held once and never regrown while reading;
    // a file that grows meanwhile is read on in steps.
    Bytes data;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        data.reserve(static_cast<size_t>(st.st_size) + 1);
    size_t used = 0;
    for (;;) {
        if (data.capacity() == used) data.reserve(std::max<size_t>(used * 2, 1 << 16));
        data.resize(data.capacity());
        const ssize_t got = ::read(fd, data.data() + used, data.size() - used);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw DocumentFormatError::unreadableContainer(lastComponent(url), "Lesefehler");
        }
        if (got == 0) break;
        used += static_cast<size_t>(got);
    }
    data.resize(used);
    return data;
}

// A file that is to be read as an archive, read by the ZIP reader itself (one buffer of the file's
// size, not zero-filled first); null when it is a legacy flat file, which readWholeFile reads.
std::shared_ptr<const archive::ZIPArchiveReader> readArchiveFile(const fs::path& url,
                                                                 const DocumentFormat& f) {
    const OffeneDatei datei(url);
    const int fd = datei.fd;
    uint8_t kopf[4] = {};
    ssize_t got = 0;
    do {
        got = ::pread(fd, kopf, sizeof kopf, 0);
    } while (got < 0 && errno == EINTR);
    if (got < 0) throw DocumentFormatError::unreadableContainer(lastComponent(url), "Lesefehler");
    if (f.legacyFlatVersionKey && !KelvoContainer::isZIPArchive(std::span(kopf, static_cast<size_t>(got))))
        return nullptr;
    try {
        // The file just checked, not whatever the name points to by now (where /proc is mounted).
        const fs::path geprueft = "/proc/self/fd/" + std::to_string(fd);
        const fs::path dieseDatei = ::access(geprueft.c_str(), R_OK) == 0 ? geprueft : url;
        return std::make_shared<const archive::ZIPArchiveReader>(
            archive::ZIPArchiveReader::fromFile(dieseDatei));
    } catch (const std::bad_alloc&) {
        throw DocumentFormatError::tooLarge(lastComponent(url), "Inhaltsverzeichnis");
    } catch (const fs::filesystem_error&) {
        throw DocumentFormatError::unreadableContainer(lastComponent(url), "Lesefehler");
    } catch (const std::exception&) {
        throw DocumentFormatError::unreadableContainer(lastComponent(url), zipUnreadable);
    }
}

std::string_view asText(const Bytes& data) {
    return std::string_view(reinterpret_cast<const char*>(data.data()), data.size());
}

std::span<const uint8_t> asBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// A whole JSON document that must be an object; a value beyond the limits is too large.
JSONObject parseObject(std::string_view text, const std::string& entry, const std::string& fileName,
                       const ContainerReadLimits& limits = {}) {
    JSONValue value;
    try {
        json::JSONLimitScan scan(limits.documentValues, limits.maxDocumentItems);
        if (!scan.feed(text)) scan.raise();
        value = JSONValue::parse(text, limits.documentValues);
    } catch (const JSONValue::LimitError&) {
        throw DocumentFormatError::tooLarge(fileName, entry);
    } catch (const std::bad_alloc&) {
        throw DocumentFormatError::tooLarge(fileName, entry);
    } catch (const JSONValue::ParseError& e) {
        throw DocumentFormatError::corruptJSON(fileName, entry,
                                               e.reason + " (Position " + std::to_string(e.offset) + ")");
    }
    if (auto* o = value.asObject()) return std::move(*o);
    throw DocumentFormatError::corruptJSON(fileName, entry, "kein JSON-Objekt");
}

JSONObject parseObject(const Bytes& data, const std::string& entry, const std::string& fileName,
                       const ContainerReadLimits& limits = {}) {
    return parseObject(asText(data), entry, fileName, limits);
}

// Absent or null: 0; a whole number of 0 or more: that number; anything else is refused.
int64_t versionValue(const JSONValue* v, const std::string& fileName) {
    if (!v || v->isNull()) return 0;
    if (auto* n = v->asNumber())
        if (auto i = n->intValue(); i && *i >= 0) return *i;
    throw DocumentFormatError::invalidVersionField(fileName, v->serialized(false));
}

int64_t readVersion(const JSONObject& meta, const std::string& fileName) {
    return versionValue(meta.get("version"), fileName);
}

int64_t effectiveVersion(int64_t version, const DocumentFormat& format) {
    if (version != 0) return version;
    return format.firstContainerVersion >= 2 ? format.firstContainerVersion : 0;
}

std::optional<std::string> stringMember(const JSONObject& o, std::string_view key) {
    auto* v = o.get(key);
    if (v && v->asString()) return *v->asString();
    return std::nullopt;
}

class Extractor {
public:
    Extractor(const archive::ZIPArchiveReader& reader, const ContainerReadLimits& limits,
              const std::string& fileName)
        : reader_(reader)
        , limits_(limits)
        , fileName_(fileName) {}

    Bytes extract(const archive::ZIPArchiveReader::Entry& entry) {
        const auto size = static_cast<uint64_t>(std::max<int64_t>(entry.uncompressedSize, 0));
        if (size > limits_.maxEntrySize || size > limits_.maxTotalSize - total_)
            throw DocumentFormatError::tooLarge(fileName_, entry.path);
        try {
            Bytes data = reader_.extract(entry);
            total_ += data.size();
            return data;
        } catch (const std::bad_alloc&) {
            throw DocumentFormatError::tooLarge(fileName_, entry.path);
        } catch (const std::exception&) {
            throw DocumentFormatError::corruptJSON(fileName_, entry.path, notExtractable);
        }
    }

    // A big "document.json", parsed while it is inflated: what extract and parseObject give, the
    // object or the first error, in the same time as inflating it alone or little more. Written in
    // pieces, it is inflated on several threads and parsed on several.
    JSONObject extractObject(const archive::ZIPArchiveReader::Entry& entry,
                             const ParallelParseOptions& options) {
        const auto size = static_cast<uint64_t>(std::max<int64_t>(entry.uncompressedSize, 0));
        const unsigned processors = verfuegbareProzessoren();
        const bool parallel = size >= options.minTextSize &&
                              (entry.compressionMethod == 0 || entry.compressionMethod == 8) &&
                              processors > 1;
        if (!parallel || size > limits_.maxEntrySize || size > limits_.maxTotalSize - total_)
            return parseObject(extract(entry), entry.path, fileName_, limits_);
        const bool pieced = entry.compressionMethod == 8 && !entry.pieces.empty();
        ParallelParseOptions parseOptions = options;
        parseOptions.releaseParsedText = true;
        // The pieces are inflated faster than one thread parses them: half the processors inflate and
        // then parse, and the reader checks the CRC-32.
        const unsigned inflaters = std::clamp(processors / 2, 1u, maxThreads);
        if (pieced) {
            parseOptions.checksum = false;
            if (!parseOptions.workers) parseOptions.workers = std::min(processors, maxThreads) - 1;
        }
        bool piecesFailed = false;
        std::optional<JSONObject> parsed;
        {
            // Not filled first: the inflate writes every byte. From the heap like the whole text's
            // buffer, so an open reuses the memory the last one freed.
            std::unique_ptr<uint8_t, decltype(&std::free)> buffer(
                static_cast<uint8_t*>(std::malloc(std::max<size_t>(static_cast<size_t>(size), 1))),
                &std::free);
            if (!buffer) throw DocumentFormatError::tooLarge(fileName_, entry.path);
            const std::span<uint8_t> bytes(buffer.get(), static_cast<size_t>(size));
            const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            ParallelDocumentParse parse(text, parseOptions, limits_.documentValues, limits_.maxDocumentItems);
            std::exception_ptr failure;
            const auto inflate = [&] {
                try {
                    const auto arrived = [&](size_t done) { parse.arrived(done); };
                    if (pieced) {
                        reader_.extractPiecesInto(entry, bytes, arrived, inflaters);
                    } else {
                        // No CRC-32 here: the parsing thread sums the bytes as they arrive, between
                        // pieces.
                        reader_.extractInto(entry, bytes, arrived, size_t{1} << 20, false);
                    }
                } catch (...) {
                    failure = std::current_exception();
                }
                parse.close();
            };
            // Inflated on a thread of its own while this one parses the pieces as they arrive, so
            // the tree is allocated where a serial parse would allocate it.
            std::optional<std::thread> inflater;
            parse.expectParseArriving(true);
            try {
                inflater.emplace(inflate);
            } catch (const std::system_error&) {
                // This thread inflates first: nobody scans meanwhile.
                parse.expectParseArriving(false);
                inflate();
            }
            parse.parseArriving();
            if (inflater) inflater->join();
            // Refused while it arrived: the rest was never inflated.
            if (parse.refused()) throw DocumentFormatError::tooLarge(fileName_, entry.path);
            if (failure && pieced) {
                // The table does not fit the data, or the data is damaged: the whole stream decides.
                piecesFailed = true;
            } else if (failure) {
                try {
                    std::rethrow_exception(failure);
                } catch (const std::bad_alloc&) {
                    throw DocumentFormatError::tooLarge(fileName_, entry.path);
                } catch (const std::exception&) {
                    throw DocumentFormatError::corruptJSON(fileName_, entry.path, notExtractable);
                }
            } else {
                if (!pieced && parse.checksum() != entry.crc32)
                    throw DocumentFormatError::corruptJSON(fileName_, entry.path, notExtractable);
                total_ += size;
                try {
                    parsed = parse.finish();
                } catch (const JSONValue::LimitError&) {
                    throw DocumentFormatError::tooLarge(fileName_, entry.path);
                } catch (const std::bad_alloc&) {
                    throw DocumentFormatError::tooLarge(fileName_, entry.path);
                }
                if (!parsed && !parse.textReleased())
                    return parseObject(text, entry.path, fileName_, limits_);
                if (!parsed) {
                    // Parsed pages are gone: the whole text comes from the entry once more.
                    total_ -= size;
                    buffer.reset();
                    return parseObject(extract(entry), entry.path, fileName_, limits_);
                }
            }
        }
        if (piecesFailed) return parseObject(extract(entry), entry.path, fileName_, limits_);
        return std::move(*parsed);
    }

private:
    const archive::ZIPArchiveReader& reader_;
    ContainerReadLimits limits_;
    std::string fileName_;
    uint64_t total_ = 0;
};

const archive::ZIPArchiveReader::Entry* findEntry(const archive::ZIPArchiveReader& reader,
                                                  std::string_view name) {
    for (const auto& e : reader.entries())
        if (e.path == name) return &e;
    return nullptr;
}

} // namespace

static KelvoContainer readOwned(Bytes data, const std::string& fileName, const DocumentFormat& format,
                                const DocumentFormatMigrator& migrator,
                                const std::optional<fs::path>& sourceURL, const ContainerReadLimits& limits,
                                std::shared_ptr<const archive::ZIPArchiveReader> fileReader = nullptr);

namespace ContainerEntryNames {

bool isSafe(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    while (true) {
        const auto slash = name.find('/', start);
        const auto component =
            name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (component.empty() || component == "." || component == "..") return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

std::optional<std::string> assetEntryName(std::string_view name) {
    std::string full = name.starts_with("assets/") ? std::string(name) : "assets/" + std::string(name);
    if (!isSafe(full)) return std::nullopt;
    return full;
}

} // namespace ContainerEntryNames

bool KelvoContainer::isZIPArchive(std::span<const uint8_t> data) {
    if (data.size() < 4 || data[0] != 0x50 || data[1] != 0x4B) return false;
    return (data[2] == 3 && data[3] == 4) || (data[2] == 5 && data[3] == 6) || (data[2] == 7 && data[3] == 8);
}

Bytes KelvoContainer::readRegularFile(const fs::path& url) {
    return readWholeFile(url);
}

KelvoContainer KelvoContainer::read(const fs::path& url, const std::optional<DocumentFormat>& format,
                                    const DocumentFormatMigrator& migrator) {
    const auto f = formatFor(url, format);
    if (f.layout != DocumentFormatLayout::flatJSON)
        if (auto reader = readArchiveFile(url, f))
            return readOwned({}, lastComponent(url), f, migrator, url, ContainerReadLimits{},
                             std::move(reader));
    return readOwned(readWholeFile(url), lastComponent(url), f, migrator, url, ContainerReadLimits{});
}

KelvoContainer KelvoContainer::read(const Bytes& data, const std::string& fileName,
                                    const DocumentFormat& format, const DocumentFormatMigrator& migrator,
                                    const std::optional<fs::path>& sourceURL,
                                    const ContainerReadLimits& limits) {
    return readOwned(Bytes(data), fileName, format, migrator, sourceURL, limits);
}

static KelvoContainer readOwned(Bytes data, const std::string& fileName, const DocumentFormat& format,
                                const DocumentFormatMigrator& migrator,
                                const std::optional<fs::path>& sourceURL, const ContainerReadLimits& limits,
                                std::shared_ptr<const archive::ZIPArchiveReader> fileReader) {
    constexpr const char* metaEntryName = KelvoContainer::metaEntryName;
    constexpr const char* documentEntryName = KelvoContainer::documentEntryName;
    if (format.layout == DocumentFormatLayout::flatJSON)
        throw DocumentFormatError::unreadableContainer(
            fileName, format.displayName + " ist kein ZIP-Container — über KelvoDocumentFile laden");

    KelvoContainer result;
    result.format = format;
    result.fileName = fileName;
    MigrationPayload payload({}, {}, {}, 0, sourceURL, false);

    if (fileReader || KelvoContainer::isZIPArchive(data) || !format.legacyFlatVersionKey) {
        std::shared_ptr<const archive::ZIPArchiveReader> reader = std::move(fileReader);
        try {
            // The reader takes the buffer over: the archive is held once.
            if (!reader) reader = std::make_shared<const archive::ZIPArchiveReader>(std::move(data));
        } catch (const std::bad_alloc&) {
            throw DocumentFormatError::tooLarge(fileName, "Inhaltsverzeichnis");
        } catch (const std::exception&) {
            throw DocumentFormatError::unreadableContainer(fileName, zipUnreadable);
        }
        if (reader->entries().size() > limits.maxEntryCount)
            throw DocumentFormatError::unreadableContainer(fileName, "zu viele Einträge");
        const auto* metaEntry = findEntry(*reader, metaEntryName);
        if (!metaEntry) throw DocumentFormatError::missingMetaFile(fileName);
        Extractor extractor(*reader, limits, fileName);
        payload.meta = parseObject(extractor.extract(*metaEntry), metaEntryName, fileName, limits);
        const int64_t version = effectiveVersion(readVersion(payload.meta, fileName), format);
        if (format.currentVersion < version)
            throw DocumentFormatError::fileIsNewer(fileName, format, version);

        for (const auto& entry : reader->entries()) {
            if (entry.path == metaEntryName) continue;
            if (!ContainerEntryNames::isSafe(entry.path)) {
                result.droppedEntryNames.push_back(entry.path);
                continue;
            }
            if (entry.path == documentEntryName) {
                payload.document = extractor.extractObject(entry, limits.parallelParse);
                result.hadDocumentEntry = true;
                ++result.documentEntryCount;
            } else {
                // Inflated when used, so opening costs only what the document needs.
                auto source = std::make_shared<ContainerEntrySource>();
                source->reader = reader;
                source->entry = entry;
                source->maxSize = limits.maxEntrySize;
                source->fileName = fileName;
                payload.entries.setFromArchive(entry.path, std::move(source));
            }
        }
        payload.sourceVersion = version;
        result.originalFileVersion = version;
    } else {
        JSONObject root = parseObject(data, fileName, fileName, limits);
        const auto& key = *format.legacyFlatVersionKey;
        const int64_t version = versionValue(root.get(key), fileName);
        if (version >= format.firstContainerVersion)
            throw DocumentFormatError::invalidVersionField(fileName, key + "=" + decimal(version));
        payload.meta = std::move(root);
        payload.sourceVersion = version;
        payload.isLegacyFlatSource = true;
        result.originalFileVersion = version;
        result.hadDocumentEntry = true;
    }

    result.appliedMigrations = migrator.migrate(payload, format, result.originalFileVersion, fileName);
    result.meta = std::move(payload.meta);
    result.document = std::move(payload.document);
    result.entries = std::move(payload.entries);
    return result;
}

ContainerVersionInfo KelvoContainer::inspect(const fs::path& url,
                                             const std::optional<DocumentFormat>& format) {
    const auto f = formatFor(url, format);
    auto data = readWholeFile(url);
    const auto fileName = lastComponent(url);
    ContainerVersionInfo info{f, 0, std::nullopt, std::nullopt};
    if (isZIPArchive(data) || !f.legacyFlatVersionKey) {
        Bytes metaBytes;
        try {
            archive::ZIPArchiveReader reader(std::move(data));
            const auto* entry = findEntry(reader, metaEntryName);
            if (!entry) throw DocumentFormatError::missingMetaFile(fileName);
            Extractor extractor(reader, ContainerReadLimits{}, fileName);
            metaBytes = extractor.extract(*entry);
        } catch (const std::exception&) {
            throw DocumentFormatError::missingMetaFile(fileName);
        }
        const auto meta = parseObject(metaBytes, metaEntryName, fileName);
        info.fileVersion = effectiveVersion(readVersion(meta, fileName), f);
        info.app = stringMember(meta, "app");
        info.appVersion = stringMember(meta, "app_version");
    } else {
        const auto root = parseObject(data, fileName, fileName);
        const auto* v = root.get(*f.legacyFlatVersionKey);
        if (v && v->asNumber()) info.fileVersion = v->asNumber()->intValue().value_or(0);
    }
    return info;
}

ContainerVersionInfo KelvoContainer::versionInfo() const {
    return {format, originalFileVersion, stringMember(meta, "app"), stringMember(meta, "app_version")};
}

std::string KelvoContainer::iso8601Now() {
    return iso8601Text(std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()));
}

KelvoContainer KelvoContainer::make(const DocumentFormat& format, const std::string& app,
                                    const std::string& appVersion, const std::string& title,
                                    const UUID& documentID) {
    KelvoContainer c;
    c.format = format;
    c.originalFileVersion = format.currentVersion;
    c.fileName = title + "." + format.fileExtension;
    const auto now = iso8601Now();
    c.meta.set("version", JSONValue::integer(format.currentVersion));
    c.meta.set("app", app);
    c.meta.set("app_version", appVersion);
    c.meta.set("document_id", documentID.lowercaseString());
    c.meta.set("title", title);
    c.meta.set("author", "");
    c.meta.set("color_profile", "sRGB");
    c.meta.set("created_at", now);
    c.meta.set("modified_at", now);
    c.hadDocumentEntry = true;
    return c;
}

KelvoContainer KelvoContainer::copyWithoutDocument() const {
    KelvoContainer c;
    c.format = format;
    c.originalFileVersion = originalFileVersion;
    c.appliedMigrations = appliedMigrations;
    c.fileName = fileName;
    c.meta = meta;
    c.entries = entries;
    c.hadDocumentEntry = hadDocumentEntry;
    c.documentEntryCount = documentEntryCount;
    c.droppedEntryNames = droppedEntryNames;
    c.documentSummary = documentSummary;
    c.documentWriter = documentWriter;
    c.lateEntries = lateEntries;
    c.lateReplacements = lateReplacements;
    return c;
}

void KelvoContainer::touchModified() {
    meta.set("modified_at", iso8601Now());
}

void KelvoContainer::setMeta(const std::string& key, JSONValue value) {
    meta.set(key, std::move(value));
}

void KelvoContainer::mergeMeta(const JSONValue& value) {
    if (auto* o = value.asObject()) meta = meta.merging(*o);
}

void KelvoContainer::mergeDocument(const JSONValue& value) {
    if (auto* o = value.asObject()) {
        document = document.merging(*o);
        documentSummary.reset();
    }
}

bool KelvoContainer::setAsset(std::string_view name, Bytes data) {
    auto entry = ContainerEntryNames::assetEntryName(name);
    if (!entry) return false;
    entries.set(*entry, std::move(data));
    return true;
}

std::optional<Bytes> KelvoContainer::asset(std::string_view name) const {
    auto entry = ContainerEntryNames::assetEntryName(name);
    if (!entry) return std::nullopt;
    return entries[*entry];
}

bool KelvoContainer::removeAsset(std::string_view name) {
    auto entry = ContainerEntryNames::assetEntryName(name);
    if (!entry || !entries.contains(*entry)) return false;
    entries.remove(*entry);
    return true;
}

namespace {

using HeldSources = std::vector<std::pair<std::string, std::shared_ptr<const ContainerEntrySource>>>;

// The entries of the file about to be replaced, by name (the first of each name).
// Read at the first entry that asks, so a save whose entries all come from an archive in memory
// never reads the old file.
class PreviousArchive {
public:
    explicit PreviousArchive(fs::path url)
        : url_(std::move(url)) {}

    // Adds the old entry as stored when it holds exactly these bytes, borrowed from the old file's
    // bytes, which the writer then holds; its source in the old file, or null when it was not added.
    std::shared_ptr<ContainerEntrySource> addIfUnchanged(archive::ZIPArchiveWriter& writer,
                                                         const std::string& name, const Bytes& bytes) const {
        open();
        const auto it = byName_.find(name);
        if (it == byName_.end()) return nullptr;
        const auto& e = *it->second;
        if (e.uncompressedSize != static_cast<int64_t>(bytes.size())) return nullptr;
        // Every entry is written compressed: only deflated ones are copied as they are.
        if (e.compressionMethod != 8) return nullptr;
        if (archive::crc32(0, bytes.data(), bytes.size()) != e.crc32) return nullptr;
        try {
            const auto stored = reader_->storedData(e);
            // The CRC is only a filter: the bytes themselves must match.
            if (reader_->extract(e) != bytes) return nullptr;
            writer.addStoredFile(name, stored, e.compressionMethod, e.crc32, bytes.size(), reader_);
            auto source = std::make_shared<ContainerEntrySource>();
            source->reader = reader_;
            source->entry = e;
            source->maxSize = bytes.size();
            return source;
        } catch (const std::exception&) {
            return nullptr;
        }
    }

private:
    void open() const {
        if (opened_) return;
        opened_ = true;
        std::error_code ec;
        if (!fs::is_regular_file(url_, ec) || fs::file_size(url_, ec) > (uint64_t(2) << 30) || ec) return;
        try {
            reader_ =
                std::make_shared<const archive::ZIPArchiveReader>(archive::ZIPArchiveReader::fromFile(url_));
        } catch (const std::exception&) {
            return; // not an archive we can read: everything is written from its bytes
        }
        for (const auto& e : reader_->entries())
            byName_.emplace(e.path, &e);
    }

    fs::path url_;
    mutable bool opened_ = false;
    mutable std::shared_ptr<const archive::ZIPArchiveReader> reader_;
    mutable std::map<std::string, const archive::ZIPArchiveReader::Entry*, std::less<>> byName_;
};

// A container's archive ready to be written: the writer borrows the JSON texts held here and the
// entries' bytes held by the container, so neither may change or move until it is written.
struct PreparedArchive {
    std::string metaText;
    std::optional<JSONObject> documentCopy;
    // What the document's writer threw while the archive was written, to pass on as it was.
    std::exception_ptr documentError;
    archive::ZIPArchiveWriter writer;
    // Entries copied from the replaced file, with their source there.
    HeldSources fromPrevious;

    PreparedArchive() = default;
    PreparedArchive(const PreparedArchive&) = delete;
    PreparedArchive& operator=(const PreparedArchive&) = delete;
};

void addEntry(archive::ZIPArchiveWriter& writer, const std::string& name, std::span<const uint8_t> data,
              const std::string& fileName, bool keep) {
    if (!ContainerEntryNames::isSafe(name))
        throw DocumentFormatError::unreadableContainer(fileName, "unzulässiger Eintragsname „" + name + "\"");
    try {
        writer.addFileUncopied(name, data, true, keep);
    } catch (const std::exception&) {
        throw DocumentFormatError::unreadableContainer(fileName, "Archiv konnte nicht geschrieben werden");
    }
}

const char* const notWritable = "Archiv konnte nicht geschrieben werden";

} // namespace

// Lays out the archive of `c` in `out` (see PreparedArchive); `keep` marks the entries written from their
// bytes for keeping as written.
static void prepare(const KelvoContainer& c, const PreviousArchive* previous, bool keep,
                    PreparedArchive& out) {
    const auto& meta = c.meta;
    const auto& document = c.document;
    const auto& format = c.format;
    const auto& fileName = c.fileName;
    const auto& entries = c.entries;
    const auto hadDocumentEntry = c.hadDocumentEntry;
    using KC = KelvoContainer;
    JSONObject metaCopy = meta;
    metaCopy.set("version", JSONValue::integer(format.currentVersion));
    // The document is copied only when its "metadata" needs the version set: a big model is not.
    std::optional<JSONObject>& documentCopy = out.documentCopy;
    if (const auto* metadata = document.get("metadata"); metadata && metadata->asObject()) {
        const auto* v = metadata->asObject()->get("version");
        if (!v || v->serialized(false) != JSONValue::integer(format.currentVersion).serialized(false)) {
            documentCopy = document;
            JSONObject m = *metadata->asObject();
            m.set("version", JSONValue::integer(format.currentVersion));
            documentCopy->set("metadata", std::move(m));
        }
    }
    auto& writer = out.writer;
    out.metaText = JSONValue(metaCopy).serialized(true);
    addEntry(writer, KC::metaEntryName, asBytes(out.metaText), fileName, false);
    if (c.documentWriter || hadDocumentEntry || !document.isEmpty()) {
        const JSONObject* tree = documentCopy ? &*documentCopy : &document;
        writer.addFileStreamed(KC::documentEntryName, [&c, tree, &out](const auto& put) {
            try {
                json::JSONStreamWriter text(
                    [&](std::string_view piece) {
                        put(std::span(reinterpret_cast<const uint8_t*>(piece.data()), piece.size()));
                    },
                    true);
                if (c.documentWriter) {
                    c.documentWriter(text);
                } else if (c.documentMemberWriter) {
                    text.beginObject();
                    for (std::size_t i = 0, n = tree->count(); i < n; ++i) {
                        const std::string_view name = tree->keyAt(i).view();
                        text.key(name);
                        if (!c.documentMemberWriter(name, text)) text.value(tree->valueAt(i));
                    }
                    text.endObject();
                } else {
                    text.value(*tree);
                }
                text.finish();
            } catch (...) {
                out.documentError = std::current_exception();
                throw;
            }
        });
    }
    const auto spaeter = [&c](const std::string& name) {
        return std::any_of(c.lateEntries.begin(), c.lateEntries.end(),
                           [&](const auto& e) { return e.first == name; });
    };
    const auto ersatz = [&c](const std::string& name) -> const std::function<const Bytes*()>* {
        for (const auto& [ersetzt, quelle] : c.lateReplacements)
            if (ersetzt == name) return &quelle;
        return nullptr;
    };
    const auto lateData = [](const std::function<const Bytes*()>& quelle) {
        return [&quelle]() -> std::optional<archive::ZIPArchiveWriter::LateData> {
            const Bytes* bytes = quelle();
            if (!bytes) return std::nullopt;
            return archive::ZIPArchiveWriter::LateData{*bytes, true};
        };
    };
    // Adds the held entry `name`; false when it has neither a source nor bytes.
    const auto addHeld = [&](const std::string& name) {
        // A deflated entry unchanged since reading is copied as stored: never inflated, never
        // recompressed, and kept byte for byte even when its data is damaged. An entry the file held
        // uncompressed is deflated like a new one, as every entry of the archive is written compressed,
        // unless its bytes cannot be read (then it, too, is kept as it was).
        const auto* source = entries.archiveSource(name);
        bool copyAsStored = source && source->entry.compressionMethod == 8;
        if (source && !copyAsStored) {
            try {
                (void)entries.get(name);
            } catch (const std::exception&) {
                copyAsStored = true;
            }
        }
        if (copyAsStored) {
            if (!ContainerEntryNames::isSafe(name))
                throw DocumentFormatError::unreadableContainer(fileName,
                                                               "unzulässiger Eintragsname „" + name + "\"");
            try {
                // Borrowed from the held archive, which the writer keeps alive: its data is not copied.
                writer.addStoredFile(name, source->reader->storedData(source->entry),
                                     source->entry.compressionMethod, source->entry.crc32,
                                     static_cast<uint64_t>(source->entry.uncompressedSize), source->reader);
                return true;
            } catch (const std::exception&) {
                // Not copyable as stored (method, local header): written from its bytes below.
            }
        }
        const auto* bytes = entries.get(name);
        if (!bytes) return false;
        // Bytes the replaced file already holds under this name are copied from it as stored.
        if (previous && ContainerEntryNames::isSafe(name)) {
            if (auto source = previous->addIfUnchanged(writer, name, *bytes)) {
                source->fileName = fileName;
                out.fromPrevious.emplace_back(name, std::move(source));
                return true;
            }
        }
        addEntry(writer, name, *bytes, fileName, keep);
        return true;
    };
    for (const auto& name : entries.names()) {
        if (spaeter(name)) continue;
        const auto* quelle = ersatz(name);
        if (!addHeld(name) || !quelle) continue;
        try {
            writer.replaceLastWhenGiven(lateData(*quelle), keep);
        } catch (const std::exception&) {
            throw DocumentFormatError::unreadableContainer(fileName, notWritable);
        }
    }
    for (const auto& [name, quelle] : c.lateEntries) {
        if (!ContainerEntryNames::isSafe(name))
            throw DocumentFormatError::unreadableContainer(fileName,
                                                           "unzulässiger Eintragsname „" + name + "\"");
        try {
            writer.addFileLate(name, lateData(quelle), keep);
        } catch (const std::exception&) {
            throw DocumentFormatError::unreadableContainer(fileName, notWritable);
        }
    }
}

Bytes KelvoContainer::serialized() const {
    PreparedArchive archive;
    prepare(*this, nullptr, false, archive);
    try {
        return archive.writer.finalize();
    } catch (const std::exception&) {
        if (archive.documentError) std::rethrow_exception(archive.documentError);
        throw DocumentFormatError::unreadableContainer(fileName, notWritable);
    }
}

void KelvoContainer::write(const fs::path& url) const {
    writeArchive(url, false);
}

void KelvoContainer::writeAndHold(const fs::path& url) {
    for (auto& [name, source] : writeArchive(url, true))
        entries.setFromArchive(name, std::move(source));
}

HeldSources KelvoContainer::writeArchive(const fs::path& url, bool hold) const {
    checkDocumentWrite(url);
    const PreviousArchive previous(url);
    PreparedArchive archive;
    prepare(*this, &previous, hold, archive);
    // Every entry carries the time of this save, as archive tools show it.
    archive.writer.setModified(archive::ZIPArchiveWriter::DOSTime::local(std::time(nullptr)));
    // The entries written from their bytes, as written: the file is not read back to hold them.
    archive::ZIPArchiveWriter kept;
    try {
        try {
            platform::AtomicFile::write(url,
                                        [&](int fd) { archive.writer.writeTo(fd, hold ? &kept : nullptr); });
        } catch (const platform::AtomicFileError& e) {
            using Kind = platform::AtomicFileError::Kind;
            // Nothing failed to write: the document's own name now holds another file or none while
            // the file lives on elsewhere, which the saver names in its own words.
            if (e.kind == Kind::replaced || e.kind == Kind::renamedAway) throw;
            const std::string reason = e.kind == Kind::notRegularFile ? "keine gewöhnliche Datei"
                                       : e.kind == Kind::readOnly
                                           ? "schreibgeschützt"
                                           : KelvoInteropLocalization::systemGrund(e.code.value());
            throw DocumentFormatError::unreadableContainer(lastComponent(url), reason);
        } catch (const std::system_error& e) {
            throw DocumentFormatError::unreadableContainer(
                lastComponent(url), KelvoInteropLocalization::systemGrund(e.code().value()));
        } catch (const archive::ZIPError&) {
            throw DocumentFormatError::unreadableContainer(fileName, notWritable);
        } catch (const std::exception& e) {
            throw DocumentFormatError::unreadableContainer(lastComponent(url), e.what());
        }
    } catch (...) {
        // What the document's writer threw passes on as it was, however the write reported it.
        if (archive.documentError) std::rethrow_exception(archive.documentError);
        throw;
    }
    if (!hold) return {};

    HeldSources held = std::move(archive.fromPrevious);
    try {
        auto reader = std::make_shared<const archive::ZIPArchiveReader>(kept.finalize());
        for (const auto& e : reader->entries()) {
            auto source = std::make_shared<ContainerEntrySource>();
            source->reader = reader;
            source->entry = e;
            // Our own bytes: whatever size they have, they were held before.
            source->maxSize = static_cast<uint64_t>(std::max<int64_t>(0, e.uncompressedSize));
            source->fileName = fileName;
            held.emplace_back(e.path, std::move(source));
        }
    } catch (const std::exception&) {
        // The file is written; its entries stay held as bytes.
        return {};
    }
    return held;
}

} // namespace kelvo::interop

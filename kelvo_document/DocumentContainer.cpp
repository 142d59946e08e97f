#include "kelvo_document/DocumentContainer.hpp"

#include "KelvoArchiveKit/ZIPArchiveReader.hpp"
#include "KelvoArchiveKit/ZIPArchiveWriter.hpp"
#include "KelvoPlatform/AtomicFile.hpp"
#include "kelvo_document/DocumentError.hpp"
#include "kelvo_document/DocumentJSON.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <system_error>

namespace kelvo_document {

namespace {

using Kind = DocumentError::Kind;
using kelvo::archive::ZIPArchiveReader;

bool validUTF8(std::span<const std::uint8_t> bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::uint8_t c = bytes[i];
        std::size_t n = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        if (c >= 0xC2 && c <= 0xDF) {
            n = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            n = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        for (std::size_t k = 1; k <= n; ++k) {
            if (i + k >= bytes.size() || (bytes[i + k] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (bytes[i + k] & 0x3F);
        }
        if ((n == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
            (n == 3 && (cp < 0x10000 || cp > 0x10FFFF))) {
            return false;
        }
        i += n + 1;
    }
    return true;
}

// An entry that is there but cannot be opened: encrypted, or packed by a method this reader lacks.
bool unoeffenbar(const ZIPArchiveReader::Entry& entry) {
    return entry.encrypted || (entry.compressionMethod != 0 && entry.compressionMethod != 8);
}

std::string entryText(const ZIPArchiveReader& zip, const ZIPArchiveReader::Entry* entry, const char* name) {
    if (entry == nullptr || unoeffenbar(*entry)) throw DocumentError(Kind::MissingEntry, name, 0, 0);
    kelvo::archive::Bytes bytes;
    try {
        bytes = zip.extract(*entry);
    } catch (const std::exception& error) {
        // Found but not readable whole (a broken stream, a wrong checksum): a read failure like an asset's.
        throw DocumentError(Kind::Io, error.what(), 0, 0);
    }
    if (!validUTF8(bytes)) throw DocumentError(Kind::Io, std::string(name) + ": kein gültiges UTF-8", 0, 0);
    return std::string(bytes.begin(), bytes.end());
}

std::string twoDigits(unsigned value) {
    char buffer[4];
    std::snprintf(buffer, sizeof buffer, "%02u", value % 100);
    return buffer;
}

} // namespace

std::string iso8601_from_unix(std::int64_t seconds) {
    std::int64_t days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // Days to the proleptic Gregorian date, in 400-year eras counted from 0000-03-01.
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t year = m <= 2 ? y + 1 : y;
    char yearText[24];
    if (year < 0) {
        std::snprintf(yearText, sizeof yearText, "-%04lld", static_cast<long long>(-year));
    } else {
        std::snprintf(yearText, sizeof yearText, "%04lld", static_cast<long long>(year));
    }
    const auto r = static_cast<unsigned>(rest);
    return std::string(yearText) + "-" + twoDigits(m) + "-" + twoDigits(d) + "T" + twoDigits(r / 3600) + ":" +
           twoDigits((r % 3600) / 60) + ":" + twoDigits(r % 60) + "Z";
}

std::string iso8601_now() {
    const auto since =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    return iso8601_from_unix(since < 0 ? 0 : static_cast<std::int64_t>(since));
}

DocumentMetadata::DocumentMetadata(std::uint32_t version, std::string app, std::string app_version,
                                   std::string document_id, std::string title, std::string author,
                                   std::string color_profile, std::string created_at, std::string modified_at,
                                   std::string description, std::vector<std::string> keywords,
                                   std::string copyright, std::optional<std::string> thumbnail,
                                   std::optional<std::string> preview, std::string ai_generated)
    : version(version)
    , app(std::move(app))
    , app_version(std::move(app_version))
    , document_id(std::move(document_id))
    , title(std::move(title))
    , author(std::move(author))
    , color_profile(std::move(color_profile))
    , created_at(std::move(created_at))
    , modified_at(std::move(modified_at))
    , description(std::move(description))
    , keywords(std::move(keywords))
    , copyright(std::move(copyright))
    , thumbnail(std::move(thumbnail))
    , preview(std::move(preview))
    , ai_generated(std::move(ai_generated)) {}

DocumentMetadata new_metadata(std::string app, std::string title) {
    std::string document_id = kelvo_layer::new_layer_uuid();
    const std::string now = iso8601_now();
    return DocumentMetadata(1, std::move(app), "0.1.0", std::move(document_id), std::move(title), "", "sRGB",
                            now, now, "", {}, "", std::nullopt, std::nullopt, "");
}

void touch_modified(DocumentMetadata& metadata) {
    const std::string now = iso8601_now();
    if (metadata.created_at.empty()) metadata.created_at = now;
    metadata.modified_at = now;
}

Document new_document(std::string app, std::string title) {
    return Document(kelvo_layer::LayerTree{}, new_metadata(std::move(app), std::move(title)), {},
                    std::nullopt);
}

std::string add_asset(Document& document, std::string_view name, std::span<const std::uint8_t> data) {
    const std::string path = "assets/" + std::string(name);
    for (Asset& asset : document.assets) {
        if (asset.path == path) {
            asset.data.assign(data.begin(), data.end());
            return asset.id;
        }
    }
    document.assets.push_back({kelvo_layer::new_layer_uuid(), path, {data.begin(), data.end()}});
    return document.assets.back().id;
}

void save_document(Document& document, const std::filesystem::path& path) {
    touch_modified(document.metadata);
    document.metadata.thumbnail =
        document.thumbnail ? std::optional<std::string>("thumbnail.png") : std::optional<std::string>();

    // Checked first, so that a save into a missing folder writes nothing at all.
    std::error_code code;
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    if (!std::filesystem::is_directory(folder, code)) {
        throw DocumentError(Kind::Io, "Ordner fehlt: " + folder.string(), 0, 0);
    }
    std::vector<std::uint8_t> bytes;
    try {
        kelvo::archive::ZIPArchiveWriter zip;
        const auto add = [&zip](std::string name, std::span<const std::uint8_t> data) {
            // A name the format cannot hold fails the entry's start; the writer's refusal of an
            // entry's size is a write that fails.
            if (name.size() > 0xFFFF)
                throw DocumentError(Kind::Zip, "Eintragsname länger als 65.535 Byte", 0, 0);
            zip.addFile(std::move(name), data, kelvo::archive::ZIPArchiveWriter::DeflateOptions{6});
        };
        const auto asBytes = [](const std::string& text) {
            return std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
        };
        const std::string meta = metadata_to_json(document.metadata);
        add("meta.json", asBytes(meta));
        const std::string doc = document_to_json(document);
        add("document.json", asBytes(doc));
        if (document.thumbnail) add("thumbnail.png", *document.thumbnail);
        for (const Asset& asset : document.assets) {
            add(asset.path, asset.data);
        }
        bytes = zip.finalize();
    } catch (const kelvo::archive::ZIPError& error) {
        throw DocumentError(error.kind == kelvo::archive::ZIPError::Kind::writingFailed ? Kind::Io
                                                                                        : Kind::Zip,
                            error.what(), 0, 0);
    }
    try {
        kelvo::platform::AtomicFile::write(
            path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    } catch (const std::exception& error) {
        throw DocumentError(Kind::Io, error.what(), 0, 0);
    }
}

Document load_document(const std::filesystem::path& path) {
    std::optional<ZIPArchiveReader> zip;
    try {
        // Listed, not refused: an encrypted entry fails only where it is needed.
        zip.emplace(ZIPArchiveReader::fromFile(path, ZIPArchiveReader::Encrypted::list));
    } catch (const std::filesystem::filesystem_error& error) {
        throw DocumentError(Kind::Io, error.what(), 0, 0);
    } catch (const std::exception& error) {
        throw DocumentError(Kind::Zip, error.what(), 0, 0);
    }
    // Refused from the directory alone, before anything is inflated.
    std::uint64_t declared = 0;
    for (const auto& entry : zip->entries()) {
        declared += static_cast<std::uint64_t>(std::max<std::int64_t>(entry.uncompressedSize, 0));
        if (declared > kMaxInflatedContainerBytes) {
            throw DocumentError(Kind::Zip, "Einträge zusammen größer als 1 GiB", 0, 0);
        }
    }
    const auto find = [&](std::string_view name) -> const ZIPArchiveReader::Entry* {
        for (const auto& entry : zip->entries()) {
            if (entry.path == name) return &entry;
        }
        return nullptr;
    };
    DocumentMetadata metadata = metadata_from_json(entryText(*zip, find("meta.json"), "meta.json"));
    Document document = document_from_json(entryText(*zip, find("document.json"), "document.json"));
    document.metadata = std::move(metadata);
    document.assets.clear();
    for (const auto& entry : zip->entries()) {
        const bool asset =
            entry.path.size() >= 7 && entry.path.starts_with("assets/") && !entry.path.ends_with("/");
        if (!asset && entry.path != "thumbnail.png") continue;
        if (unoeffenbar(entry))
            throw DocumentError(Kind::Zip, entry.path + ": Eintrag lässt sich nicht öffnen", 0, 0);
        kelvo::archive::Bytes bytes;
        try {
            bytes = zip->extract(entry);
        } catch (const std::exception& error) {
            throw DocumentError(Kind::Io, error.what(), 0, 0);
        }
        if (asset) {
            document.assets.push_back({kelvo_layer::new_layer_uuid(), entry.path, std::move(bytes)});
        } else {
            document.thumbnail = std::move(bytes);
        }
    }
    return document;
}

} // namespace kelvo_document

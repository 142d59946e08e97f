// Owner of one native layered document (kelvo_document/include/qvd.h) with plain C++ values: texts,
// byte vectors and paths in and out, every native string and buffer freed right after it is copied.
// Failures answer false, an empty text or an empty optional; nothing here throws except on exhausted
// memory.
#pragma once

#include "kelvo_document/include/qvd.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::corekit {

class KelvoDocument {
public:
    // The metadata keys of qvd_document_meta_get/_set, in their fixed order.
    enum class MetaKey {
        app,
        appVersion,
        documentId,
        title,
        author,
        colorProfile,
        createdAt,
        modifiedAt,
        description,
        keywords,
        copyright,
        thumbnail,
        preview,
        aiGenerated
    };
    static const std::array<MetaKey, 14> allMetaKeys;
    static std::string_view rawValue(MetaKey key);
    // Exact, case-sensitive; nothing for any other text.
    static std::optional<MetaKey> metaKey(std::string_view raw);

    KelvoDocument(const std::string& app, const std::string& title);
    // Takes over the handle (freed with the instance).
    explicit KelvoDocument(QvdDocument* handle) noexcept
        : handle_(handle) {}
    KelvoDocument(KelvoDocument&& other) noexcept;
    KelvoDocument& operator=(KelvoDocument&& other) noexcept;
    KelvoDocument(const KelvoDocument&) = delete;
    KelvoDocument& operator=(const KelvoDocument&) = delete;
    ~KelvoDocument();

    // Nothing for any failure (a missing file and a damaged container alike).
    static std::optional<KelvoDocument> load(const std::filesystem::path& path);
    // False for any failure; an existing file is then unchanged.
    bool save(const std::filesystem::path& path);

    // Texts go over as C strings, so one with a NUL inside arrives cut there.
    std::string title() const;
    void setTitle(const std::string& title);
    std::string meta(MetaKey key) const;
    // False for the read-only keys documentId, createdAt, modifiedAt and thumbnail.
    bool setMeta(MetaKey key, const std::string& value);
    // Split at line feeds, each trimmed of spaces and tabs, empty ones left out.
    std::vector<std::string> keywords() const;
    void setKeywords(const std::vector<std::string>& keywords);

    std::optional<std::vector<std::uint8_t>> thumbnailData() const;
    // None or empty bytes remove the thumbnail.
    void setThumbnailData(const std::optional<std::vector<std::uint8_t>>& data);

    // The asset's id; an asset of that name keeps its id and takes the new bytes. Empty bytes add an
    // empty asset.
    std::optional<std::string> addAsset(const std::string& name, std::span<const std::uint8_t> data);
    std::size_t assetCount() const;
    // "assets/" and the name it was added under; nothing out of range (a negative index included).
    std::optional<std::string> assetPath(std::ptrdiff_t index) const;
    // Empty bytes for an empty asset; nothing out of range.
    std::optional<std::vector<std::uint8_t>> assetData(std::ptrdiff_t index) const;
    std::size_t layerCount() const;

    QvdDocument* handle() const noexcept { return handle_; }

private:
    QvdDocument* handle_ = nullptr;
};

} // namespace kelvo::corekit

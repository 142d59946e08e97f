#include "KelvoCoreKit/KelvoDocument.hpp"
#include "KelvoFoundation/Leerraum.hpp"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace kelvo::corekit {

namespace kelvo_document_wrapper {

constexpr std::array<std::string_view, 14> kRawKeys{
    "app",        "appVersion",  "documentId", "title",     "author",    "colorProfile", "createdAt",
    "modifiedAt", "description", "keywords",   "copyright", "thumbnail", "preview",      "aiGenerated"};

// A native text as a std::string, freed at once; nothing for null.
std::optional<std::string> taken(char* text) {
    if (text == nullptr) return std::nullopt;
    std::string copy(text);
    qvd_string_free(text);
    return copy;
}

std::optional<std::vector<std::uint8_t>> takenBytes(std::uint8_t* data, std::size_t length) {
    if (data == nullptr) return std::nullopt;
    std::vector<std::uint8_t> copy(data, data + length);
    qvd_data_free(data, length);
    return copy;
}

} // namespace kelvo_document_wrapper

const std::array<KelvoDocument::MetaKey, 14> KelvoDocument::allMetaKeys{
    MetaKey::app,          MetaKey::appVersion, MetaKey::documentId, MetaKey::title,       MetaKey::author,
    MetaKey::colorProfile, MetaKey::createdAt,  MetaKey::modifiedAt, MetaKey::description, MetaKey::keywords,
    MetaKey::copyright,    MetaKey::thumbnail,  MetaKey::preview,    MetaKey::aiGenerated};

std::string_view KelvoDocument::rawValue(MetaKey key) {
    return kelvo_document_wrapper::kRawKeys[static_cast<std::size_t>(key)];
}

std::optional<KelvoDocument::MetaKey> KelvoDocument::metaKey(std::string_view raw) {
    for (MetaKey key : allMetaKeys)
        if (rawValue(key) == raw) return key;
    return std::nullopt;
}

KelvoDocument::KelvoDocument(const std::string& app, const std::string& title)
    : handle_(qvd_document_new(app.c_str(), title.c_str())) {
    if (handle_ == nullptr) {
        std::fputs("qvd_document_new returned nil\n", stderr);
        std::abort();
    }
}

KelvoDocument::KelvoDocument(KelvoDocument&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)) {}

KelvoDocument& KelvoDocument::operator=(KelvoDocument&& other) noexcept {
    if (this != &other) {
        qvd_document_free(handle_);
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

KelvoDocument::~KelvoDocument() {
    qvd_document_free(handle_);
}

std::optional<KelvoDocument> KelvoDocument::load(const std::filesystem::path& path) {
    QvdDocument* handle = qvd_document_load(path.c_str());
    if (handle == nullptr) return std::nullopt;
    return KelvoDocument(handle);
}

bool KelvoDocument::save(const std::filesystem::path& path) {
    return qvd_document_save(handle_, path.c_str()) == 0;
}

std::string KelvoDocument::title() const {
    return kelvo_document_wrapper::taken(qvd_document_title(handle_)).value_or("");
}

void KelvoDocument::setTitle(const std::string& title) {
    qvd_document_set_title(handle_, title.c_str());
}

std::string KelvoDocument::meta(MetaKey key) const {
    const std::string raw(rawValue(key));
    return kelvo_document_wrapper::taken(qvd_document_meta_get(handle_, raw.c_str())).value_or("");
}

bool KelvoDocument::setMeta(MetaKey key, const std::string& value) {
    const std::string raw(rawValue(key));
    return qvd_document_meta_set(handle_, raw.c_str(), value.c_str()) == 0;
}

std::vector<std::string> KelvoDocument::keywords() const {
    const std::string joined = meta(MetaKey::keywords);
    std::vector<std::string> result;
    std::size_t start = 0;
    while (start <= joined.size()) {
        const std::size_t end = std::min(joined.find('\n', start), joined.size());
        const std::string_view piece =
            ohneLeerraum(std::string_view(joined).substr(start, end - start), Leerraum::horizontal);
        if (!piece.empty()) result.emplace_back(piece);
        start = end + 1;
    }
    return result;
}

void KelvoDocument::setKeywords(const std::vector<std::string>& keywords) {
    std::string joined;
    for (std::size_t i = 0; i < keywords.size(); ++i) {
        if (i > 0) joined += '\n';
        joined += keywords[i];
    }
    setMeta(MetaKey::keywords, joined);
}

std::optional<std::vector<std::uint8_t>> KelvoDocument::thumbnailData() const {
    std::size_t length = 0;
    std::uint8_t* data = qvd_document_thumbnail(handle_, &length);
    auto bytes = kelvo_document_wrapper::takenBytes(data, length);
    if (bytes && bytes->empty()) return std::nullopt;
    return bytes;
}

void KelvoDocument::setThumbnailData(const std::optional<std::vector<std::uint8_t>>& data) {
    if (!data || data->empty()) {
        qvd_document_set_thumbnail(handle_, nullptr, 0);
    } else {
        qvd_document_set_thumbnail(handle_, data->data(), data->size());
    }
}

std::optional<std::string> KelvoDocument::addAsset(const std::string& name,
                                                   std::span<const std::uint8_t> data) {
    // The native side refuses a null pointer even for no bytes, and an empty span may hold one.
    static const std::uint8_t nothing = 0;
    const std::uint8_t* bytes = data.empty() ? &nothing : data.data();
    return kelvo_document_wrapper::taken(qvd_document_add_asset(handle_, name.c_str(), bytes, data.size()));
}

std::size_t KelvoDocument::assetCount() const {
    return qvd_document_asset_count(handle_);
}

std::optional<std::string> KelvoDocument::assetPath(std::ptrdiff_t index) const {
    if (index < 0) return std::nullopt;
    return kelvo_document_wrapper::taken(qvd_document_asset_path(handle_, static_cast<std::size_t>(index)));
}

std::optional<std::vector<std::uint8_t>> KelvoDocument::assetData(std::ptrdiff_t index) const {
    if (index < 0) return std::nullopt;
    std::size_t length = 0;
    std::uint8_t* data = qvd_document_asset_data(handle_, static_cast<std::size_t>(index), &length);
    return kelvo_document_wrapper::takenBytes(data, length);
}

std::size_t KelvoDocument::layerCount() const {
    return qvd_document_layer_count(handle_);
}

} // namespace kelvo::corekit

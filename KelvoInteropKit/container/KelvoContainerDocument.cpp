// Metadata, assets, version data and the layered rewrite of the container document view.
#include "KelvoInteropKit/container/KelvoContainerDocument.hpp"

#include "KelvoFoundation/Leerraum.hpp"
#include "KelvoInteropKit/formats/DocumentWriteCheck.hpp"
#include <map>

namespace kelvo::interop {

namespace fs = std::filesystem;
using json::JSONArray;
using json::JSONNumber;
using json::JSONObject;
using json::JSONValue;

KelvoContainerDocument::KelvoContainerDocument(const DocumentFormat& format, const std::string& app,
                                               const std::string& appVersion, const std::string& title)
    : originalFileVersion(format.currentVersion)
    , container_(KelvoContainer::make(format, app, appVersion, title, UUID::generate())) {
    auto& meta = container_.meta;
    meta.set("description", "");
    meta.set("keywords", JSONArray{});
    meta.set("copyright", "");
    meta.set("thumbnail", nullptr);
    meta.set("preview", nullptr);
}

KelvoContainerDocument::KelvoContainerDocument(KelvoContainer container)
    : originalFileVersion(container.originalFileVersion)
    , appliedMigrations(container.appliedMigrations)
    , container_(std::move(container)) {}

KelvoContainerDocument KelvoContainerDocument::load(const fs::path& url, const DocumentFormat& format) {
    return KelvoContainerDocument(KelvoContainer::read(url, format, DocumentFormatMigrator::shared()));
}

KelvoContainerDocument KelvoContainerDocument::load(const Bytes& data, const std::string& fileName,
                                                    const DocumentFormat& format) {
    return KelvoContainerDocument(
        KelvoContainer::read(data, fileName, format, DocumentFormatMigrator::shared()));
}

const char* KelvoContainerDocument::metaJSONKey(KelvoDocumentMetaKey key) {
    switch (key) {
    case KelvoDocumentMetaKey::app:
        return "app";
    case KelvoDocumentMetaKey::appVersion:
        return "app_version";
    case KelvoDocumentMetaKey::documentId:
        return "document_id";
    case KelvoDocumentMetaKey::title:
        return "title";
    case KelvoDocumentMetaKey::author:
        return "author";
    case KelvoDocumentMetaKey::colorProfile:
        return "color_profile";
    case KelvoDocumentMetaKey::createdAt:
        return "created_at";
    case KelvoDocumentMetaKey::modifiedAt:
        return "modified_at";
    case KelvoDocumentMetaKey::description:
        return "description";
    case KelvoDocumentMetaKey::keywords:
        return "keywords";
    case KelvoDocumentMetaKey::copyright:
        return "copyright";
    case KelvoDocumentMetaKey::thumbnail:
        return "thumbnail";
    case KelvoDocumentMetaKey::preview:
        return "preview";
    case KelvoDocumentMetaKey::aiGenerated:
        return "ai_generated";
    }
    return "";
}

std::optional<std::string> KelvoContainerDocument::meta(KelvoDocumentMetaKey key) const {
    const auto* v = container_.meta.get(metaJSONKey(key));
    if (!v) return std::nullopt;
    if (key == KelvoDocumentMetaKey::keywords) {
        std::string joined;
        const auto words = keywords();
        for (size_t i = 0; i < words.size(); ++i)
            joined += (i ? "\n" : "") + words[i];
        return joined;
    }
    if (auto* s = v->asString()) return *s;
    return std::nullopt;
}

bool KelvoContainerDocument::setMeta(KelvoDocumentMetaKey key, const std::string& text) {
    switch (key) {
    case KelvoDocumentMetaKey::documentId:
    case KelvoDocumentMetaKey::createdAt:
    case KelvoDocumentMetaKey::modifiedAt:
        return false;
    case KelvoDocumentMetaKey::keywords: {
        std::vector<std::string> words;
        size_t start = 0;
        while (start <= text.size()) {
            auto end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            std::string word(
                ohneLeerraum(std::string_view(text).substr(start, end - start), asciiHorizontal));
            if (!word.empty()) words.push_back(std::move(word));
            start = end + 1;
        }
        setKeywords(words);
        return true;
    }
    default:
        container_.meta.set(metaJSONKey(key), text);
        return true;
    }
}

std::string KelvoContainerDocument::title() const {
    return meta(KelvoDocumentMetaKey::title).value_or("");
}

void KelvoContainerDocument::setTitle(const std::string& title) {
    container_.meta.set("title", title);
}

std::vector<std::string> KelvoContainerDocument::keywords() const {
    std::vector<std::string> out;
    const auto* v = container_.meta.get("keywords");
    if (!v || !v->asArray()) return out;
    for (const auto& e : *v->asArray())
        if (auto* s = e.asString()) out.push_back(*s);
    return out;
}

void KelvoContainerDocument::setKeywords(const std::vector<std::string>& keywords) {
    JSONArray a;
    for (const auto& k : keywords)
        a.push_back(k);
    container_.meta.set("keywords", std::move(a));
}

std::optional<Bytes> KelvoContainerDocument::thumbnailData() const {
    return container_.entries[thumbnailEntryName];
}

void KelvoContainerDocument::setThumbnailData(const std::optional<Bytes>& data) {
    if (data && !data->empty())
        container_.entries.set(thumbnailEntryName, *data);
    else
        container_.entries.remove(thumbnailEntryName);
}

bool KelvoContainerDocument::addAsset(std::string_view name, Bytes data) {
    return container_.setAsset(name, std::move(data));
}

std::optional<Bytes> KelvoContainerDocument::assetData(std::string_view name) const {
    return container_.asset(name);
}

std::optional<Bytes> KelvoContainerDocument::assetDataWithSuffix(std::string_view suffix) const {
    const auto& names = container_.entries.names();
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        if (it->ends_with(suffix)) return container_.entries[*it];
    return std::nullopt;
}

std::vector<std::string> KelvoContainerDocument::assetNames() const {
    return container_.entries.assetNames();
}

void KelvoContainerDocument::removeAsset(std::string_view name) {
    container_.removeAsset(name);
}

void KelvoContainerDocument::saveVersionManifest(const assets::VersionManifest& manifest) {
    const auto text = manifest.encoded().serialized(false);
    container_.entries.set(versionManifestEntryName, Bytes(text.begin(), text.end()));
}

std::optional<assets::VersionManifest> KelvoContainerDocument::loadVersionManifest() const {
    const Bytes* data = container_.entries.get(versionManifestEntryName);
    if (!data) {
        const auto& names = container_.entries.names();
        for (auto it = names.rbegin(); it != names.rend() && !data; ++it)
            if (it->ends_with("version-manifest.json")) data = container_.entries.get(*it);
    }
    if (!data) return std::nullopt;
    return assets::VersionManifest::decoded(
        JSONValue::parse(std::string_view(reinterpret_cast<const char*>(data->data()), data->size())));
}

std::string KelvoContainerDocument::versionSnapshotAssetName(const UUID& versionID) {
    return "versions/" + versionID.uuidString() + ".snapshot.json";
}

std::string KelvoContainerDocument::saveVersionSnapshot(Bytes data, const UUID& versionID) {
    const auto path = versionSnapshotAssetName(versionID);
    container_.entries.set("assets/" + path, std::move(data));
    return path;
}

std::optional<Bytes> KelvoContainerDocument::loadVersionSnapshot(const UUID& versionID) const {
    if (auto exact = container_.entries["assets/" + versionSnapshotAssetName(versionID)]) return exact;
    return assetDataWithSuffix(versionID.uuidString() + ".snapshot.json");
}

void KelvoContainerDocument::prepareForWriting() {
    auto& meta = container_.meta;
    const auto* created = meta.get("created_at");
    if (!created || !created->asString() || created->asString()->empty())
        meta.set("created_at", KelvoContainer::iso8601Now());
    meta.set("modified_at", KelvoContainer::iso8601Now());
    if (container_.entries.contains(thumbnailEntryName))
        meta.set("thumbnail", thumbnailEntryName);
    else
        meta.set("thumbnail", nullptr);
    container_.document = layeredReadableDocument(std::move(container_.document), meta, container_.entries);
}

void KelvoContainerDocument::save(const fs::path& url) {
    checkDocumentWrite(url);
    prepareForWriting();
    container_.write(url);
}

Bytes KelvoContainerDocument::serialized() {
    prepareForWriting();
    return container_.serialized();
}

JSONObject KelvoContainerDocument::emptyLayerTree() {
    const JSONValue one(JSONNumber("1.0")), zero(JSONNumber("0.0"));
    JSONObject transform;
    transform.set("a", one);
    transform.set("b", zero);
    transform.set("c", zero);
    transform.set("d", one);
    transform.set("tx", zero);
    transform.set("ty", zero);
    JSONObject root;
    root.set("id", UUID::generate().lowercaseString());
    root.set("name", "Root");
    root.set("visible", true);
    root.set("locked", false);
    root.set("opacity", one);
    root.set("blend_mode", "Normal");
    root.set("transform", std::move(transform));
    root.set("content", "Group");
    root.set("mask", nullptr);
    root.set("children", JSONArray{});
    JSONObject tree;
    tree.set("root", std::move(root));
    return tree;
}

JSONObject KelvoContainerDocument::layeredReadableDocument(JSONObject document, const JSONObject& meta,
                                                           const ContainerEntries& entries) {
    JSONObject metadata;
    if (auto* m = document.get("metadata"); m && m->asObject()) metadata = *m->asObject();
    for (const char* key :
         {"version", "app", "app_version", "document_id", "title", "author", "color_profile"}) {
        if (auto* v = meta.get(key))
            metadata.set(key, *v);
        else if (auto* old = metadata.get(key))
            metadata.set(key, JSONValue(*old));
        else
            metadata.set(key, "");
    }
    for (const char* key : {"created_at", "modified_at", "description", "keywords", "copyright"})
        if (auto* v = meta.get(key)) metadata.set(key, *v);
    metadata.set("thumbnail", meta.get("thumbnail") ? *meta.get("thumbnail") : JSONValue(nullptr));
    document.set("metadata", std::move(metadata));

    if (!document.contains("layer_tree")) document.set("layer_tree", emptyLayerTree());

    std::map<std::string, std::string> knownIds;
    if (auto* assets = document.get("assets"); assets && assets->asArray()) {
        for (const auto& element : *assets->asArray()) {
            const auto* o = element.asObject();
            if (!o || o->isEmpty()) continue;
            const auto* path = o->get("path");
            const auto* id = o->get("id");
            if (path && path->asString() && id && id->asString())
                knownIds[*path->asString()] = *id->asString();
        }
    }
    JSONArray assets;
    for (const auto& name : entries.assetNames()) {
        JSONObject asset;
        auto it = knownIds.find(name);
        asset.set("id", it != knownIds.end() ? it->second : UUID::generate().lowercaseString());
        asset.set("path", name);
        assets.push_back(std::move(asset));
    }
    document.set("assets", std::move(assets));
    return document;
}

} // namespace kelvo::interop

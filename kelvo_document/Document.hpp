// The records of a layered document: its metadata, its byte assets and the document itself.
#pragma once

#include "kelvo_layer/LayerTree.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kelvo_document {

// Each record is made whole: by `new_metadata` / `new_document`, by the reader, or field by field.
struct DocumentMetadata {
    std::uint32_t version;
    std::string app;
    std::string app_version;
    std::string document_id;
    std::string title;
    std::string author;
    std::string color_profile;
    std::string created_at;
    std::string modified_at;
    std::string description;
    std::vector<std::string> keywords;
    std::string copyright;
    std::optional<std::string> thumbnail;
    std::optional<std::string> preview;
    std::string ai_generated;

    DocumentMetadata(std::uint32_t version, std::string app, std::string app_version, std::string document_id,
                     std::string title, std::string author, std::string color_profile, std::string created_at,
                     std::string modified_at, std::string description, std::vector<std::string> keywords,
                     std::string copyright, std::optional<std::string> thumbnail,
                     std::optional<std::string> preview, std::string ai_generated);
};

struct Asset {
    std::string id;
    // "assets/" and the caller's name; data only, never a file-system path.
    std::string path;
    std::vector<std::uint8_t> data;

    Asset(std::string id, std::string path, std::vector<std::uint8_t> data)
        : id(std::move(id))
        , path(std::move(path))
        , data(std::move(data)) {}
};

struct Document {
    kelvo_layer::LayerTree layer_tree;
    DocumentMetadata metadata;
    std::vector<Asset> assets;
    std::optional<std::vector<std::uint8_t>> thumbnail;

    Document(kelvo_layer::LayerTree layer_tree, DocumentMetadata metadata, std::vector<Asset> assets,
             std::optional<std::vector<std::uint8_t>> thumbnail)
        : layer_tree(std::move(layer_tree))
        , metadata(std::move(metadata))
        , assets(std::move(assets))
        , thumbnail(std::move(thumbnail)) {}
};

} // namespace kelvo_document

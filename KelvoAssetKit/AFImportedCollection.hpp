// What a reader of ".afassets" collection files delivers: the collection's items with their drawing nodes.
#pragma once

#include "KelvoAssetKit/AssetEnum.hpp"
#include "KelvoPlatform/UUID.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kelvo::assets {

struct AFImportedColor {
    AFImportedColor(double red, double green, double blue, double alpha)
        : red(red)
        , green(green)
        , blue(blue)
        , alpha(alpha) {}

    double red, green, blue, alpha;
    bool operator==(const AFImportedColor&) const = default;
};

struct AFCurvePunkt {
    AFCurvePunkt(uint8_t flag, double x, double y)
        : flag(flag)
        , x(x)
        , y(y) {}

    uint8_t flag; // marker of the point as read
    double x, y;
    bool operator==(const AFCurvePunkt&) const = default;
};

struct AFCurveGeometrie {
    AFCurveGeometrie(std::vector<AFCurvePunkt> punkte, bool geschlossen)
        : punkte(std::move(punkte))
        , geschlossen(geschlossen) {}

    std::vector<AFCurvePunkt> punkte; // outline order
    bool geschlossen;
    bool operator==(const AFCurveGeometrie&) const = default;
};

struct AFImportedRect {
    double x = 0, y = 0, width = 0, height = 0;
    bool operator==(const AFImportedRect&) const = default;
};

struct AFImportedNode {
    enum class Kind { rectangle, ellipse, text, group, curve, compound, other };

    AFImportedNode(std::string nodeClass, Kind kind, std::optional<AFImportedRect> bounds,
                   std::vector<double> transform, std::optional<AFImportedColor> fillColor,
                   std::optional<std::string> text, std::optional<AFCurveGeometrie> kurve)
        : nodeClass(std::move(nodeClass))
        , kind(kind)
        , bounds(bounds)
        , transform(std::move(transform))
        , fillColor(fillColor)
        , text(std::move(text))
        , kurve(std::move(kurve)) {}

    std::string nodeClass;
    Kind kind;
    std::optional<AFImportedRect> bounds;
    // a, b, tx, c, d, ty: (x, y) -> (a·x + b·y + tx, c·x + d·y + ty); any other length is the identity.
    std::vector<double> transform;
    std::optional<AFImportedColor> fillColor;
    std::optional<std::string> text;
    std::optional<AFCurveGeometrie> kurve;

    bool operator==(const AFImportedNode&) const = default;
};

struct AFImportedAsset {
    enum class Kind { plain, curves };

    AFImportedAsset(UUID id, std::string name, std::string category, Kind kind,
                    std::vector<AFImportedNode> nodes)
        : id(id)
        , name(std::move(name))
        , category(std::move(category))
        , kind(kind)
        , nodes(std::move(nodes)) {}

    UUID id;
    std::string name;
    std::string category;
    Kind kind;
    std::vector<AFImportedNode> nodes; // drawing order

    bool operator==(const AFImportedAsset&) const = default;
};

struct AFImportedCollection {
    // Counters reported by the reader, carried for information only.
    struct Counts {
        Counts(int64_t listCount, int64_t assetHeads, int64_t names, int64_t subCategoryLabels,
               int64_t asstFields)
            : listCount(listCount)
            , assetHeads(assetHeads)
            , names(names)
            , subCategoryLabels(subCategoryLabels)
            , asstFields(asstFields) {}

        int64_t listCount;
        int64_t assetHeads;
        int64_t names;
        int64_t subCategoryLabels;
        int64_t asstFields;
        bool operator==(const Counts&) const = default;
    };

    AFImportedCollection(std::string collectionName, std::vector<AFImportedAsset> assets, Counts counts,
                         std::vector<std::string> fonts)
        : collectionName(std::move(collectionName))
        , assets(std::move(assets))
        , counts(counts)
        , fonts(std::move(fonts)) {}

    std::string collectionName; // may be empty
    std::vector<AFImportedAsset> assets;
    Counts counts;
    std::vector<std::string> fonts;

    bool operator==(const AFImportedCollection&) const = default;
};

// Turns an ".afassets" file into a collection, throwing when it cannot. The system has no reader of its own;
// one is handed in from outside, and without it such files import as ordinary files.
using AFAssetsReader = std::function<AFImportedCollection(const std::filesystem::path&)>;

template <> struct EnumCases<AFImportedAsset::Kind> {
    static constexpr std::array<std::pair<AFImportedAsset::Kind, std::string_view>, 2> cases{{
        {AFImportedAsset::Kind::plain, "plain"},
        {AFImportedAsset::Kind::curves, "curves"},
    }};
};

template <> struct EnumCases<AFImportedNode::Kind> {
    static constexpr std::array<std::pair<AFImportedNode::Kind, std::string_view>, 7> cases{{
        {AFImportedNode::Kind::rectangle, "rectangle"},
        {AFImportedNode::Kind::ellipse, "ellipse"},
        {AFImportedNode::Kind::text, "text"},
        {AFImportedNode::Kind::group, "group"},
        {AFImportedNode::Kind::curve, "curve"},
        {AFImportedNode::Kind::compound, "compound"},
        {AFImportedNode::Kind::other, "other"},
    }};
};

} // namespace kelvo::assets

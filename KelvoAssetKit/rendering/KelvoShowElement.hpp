// One node of an element tree, the vector picture of a stock element: its kind, every JSON member as an
// untyped property, and its children. Drawing routines read the members they understand through the typed
// accessors; an absent member and one of the wrong type look the same.
#pragma once

#include "KelvoAssetKit/rendering/KelvoShowGeometrie.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvo::assets {

// Made from its three fields in order; parse() is the other way to get one.
struct KelvoShowElement {
    KelvoShowElement(std::string type, json::JSONObject properties, std::vector<KelvoShowElement> children)
        : type(std::move(type))
        , properties(std::move(properties))
        , children(std::move(children)) {}

    std::string type;
    // Every member of the element's object except "children"; "type" stays in it.
    json::JSONObject properties;
    std::vector<KelvoShowElement> children;

    // An object whose "type" is a string gives an element; anything else none. Children that give none are
    // dropped; a "children" member that is not an array gives no children.
    static std::optional<KelvoShowElement> parse(const json::JSONValue* json);
    static std::optional<KelvoShowElement> parse(const json::JSONValue& json) { return parse(&json); }

    std::optional<std::string> string(std::string_view name) const;
    // Any JSON number; a number that does not read as a finite double counts as none.
    std::optional<double> number(std::string_view name) const;
    std::optional<bool> boolean(std::string_view name) const;
    const json::JSONObject* object(std::string_view name) const;
    // "fill" when it is a string.
    std::optional<std::string> fillColor() const { return string("fill"); }
    // The (x, y) pairs of a string property: pieces between single spaces, each split at commas; a piece of
    // exactly two decimal numbers is a point, every other piece is skipped. Empty when absent or no string.
    std::vector<KelvoShowPunkt> points(std::string_view name) const;

    bool operator==(const KelvoShowElement&) const = default;
};

// A decimal number written as a whole: optional sign, digits with an optional fraction, optional exponent;
// no blanks, no names (inf, nan), nothing beyond the double range.
std::optional<double> kelvoShowDezimalZahl(std::string_view text);
// The number of a JSON value when it is a finite number.
std::optional<double> kelvoShowZahl(const json::JSONValue* wert);

} // namespace kelvo::assets

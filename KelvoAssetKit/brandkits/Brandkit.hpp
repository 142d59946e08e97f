// One customer's corporate design: role colours, gradients, backgrounds, styles, assets, a font
// whitelist and named variables. Read tolerantly at its own level, strictly in its nested records.
#pragma once

#include "KelvoAssetKit/brandkits/BrandkitColor.hpp"
#include "KelvoAssetKit/brandkits/BrandkitVariable.hpp"
#include "KelvoUI/text/CharacterStyle.hpp"
#include "KelvoUI/text/ParagraphStyle.hpp"

namespace kelvo::assets {

// Seconds since 2001-01-01 00:00:00 UTC, the stored form of the kits' points in time.
double brandkitNow();

struct Brandkit {
    Brandkit(UUID id, std::string name, std::string description, std::optional<UUID> previewAssetID,
             std::vector<BrandkitColor> colors, std::vector<BrandkitGradient> gradients,
             std::vector<BrandkitBackground> backgrounds, std::vector<ui::ParagraphStyle> paragraphStyles,
             std::vector<ui::CharacterStyle> characterStyles, std::vector<UUID> assetIDs,
             std::vector<std::string> fontWhitelist, std::vector<BrandkitVariable> variables,
             std::optional<UUID> vectorLogoAssetID, std::optional<UUID> pixelLogoAssetID,
             std::optional<UUID> clientID, double createdAt, double modifiedAt);

    UUID id;
    std::string name;
    std::string description;
    std::optional<UUID> previewAssetID;
    std::vector<BrandkitColor> colors;
    std::vector<BrandkitGradient> gradients;
    std::vector<BrandkitBackground> backgrounds;
    std::vector<ui::ParagraphStyle> paragraphStyles;
    std::vector<ui::CharacterStyle> characterStyles;
    std::vector<UUID> assetIDs;
    std::vector<std::string> fontWhitelist;
    std::vector<BrandkitVariable> variables;
    std::optional<UUID> vectorLogoAssetID;
    std::optional<UUID> pixelLogoAssetID;
    std::optional<UUID> clientID;
    double createdAt;
    double modifiedAt;

    // The first primary colour, else the first colour, else none.
    std::optional<BrandkitColor> primaryColor() const;
    std::vector<BrandkitColor> colorsWithRole(BrandkitColorRole role) const;

    // Hex texts normalised, whitelist entries trimmed and empty ones dropped; nothing else changes.
    Brandkit sanitized() const;
    // A new kit with fresh ids for it and everything in it (a background's embedded gradient keeps its
    // own), colours and stops through their initialisers, variables without legacy tokens.
    Brandkit duplicated() const;

    // Throws json::JSONError for a number that is not finite.
    json::JSONValue toJSON() const;
    // "id" and "name" required; the rest defaults. Throws ui::StyledTextError naming the member.
    static Brandkit fromJSON(const json::JSONValue& value, const std::string& pfad = {});

    // Texts by canonical equivalence, numbers numerically, lists element by element.
    bool operator==(const Brandkit& other) const;
};

// A JSON array of kits; one kit that fails fails the whole list.
std::vector<Brandkit> brandkitsFromJSON(const json::JSONValue& value);
json::JSONValue brandkitsToJSON(const std::vector<Brandkit>& kits);

} // namespace kelvo::assets

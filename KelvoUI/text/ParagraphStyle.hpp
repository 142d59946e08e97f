// A named set of paragraph settings with the paragraph's base font, its rules and tab stops.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoPlatform/UUID.hpp"
#include "KelvoUI/text/CharacterStyle.hpp"
#include "KelvoUI/text/OpenTypeFeature.hpp"
#include "KelvoUI/text/ParagraphRule.hpp"
#include "KelvoUI/text/TabStop.hpp"
#include "KelvoUI/text/TextAlignment.hpp"
#include "KelvoUI/text/TextStyle.hpp"

namespace kelvo::ui {

struct ParagraphStyle {
    // Every value is given at creation, in field order (the four optional ones may be absent): the record
    // has no defaults of its own.
    ParagraphStyle(UUID id, std::string name, std::string fontFamily, double fontSize, double fontWeight,
                   std::optional<double> fontWidth, bool italic, std::optional<double> lineHeight,
                   TextAlignment alignment, double spaceBefore, double spaceAfter, double leftIndent,
                   double rightIndent, double firstLineIndent, std::map<std::string, double> variableAxes,
                   std::vector<OpenTypeFeature> openTypeFeatures, std::optional<std::int64_t> dropCapLines,
                   std::optional<std::int64_t> dropCapCharacters, std::vector<ParagraphRule> rules,
                   std::vector<TabStop> tabStops)
        : id(id)
        , name(std::move(name))
        , fontFamily(std::move(fontFamily))
        , fontSize(fontSize)
        , fontWeight(fontWeight)
        , fontWidth(fontWidth)
        , italic(italic)
        , lineHeight(lineHeight)
        , alignment(alignment)
        , spaceBefore(spaceBefore)
        , spaceAfter(spaceAfter)
        , leftIndent(leftIndent)
        , rightIndent(rightIndent)
        , firstLineIndent(firstLineIndent)
        , variableAxes(std::move(variableAxes))
        , openTypeFeatures(std::move(openTypeFeatures))
        , dropCapLines(dropCapLines)
        , dropCapCharacters(dropCapCharacters)
        , rules(std::move(rules))
        , tabStops(std::move(tabStops)) {}

    UUID id;
    std::string name;
    std::string fontFamily; // empty: the system font
    double fontSize;
    double fontWeight;
    std::optional<double> fontWidth;
    bool italic;
    std::optional<double> lineHeight;
    TextAlignment alignment;
    double spaceBefore;
    double spaceAfter;
    double leftIndent;
    double rightIndent;
    double firstLineIndent; // replaces leftIndent on the first line
    std::map<std::string, double> variableAxes;
    std::vector<OpenTypeFeature> openTypeFeatures;
    std::optional<std::int64_t> dropCapLines;
    std::optional<std::int64_t> dropCapCharacters;
    std::vector<ParagraphRule> rules;
    std::vector<TabStop> tabStops;

    // The character style's font fields where present (presence decides, not the value), else the
    // paragraph's; maps and lists are replaced whole. Never on a path.
    TextStyle textStyle(const CharacterStyle* merging) const;

    json::JSONValue toJSON() const;
    // Fourteen members required; "rules" and "tabStops" default to empty. Throws StyledTextError.
    static ParagraphStyle fromJSON(const json::JSONValue& value, const std::string& pfad = {});

    bool operator==(const ParagraphStyle& other) const;
};

} // namespace kelvo::ui

// A named value of a brand kit that texts refer to by "{{token}}": a colour, a font, a measurement or a
// spacing. The four built-in role colours are never stored; they resolve through the kit's colours.
#pragma once

#include "KelvoAssetKit/brandkits/BrandkitColor.hpp"

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace kelvo::assets {

// Describes a brand kit variable as an id, a name, an optional token and a variant holding one of
// four kinds of value. The variant's position doubles as the kind, so these enumerators must stay
// in the order of the alternatives in Kind. The tables at the end give each enumerator its JSON
// text, which the reading and writing code uses. A new kind therefore needs an enumerator, an
// alternative at the same position and a table entry.
enum class BrandkitVariableKind { color, font, measurement, spacing };
enum class BrandkitFontWeight { regular, medium, semibold, bold };

std::string_view label(BrandkitVariableKind kind);

struct BrandkitVariable {
    struct Color {
        Color(std::string hex, std::optional<BrandkitColorRole> role)
            : hex(std::move(hex))
            , role(role) {}
        std::string hex;
        // Empty for a colour that stands for no role of the kit; toJSON then omits the key.
        std::optional<BrandkitColorRole> role;
        bool operator==(const Color& other) const;
    };
    struct Font {
        Font(std::string family, std::optional<double> size, std::optional<BrandkitFontWeight> weight)
            : family(std::move(family))
            , size(size)
            , weight(weight) {}
        std::string family;
        // Size and weight are independent: either may be missing, and the reader puts no default
        // in its place.
        std::optional<double> size;
        std::optional<BrandkitFontWeight> weight;
        bool operator==(const Font& other) const;
    };
    struct Measurement {
        Measurement(double value, std::string unit)
            : value(value)
            , unit(std::move(unit)) {}
        double value;
        // Free text, not an enum; the "pt" default comes from fromJSON, not from this constructor.
        std::string unit;
        bool operator==(const Measurement& other) const;
    };
    struct Spacing {
        Spacing(double value, std::string unit)
            : value(value)
            , unit(std::move(unit)) {}
        double value;
        std::string unit;
        bool operator==(const Spacing& other) const;
    };
    using Kind = std::variant<Color, Font, Measurement, Spacing>;

    BrandkitVariable(UUID id, std::string name, Kind kind, std::optional<std::string> legacyToken)
        : id(id)
        , name(std::move(name))
        , kind(std::move(kind))
        , legacyToken(std::move(legacyToken)) {}

    UUID id;
    std::string name;
    Kind kind;
    // The built-ins carry tokens such as "brand.primary"; other variables may have none.
    std::optional<std::string> legacyToken;

    // No separate tag is stored, so kind and type cannot drift apart. A Font is alternative 1 and
    // gives BrandkitVariableKind::font, which is also 1.
    BrandkitVariableKind type() const { return static_cast<BrandkitVariableKind>(kind.index()); }

    // The built-ins, each with an id made on first use in the process.
    static const BrandkitVariable& primary();
    static const BrandkitVariable& secondary();
    static const BrandkitVariable& accent();
    static const BrandkitVariable& neutral();
    static const std::vector<BrandkitVariable>& allLegacy();

    json::JSONValue toJSON() const;
    // Strict; a measurement or spacing without "unit" gets "pt". Throws ui::StyledTextError.
    static BrandkitVariable fromJSON(const json::JSONValue& value, const std::string& pfad = {});
    bool operator==(const BrandkitVariable& other) const;
};

} // namespace kelvo::assets

namespace kelvo::ui {
// These texts are the "type" values in stored JSON: changing one makes existing data with the old
// text unreadable. The display names in label() can change freely.
template <> struct TextEnumFaelle<assets::BrandkitVariableKind> {
    static constexpr std::array<std::pair<assets::BrandkitVariableKind, std::string_view>, 4> faelle{{
        {assets::BrandkitVariableKind::color, "color"},
        {assets::BrandkitVariableKind::font, "font"},
        {assets::BrandkitVariableKind::measurement, "measurement"},
        {assets::BrandkitVariableKind::spacing, "spacing"},
    }};
};
template <> struct TextEnumFaelle<assets::BrandkitFontWeight> {
    // The size is written out, so a fifth weight needs both a new entry and a 5 here.
    static constexpr std::array<std::pair<assets::BrandkitFontWeight, std::string_view>, 4> faelle{{
        {assets::BrandkitFontWeight::regular, "regular"},
        {assets::BrandkitFontWeight::medium, "medium"},
        {assets::BrandkitFontWeight::semibold, "semibold"},
        {assets::BrandkitFontWeight::bold, "bold"},
    }};
};
} // namespace kelvo::ui

// Records that name a colour variable of the document or of a brand kit, and the palette sections that
// group colours by source. Identifiers only: resolving them to colours is the caller's business.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "KelvoFoundation/KelvoError.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoPlatform/UUID.hpp"

namespace kelvo::ui {

// Thrown when a stored colour-variable reference cannot be decoded.
class ColorVariableError : public KelvoError {
public:
    enum class Kind { notAnObject, missingKey, wrongType, dataCorrupted };
    ColorVariableError(Kind kind, const std::string& message, std::string key)
        : KelvoError("colorVariable", kind, message, std::move(key))
        , kind(kind) {}
    Kind kind;
};

enum class ColorVariableSource { document, brandkit };

// Case-sensitive: "Document" is no source.
std::optional<ColorVariableSource> colorVariableSourceFromRawValue(std::string_view raw);
std::string_view rawValue(ColorVariableSource source);

struct ColorVariableReference {
    // The identifier and the source are always given; only the brand kit may be left out.
    ColorVariableReference(UUID variableID, ColorVariableSource source,
                           std::optional<UUID> brandkitID = std::nullopt)
        : variableID(variableID)
        , source(source)
        , brandkitID(brandkitID) {}

    UUID variableID;
    ColorVariableSource source;
    // Not tied to source: both combinations are kept as given.
    std::optional<UUID> brandkitID;

    // "brandkitID" is left out, never null, when there is none.
    json::JSONValue toJSON() const;
    // Strict: throws ColorVariableError. A null "brandkitID" reads as none; unknown keys are ignored.
    static ColorVariableReference fromJSON(const json::JSONValue& value);

    bool operator==(const ColorVariableReference&) const = default;
};

struct ColorPaletteSwatch {
    ColorPaletteSwatch(UUID id, std::string name, std::string hex, bool isReadOnly)
        : id(id)
        , name(std::move(name))
        , hex(std::move(hex))
        , isReadOnly(isReadOnly) {}

    UUID id;
    std::string name;
    std::string hex;
    bool isReadOnly;

    bool operator==(const ColorPaletteSwatch&) const = default;
};

struct ColorPaletteSection {
    struct Source {
        enum class Kind { brandkit, document };
        Kind kind;
        // Only meaningful for brandkit; two document sources are equal whatever these hold.
        UUID id;
        std::string name;

        // Made only as one of the two cases, never left to a default.
        static Source document() { return Source(Kind::document, UUID(), {}); }
        static Source brandkit(UUID id, std::string name) {
            return Source(Kind::brandkit, id, std::move(name));
        }

        std::optional<UUID> brandkitID() const {
            return kind == Kind::brandkit ? std::optional<UUID>(id) : std::nullopt;
        }
        bool operator==(const Source& other) const {
            if (kind != other.kind) return false;
            return kind == Kind::document || (id == other.id && name == other.name);
        }

    private:
        Source(Kind kind, UUID id, std::string name)
            : kind(kind)
            , id(id)
            , name(std::move(name)) {}
    };

    ColorPaletteSection(std::string id, Source source, std::vector<ColorPaletteSwatch> swatches)
        : id(std::move(id))
        , source(std::move(source))
        , swatches(std::move(swatches)) {}

    std::string id;
    Source source;
    std::vector<ColorPaletteSwatch> swatches;

    bool operator==(const ColorPaletteSection&) const = default;
};

} // namespace kelvo::ui

template <> struct std::hash<kelvo::ui::ColorVariableReference> {
    size_t operator()(const kelvo::ui::ColorVariableReference& reference) const noexcept {
        size_t h = std::hash<kelvo::UUID>{}(reference.variableID);
        h = h * 31 + static_cast<size_t>(reference.source);
        // The marker keeps "none" apart from any identifier.
        h = h * 31 + (reference.brandkitID ? 1 : 0);
        if (reference.brandkitID) h = h * 31 + std::hash<kelvo::UUID>{}(*reference.brandkitID);
        return h;
    }
};

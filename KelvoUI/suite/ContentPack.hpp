// The manifest "pack.json" of a content pack: which suite program it serves and which of its files
// are offered, each a path relative to the pack folder.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "KelvoFoundation/KelvoError.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"

namespace kelvo::ui {

// Thrown when a manifest lacks one of its six members, has one of the wrong type or names an unknown
// target program.
class ContentPackError : public KelvoError {
public:
    enum class Kind { notAnObject, missingKey, wrongType, unknownTarget };
    ContentPackError(Kind kind, const std::string& message, std::string key)
        : KelvoError("contentPack", kind, message, std::move(key))
        , kind(kind) {}
    Kind kind;
};

struct ContentPack {
    // The programs packs are made for; the CAD program has no case of its own.
    enum class Ziel { design, photo, publish, motion, office, code };
    static constexpr std::array<Ziel, 6> alleZiele{Ziel::design, Ziel::photo,  Ziel::publish,
                                                   Ziel::motion, Ziel::office, Ziel::code};
    // "KelvoDesign", …: the raw value, also the program's folder under the packs root.
    static std::string_view ordner(Ziel ziel);
    // Exact, case-sensitive; none for any other text.
    static std::optional<Ziel> zielAus(std::string_view rawValue);

    static constexpr std::string_view manifestName = "pack.json";

    // The six values in field order; a manifest has no defaults.
    ContentPack(std::string id, std::string name, std::string packDescription, Ziel ziel, std::string version,
                std::vector<std::string> dateien)
        : id(std::move(id))
        , name(std::move(name))
        , packDescription(std::move(packDescription))
        , ziel(ziel)
        , version(std::move(version))
        , dateien(std::move(dateien)) {}

    std::string id;
    std::string name;
    std::string packDescription;
    Ziel ziel;
    std::string version;
    std::vector<std::string> dateien;

    json::JSONValue toJSON() const;
    // All six members required with their JSON types, no defaults; other members are ignored.
    // Throws ContentPackError.
    static ContentPack fromJSON(const json::JSONValue& value);

    // Texts compare canonically (NFC), the file list element by element.
    bool operator==(const ContentPack& other) const;
};

} // namespace kelvo::ui

// The window memory: per screen-arrangement signature the windows remembered there, at most one entry
// per `kennung`, the most recently recorded last.
#pragma once

#include "KelvoUI/qt/windows/KelvoFensterEintrag.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kelvo::ui {

struct KelvoFensterGedaechtnis {
    // Kept in the order first recorded, as the stored JSON object keeps its members.
    std::vector<std::pair<std::string, std::vector<KelvoFensterEintrag>>> anordnungen;
    std::optional<std::string> zuletzt;

    // The signature's own list (also an empty one); else, for an arrangement never seen, the list of
    // `zuletzt`; else nothing.
    std::vector<KelvoFensterEintrag> anordnung(const std::string& signatur) const;
    bool hatAnordnung(const std::string& signatur) const { return liste(signatur) != nullptr; }
    void merke(const KelvoFensterEintrag& eintrag, const std::string& signatur);
    // The key stays even when its list becomes empty; `zuletzt` is never changed.
    void vergiss(const kelvo::UUID& kennung, const std::string& signatur);
    void entferneAnordnung(const std::string& signatur);

    const std::vector<KelvoFensterEintrag>* liste(const std::string& signatur) const;
    std::vector<KelvoFensterEintrag>* liste(const std::string& signatur);

    // Compact UTF-8 JSON, optional keys left out.
    std::string json() const;
    // Strict as a whole: throws KelvoFensterGedaechtnisError on anything that is not a complete memory.
    static KelvoFensterGedaechtnis ausJSON(std::string_view text);

    bool operator==(const KelvoFensterGedaechtnis&) const = default;
};

} // namespace kelvo::ui

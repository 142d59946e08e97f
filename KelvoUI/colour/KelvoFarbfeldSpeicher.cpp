/*
 * Keeps two lists in one user defaults store, reached by every read and write through the pointer
 * in ablage(). merke builds on zuletzt, so a stored value that zuletzt rejects is replaced by a
 * list holding just the new colour.
 */
#include "KelvoUI/colour/KelvoFarbfeldSpeicher.hpp"

#include "KelvoPlatform/UserDefaults.hpp"
#include "KelvoUI/colour/KelvoSwatchMass.hpp"

namespace kelvo::ui::KelvoFarbfeldSpeicher {

namespace {

// The store is not owned: one given to setDefaults must outlive its use here or be replaced first.
platform::UserDefaults*& ablage() {
    static platform::UserDefaults* store = nullptr;
    return store;
}

} // namespace

platform::UserDefaults& defaults() {
    if (ablage() == nullptr) ablage() = &platform::UserDefaults::standard();
    return *ablage();
}

void setDefaults(platform::UserDefaults& store) {
    ablage() = &store;
}

std::vector<std::string> zuletzt() {
    const auto value = defaults().object(zuletztKey);
    const json::JSONArray* array = value ? value->asArray() : nullptr;
    if (array == nullptr) return {};
    std::vector<std::string> texts;
    for (const auto& entry : *array) {
        const auto* text = entry.asString();
        if (text == nullptr) return {};
        texts.push_back(*text);
    }
    return texts;
}

void merke(const DesignTokens::KelvoColor& color) {
    const std::string text = color.hexString();
    json::JSONArray liste;
    liste.push_back(json::JSONValue(text));
    for (const auto& alt : zuletzt()) {
        // The new text counts towards the limit: with 16 places, it and at most 15 older texts
        // remain.
        if (liste.size() >= static_cast<size_t>(KelvoSwatchMass::zuletztPlaetze)) break;
        if (alt != text) liste.push_back(json::JSONValue(alt));
    }
    defaults().set(zuletztKey, json::JSONValue(std::move(liste)));
}

std::vector<NamedColor> anwendung() {
    const auto data = defaults().data(anwendungKey);
    if (!data) return {};
    return NamedColors::decodeList(*data);
}

void setzeAnwendung(const std::vector<NamedColor>& colors) {
    defaults().setData(anwendungKey, NamedColors::encodeList(colors));
}

} // namespace kelvo::ui::KelvoFarbfeldSpeicher

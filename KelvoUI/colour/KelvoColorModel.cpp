/*
 * Converts colour models to and from their raw names and derives the picker titles from those
 * names.
 */
#include "KelvoUI/colour/KelvoColorModel.hpp"

namespace kelvo::ui {

std::string_view rawValue(KelvoColorModel model) {
    switch (model) {
    case KelvoColorModel::rgb:
        return "rgb";
    case KelvoColorModel::hsb:
        return "hsb";
    case KelvoColorModel::cmyk:
        return "cmyk";
    }
    return "rgb";
}

std::optional<KelvoColorModel> colorModel(std::string_view raw) {
    for (const KelvoColorModel model : allColorModels)
        if (rawValue(model) == raw) return model;
    return std::nullopt;
}

std::string title(KelvoColorModel model) {
    std::string text(rawValue(model));
    // The shift is right only for the letters a to z; a raw value with a digit or hyphen would
    // come out garbled.
    for (char& c : text)
        c = static_cast<char>(c - 'a' + 'A');
    return text;
}

} // namespace kelvo::ui

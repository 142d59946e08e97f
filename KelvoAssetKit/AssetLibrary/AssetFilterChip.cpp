/*
 * Answers each question about a filter chip from one constant table holding its raw text, glyph
 * and optional asset type. Lookups by chip index the table with the enum's value, so row order and
 * enum order must agree, while the way back from a text scans the rows.
 */
#include "KelvoAssetKit/AssetLibrary/AssetFilterChip.hpp"

#include "KelvoAssetKit/AssetLibrary/AssetLibraryTexte.hpp"

namespace kelvo::assets {

namespace asset_filter_chip {

// One table row; typ is empty for the chip that sets no restriction.
struct Zeile {
    AssetFilterChip chip;
    std::string_view raw;
    ui::KelvoGlyph glyph;
    std::optional<AssetType> typ;
};

// Rows stand in enum order because zeile() uses the enum value as index: vector has the value 2
// and sits in row 2. A new chip needs its row at the same position, and the size 11 must grow here
// and in alleFilterChips().
constexpr std::array<Zeile, 11> zeilen{{
    {AssetFilterChip::all, "all", ui::KelvoGlyph::squaresFour, std::nullopt},
    {AssetFilterChip::image, "image", ui::KelvoGlyph::image, AssetType::image},
    {AssetFilterChip::vector, "vector", ui::KelvoGlyph::pencilCircle, AssetType::vector},
    {AssetFilterChip::template_, "template", ui::KelvoGlyph::copy, AssetType::template_},
    {AssetFilterChip::document, "document", ui::KelvoGlyph::fileText, AssetType::document},
    {AssetFilterChip::video, "video", ui::KelvoGlyph::filmStrip, AssetType::video},
    {AssetFilterChip::audio, "audio", ui::KelvoGlyph::waveform, AssetType::audio},
    {AssetFilterChip::archive, "archive", ui::KelvoGlyph::archive, AssetType::archive},
    {AssetFilterChip::model3D, "model3D", ui::KelvoGlyph::cube, AssetType::model3D},
    {AssetFilterChip::font, "font", ui::KelvoGlyph::textAa, AssetType::font},
    {AssetFilterChip::color, "color", ui::KelvoGlyph::palette, AssetType::color},
}};

// The index is not checked, so chip must be one of the declared cases.
const Zeile& zeile(AssetFilterChip chip) {
    return zeilen[static_cast<size_t>(chip)];
}

} // namespace asset_filter_chip

const std::array<AssetFilterChip, 11>& alleFilterChips() {
    // Built from the table on first use and kept for the life of the process, so the returned
    // reference stays valid.
    static const std::array<AssetFilterChip, 11> chips = [] {
        std::array<AssetFilterChip, 11> liste{};
        for (size_t i = 0; i < liste.size(); ++i)
            liste[i] = asset_filter_chip::zeilen[i].chip;
        return liste;
    }();
    return chips;
}

std::string_view rawValue(AssetFilterChip chip) {
    return asset_filter_chip::zeile(chip).raw;
}

std::optional<AssetFilterChip> filterChipFromRaw(std::string_view raw) {
    for (const auto& zeile : asset_filter_chip::zeilen)
        if (zeile.raw == raw) return zeile.chip;
    return std::nullopt;
}

// The raw text is part of the text key, so renaming one means renaming the other.
std::string title(AssetFilterChip chip) {
    return asset_library_texte::text("assetLibrary.filter." + std::string(rawValue(chip)));
}

ui::KelvoGlyph glyph(AssetFilterChip chip) {
    return asset_filter_chip::zeile(chip).glyph;
}

std::optional<std::vector<AssetType>> assetTypes(AssetFilterChip chip) {
    const auto typ = asset_filter_chip::zeile(chip).typ;
    if (!typ) return std::nullopt;
    return std::vector<AssetType>{*typ};
}

bool admits(AssetFilterChip chip, AssetType type) {
    const auto typ = asset_filter_chip::zeile(chip).typ;
    // An empty typ lets everything through; the vector chip passes AssetType::vector and turns
    // away AssetType::image.
    return !typ || *typ == type;
}

} // namespace kelvo::assets

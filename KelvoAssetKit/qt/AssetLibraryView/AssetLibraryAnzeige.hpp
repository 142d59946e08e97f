// The browser's small derived values: grid columns, empty-state text, the stock section's state, the
// menu labels and the batch sheet's input. Free of Qt so they are checked without widgets.
#pragma once

#include "KelvoAssetKit/AssetLibrary/AssetStapelAenderung.hpp"
#include "KelvoAssetKit/AssetMetadata.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelvo::assets::asset_library_anzeige {

inline constexpr int kachelGroesse = 80;
inline constexpr int kachelAbstand = 8;

// 1 for a width of 0 or less; otherwise floor((width + 8) / 88), at least 1.
int spaltenZahl(double breite);

// Empty when something is shown; "assetLibrary.leer.keineEigenen" for an empty library, else
// "assetLibrary.leer.keineTreffer" (looked up).
std::string leerzustandText(int64_t anzahlEigene, int64_t anzahlGefiltert);

// Open when opened by hand, or while the search text (spaces and tabs trimmed) is not empty.
bool grundbestandOffen(const std::string& suchText, bool manuell);

// "★" n times; nothing for n below 1.
std::string sterne(int64_t anzahl);

// The rating menu's label: stars and "+" above 0, else the text of "assetLibrary.bewertung".
std::string bewertungsMenueTitel(int64_t minRating);
// The colour menu's label: the label's title, else the text of "assetLibrary.farbe".
std::string farbMenueTitel(const std::optional<AssetColorLabel>& marke);
// "assetLibrary.farbe." + case name, looked up.
std::string markenTitel(AssetColorLabel marke);

// The batch sheet's four texts.
struct AssetStapelEingabe {
    std::string tags;
    std::string urheber;
    std::string copyright;
    std::string notiz;

    // Tags cut at every "," and ";", empty pieces dropped, the rest kept as typed.
    AssetStapelAenderung aenderung() const;
    bool operator==(const AssetStapelEingabe&) const = default;
};

// The user-defaults keys the browsers share.
inline constexpr const char* inspektorOffenSchluessel = "kelvo.inspektor.assets.offen";
inline constexpr const char* grundbestandOffenSchluessel = "kelvo.bibliothek.grundbestand.offen";

} // namespace kelvo::assets::asset_library_anzeige

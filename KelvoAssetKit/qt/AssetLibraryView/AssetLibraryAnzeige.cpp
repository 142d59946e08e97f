#include "KelvoAssetKit/qt/AssetLibraryView/AssetLibraryAnzeige.hpp"

#include "KelvoAssetKit/AssetLibrary/AssetLibraryTexte.hpp"
#include "KelvoFoundation/Leerraum.hpp"

#include <cmath>

namespace kelvo::assets::asset_library_anzeige {

int spaltenZahl(double breite) {
    if (!(breite > 0)) return 1;
    const double spalten = std::floor((breite + kachelAbstand) / (kachelGroesse + kachelAbstand));
    return spalten < 1 ? 1 : static_cast<int>(spalten);
}

std::string leerzustandText(int64_t anzahlEigene, int64_t anzahlGefiltert) {
    if (anzahlGefiltert > 0) return {};
    if (anzahlEigene == 0) return asset_library_texte::text("assetLibrary.leer.keineEigenen");
    return asset_library_texte::text("assetLibrary.leer.keineTreffer");
}

bool grundbestandOffen(const std::string& suchText, bool manuell) {
    return manuell || !ohneLeerraum(suchText, asciiHorizontal).empty();
}

std::string sterne(int64_t anzahl) {
    std::string text;
    for (int64_t i = 0; i < anzahl; ++i)
        text += "\u2605";
    return text;
}

std::string bewertungsMenueTitel(int64_t minRating) {
    if (minRating > 0) return sterne(minRating) + "+";
    return asset_library_texte::text("assetLibrary.bewertung");
}

std::string markenTitel(AssetColorLabel marke) {
    return title(marke);
}

std::string farbMenueTitel(const std::optional<AssetColorLabel>& marke) {
    if (marke) return markenTitel(*marke);
    return asset_library_texte::text("assetLibrary.farbe");
}

AssetStapelAenderung AssetStapelEingabe::aenderung() const {
    AssetStapelAenderung a;
    std::string stueck;
    for (const char c : tags) {
        if (c == ',' || c == ';') {
            if (!stueck.empty()) a.tags.push_back(std::move(stueck));
            stueck.clear();
        } else {
            stueck += c;
        }
    }
    if (!stueck.empty()) a.tags.push_back(std::move(stueck));
    a.urheber = urheber;
    a.copyright = copyright;
    a.notiz = notiz;
    return a;
}

} // namespace kelvo::assets::asset_library_anzeige

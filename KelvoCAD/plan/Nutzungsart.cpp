/*
 * Turns a room's usage into its area class, short code, label key and German word, and finds a
 * usage in free text. The class is the base: the short code is built from it and splits only the
 * classless usages itself. Recognition lowers the text, tries the keyword lists from top to bottom
 * and then the class codes, and the first hit ends the search. All tables are constant, so the
 * functions share no changing state.
 */
#include "KelvoCAD/plan/Nutzungsart.hpp"

#include "KelvoPlatform/UnicodeText.hpp"

namespace kelvo::cad {

namespace {

struct Stichwoerter {
    // Shorter lists leave the remaining slots as empty views. The last list fills all 11, so a
    // twelfth word there needs a larger array.
    std::array<std::string_view, 11> woerter;
    Nutzungsart art;
};

// Earlier lists win: sanitary and corridor words beat living words, storage beats office.
const std::array<Stichwoerter, 12> listen{{
    {{"balkon", "terrasse", "loggia", "dachgarten"}, Nutzungsart::balkon},
    {{"sanit", "bad", "wc", "dusch", "toilette"}, Nutzungsart::sanitaer},
    {{"flur", "diele", "windfang"}, Nutzungsart::flur},
    {{"treppenhaus", "aufzug", "verkehr"}, Nutzungsart::verkehr},
    {{"technik", "heiz", "hausanschluss"}, Nutzungsart::technik},
    {{"werkstatt", "produktion"}, Nutzungsart::produktion},
    {{"lager", "keller", "garage", "abstell", "scheune", "tenne", "speicher"}, Nutzungsart::lager},
    {{"schule", "unterricht", "seminar", "bildung"}, Nutzungsart::bildung},
    {{"pflege", "praxis", "behandlung"}, Nutzungsart::heilen},
    {{"büro", "buero"}, Nutzungsart::buero},
    {{"sonstig"}, Nutzungsart::sonstige},
    {{"wohn", "schlaf", "küche", "kueche", "kinder", "zimmer", "essen", "gäste", "studio", "aufenthalt",
      "arbeit"},
     Nutzungsart::wohnen},
}};

// Several usages share a code, so a code does not lead back to each of them: sanitaer gives
// "NUF7", which is read as sonstige, and flur gives "VF", which is read as verkehr.
const std::array<std::pair<std::string_view, Nutzungsart>, 9> codes{{
    {"nuf1", Nutzungsart::wohnen},
    {"nuf2", Nutzungsart::buero},
    {"nuf3", Nutzungsart::produktion},
    {"nuf4", Nutzungsart::lager},
    {"nuf5", Nutzungsart::bildung},
    {"nuf6", Nutzungsart::heilen},
    {"nuf7", Nutzungsart::sonstige},
    {"tf", Nutzungsart::technik},
    {"vf", Nutzungsart::verkehr},
}};

} // namespace

std::optional<int> nufKlasse(Nutzungsart art) {
    switch (art) {
    case Nutzungsart::wohnen:
    case Nutzungsart::balkon:
        return 1;
    case Nutzungsart::buero:
        return 2;
    case Nutzungsart::produktion:
        return 3;
    case Nutzungsart::lager:
        return 4;
    case Nutzungsart::bildung:
        return 5;
    case Nutzungsart::heilen:
        return 6;
    case Nutzungsart::sonstige:
    case Nutzungsart::sanitaer:
        return 7;
    case Nutzungsart::technik:
    case Nutzungsart::verkehr:
    case Nutzungsart::flur:
        return std::nullopt;
    }
    // Reached only by a value outside the enumeration; the switch has no default.
    return std::nullopt;
}

std::string kuerzel(Nutzungsart art) {
    if (const auto k = nufKlasse(art)) return "NUF" + std::to_string(*k);
    // Only technik, verkehr and flur have no class, so whatever is not technik here is circulation
    // area.
    return art == Nutzungsart::technik ? "TF" : "VF";
}

std::string anzeigeSchluessel(Nutzungsart art) {
    return "cad.flaechen.art." + std::string(text(art));
}

std::string bezeichnung(Nutzungsart art) {
    switch (art) {
    case Nutzungsart::wohnen:
        return "Wohnen";
    case Nutzungsart::buero:
        return "Büro";
    case Nutzungsart::produktion:
        return "Produktion";
    case Nutzungsart::lager:
        return "Lager";
    case Nutzungsart::bildung:
        return "Bildung";
    case Nutzungsart::heilen:
        return "Pflege";
    case Nutzungsart::sonstige:
        return "Sonstige";
    case Nutzungsart::sanitaer:
        return "Sanitär";
    case Nutzungsart::balkon:
        return "Balkon/Terrasse";
    case Nutzungsart::technik:
        return "Technik";
    case Nutzungsart::verkehr:
        return "Verkehr";
    case Nutzungsart::flur:
        return "Flur";
    }
    return {};
}

std::optional<Nutzungsart> erkenneNutzungsart(std::string_view text) {
    // The words and codes are stored in lower case and compared as they are.
    const std::string t = platform::UnicodeText::lowercased(text);
    if (t.find_first_not_of(" \t") == std::string::npos) return std::nullopt;
    // "Badezimmer" contains "bad" and "zimmer"; the sanitary list comes first, so it becomes
    // sanitaer. An empty slot has to be skipped, because an empty word is found in every text.
    for (const auto& liste : listen)
        for (auto wort : liste.woerter)
            if (!wort.empty() && t.find(wort) != std::string::npos) return liste.art;
    for (const auto& [code, art] : codes)
        if (t.find(code) != std::string::npos) return art;
    return std::nullopt;
}

} // namespace kelvo::cad

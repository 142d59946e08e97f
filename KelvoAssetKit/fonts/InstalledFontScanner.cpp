#include "KelvoAssetKit/fonts/InstalledFontScanner.hpp"

#include <fontconfig/fontconfig.h>
#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace kelvo::assets {

namespace {

using MusterHalter = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;

struct Mitglied {
    std::optional<std::string> stil;
    std::string datei;
    int index = 0;
    std::string format;
};

std::optional<std::string> text(const FcPattern* muster, const char* objekt) {
    FcChar8* wert = nullptr;
    if (FcPatternGetString(muster, objekt, 0, &wert) != FcResultMatch || wert == nullptr) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(wert));
}

// The faces fontconfig lists, grouped by each face's first (primary) family name, each family's in
// fontconfig's order. With a name given, only that family's faces.
std::map<std::string, std::vector<Mitglied>> mitglieder(const std::optional<std::string>& nurFamilie) {
    std::map<std::string, std::vector<Mitglied>> familien;
    MusterHalter muster(FcPatternCreate(), FcPatternDestroy);
    if (!muster) return familien;
    if (nurFamilie)
        FcPatternAddString(muster.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(nurFamilie->c_str()));
    std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objekte(
        FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_FILE, FC_INDEX, FC_FONTFORMAT, nullptr), FcObjectSetDestroy);
    std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> satz(
        FcFontList(nullptr, muster.get(), objekte.get()), FcFontSetDestroy);
    if (!satz) return familien;
    for (int i = 0; i < satz->nfont; ++i) {
        const FcPattern* p = satz->fonts[i];
        const auto familie = text(p, FC_FAMILY);
        if (!familie || familie->empty()) continue;
        // fontconfig matches family names loosely (case, blanks); the scanner asks for one exactly.
        if (nurFamilie && *familie != *nurFamilie) continue;
        Mitglied m;
        m.stil = text(p, FC_STYLE);
        m.datei = text(p, FC_FILE).value_or("");
        FcPatternGetInteger(p, FC_INDEX, 0, &m.index);
        m.format = text(p, FC_FONTFORMAT).value_or("");
        familien[*familie].push_back(std::move(m));
    }
    return familien;
}

// One style name per face, in the order fontconfig lists the faces: a face that several files hold
// (a Type 1 and an OpenType copy) is named once per file, as the font manager names its members.
std::vector<std::string> stile(const std::vector<Mitglied>& ms) {
    std::vector<std::string> namen;
    for (const auto& m : ms)
        if (m.stil) namen.push_back(*m.stil);
    return namen;
}

std::vector<FontFormat> formate(const std::vector<Mitglied>& ms) {
    std::set<std::string> gesehen;
    std::vector<FontFormat> liste;
    for (const auto& m : ms) {
        if (m.datei.empty() || !gesehen.insert(m.datei).second) continue;
        if (const auto f = fontFormatOf(m.datei, m.format);
            f && std::find(liste.begin(), liste.end(), *f) == liste.end())
            liste.push_back(*f);
    }
    std::sort(liste.begin(), liste.end(),
              [](FontFormat a, FontFormat b) { return displayName(a) < displayName(b); });
    return liste;
}

struct Faehigkeiten {
    bool variabel = false;
    bool merkmale = false;
};

Faehigkeiten faehigkeitenVon(const std::string& datei, int index) {
    Faehigkeiten f;
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(datei.c_str());
    if (blob == nullptr) return f;
    hb_face_t* face = hb_face_create(blob, static_cast<unsigned>(index & 0xFFFF));
    hb_blob_destroy(blob);
    f.variabel = hb_ot_var_get_axis_count(face) > 0;
    for (const hb_tag_t tabelle : {HB_OT_TAG_GSUB, HB_OT_TAG_GPOS}) {
        if (hb_ot_layout_table_get_feature_tags(face, tabelle, 0, nullptr, nullptr) > 0) f.merkmale = true;
    }
    hb_face_destroy(face);
    return f;
}

// Variation axes and feature tables of the face a text in this family gets by default (the family's
// font); the family's first face when fontconfig would substitute another family. Another face of the
// family being variable does not make the family variable.
Faehigkeiten faehigkeiten(const std::string& familie, const std::vector<Mitglied>& ms) {
    std::string datei;
    int index = 0;
    MusterHalter muster(FcPatternCreate(), FcPatternDestroy);
    if (muster) {
        FcPatternAddString(muster.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(familie.c_str()));
        FcConfigSubstitute(nullptr, muster.get(), FcMatchPattern);
        FcDefaultSubstitute(muster.get());
        FcResult ergebnis = FcResultNoMatch;
        MusterHalter treffer(FcFontMatch(nullptr, muster.get(), &ergebnis), FcPatternDestroy);
        if (treffer && text(treffer.get(), FC_FAMILY) == familie) {
            datei = text(treffer.get(), FC_FILE).value_or("");
            FcPatternGetInteger(treffer.get(), FC_INDEX, 0, &index);
        }
    }
    if (datei.empty()) {
        for (const auto& m : ms)
            if (!m.datei.empty()) {
                datei = m.datei;
                index = m.index;
                break;
            }
    }
    if (datei.empty()) return {};
    return faehigkeitenVon(datei, index);
}

std::optional<InstalledFontFamily> familieAus(const std::string& name, const std::vector<Mitglied>& ms) {
    if (name.empty()) return std::nullopt;
    auto styles = stile(ms);
    if (styles.empty()) return std::nullopt;
    auto formats = formate(ms);
    const Faehigkeiten standard = faehigkeiten(name, ms);
    return InstalledFontFamily(name, std::move(styles), std::move(formats), standard.variabel,
                               standard.merkmale);
}

} // namespace

InstalledFontScanner& InstalledFontScanner::shared() {
    static InstalledFontScanner scanner;
    return scanner;
}

std::vector<InstalledFontFamily> InstalledFontScanner::allInstalledFamilies() const {
    std::vector<InstalledFontFamily> liste;
    for (const auto& [name, ms] : mitglieder(std::nullopt))
        if (auto f = familieAus(name, ms)) liste.push_back(std::move(*f));
    return liste;
}

std::optional<InstalledFontFamily> InstalledFontScanner::capabilities(std::string_view familyName) const {
    if (familyName.empty()) return std::nullopt;
    const std::string name(familyName);
    const auto familien = mitglieder(name);
    const auto it = familien.find(name);
    if (it == familien.end()) return std::nullopt;
    return familieAus(name, it->second);
}

} // namespace kelvo::assets

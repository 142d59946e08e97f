#include "KelvoUI/design/fonts/FontAxis.hpp"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MULTIPLE_MASTERS_H
#include FT_SFNT_NAMES_H

#include <memory>
#include <optional>

#include "KelvoUI/text/TextStyle.hpp"

namespace kelvo::ui {

namespace {

struct Datei {
    std::string pfad;
    int index = 0;
};

std::string ohneLeerzeichen(std::string_view text) {
    std::string ergebnis;
    for (const char c : text)
        if (c != ' ') ergebnis.push_back(c);
    return ergebnis;
}

std::optional<Datei> passendeDatei(const std::string& family) {
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> muster(FcPatternCreate(), FcPatternDestroy);
    if (!muster) return std::nullopt;
    FcPatternAddString(muster.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcConfigSubstitute(nullptr, muster.get(), FcMatchPattern);
    FcDefaultSubstitute(muster.get());
    FcResult ergebnis = FcResultNoMatch;
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> treffer(
        FcFontMatch(nullptr, muster.get(), &ergebnis), FcPatternDestroy);
    if (!treffer) return std::nullopt;
    // Fontconfig answers every family with some font; one of another family means the family is not
    // installed, and its axes are not this family's. Families compare as fontconfig compares them.
    const std::string gesucht = ohneLeerzeichen(family);
    bool eigeneFamilie = false;
    FcChar8* name = nullptr;
    for (int i = 0; !eigeneFamilie && FcPatternGetString(treffer.get(), FC_FAMILY, i, &name) == FcResultMatch;
         ++i)
        eigeneFamilie = FcStrCmpIgnoreCase(reinterpret_cast<const FcChar8*>(
                                               ohneLeerzeichen(reinterpret_cast<const char*>(name)).c_str()),
                                           reinterpret_cast<const FcChar8*>(gesucht.c_str())) == 0;
    if (!eigeneFamilie) return std::nullopt;
    FcChar8* pfad = nullptr;
    if (FcPatternGetString(treffer.get(), FC_FILE, 0, &pfad) != FcResultMatch || pfad == nullptr)
        return std::nullopt;
    int index = 0;
    FcPatternGetInteger(treffer.get(), FC_INDEX, 0, &index);
    // The upper half numbers a named instance of a variable font; the face is the lower half.
    return Datei{reinterpret_cast<const char*>(pfad), index & 0xFFFF};
}

std::string ausUTF16BE(const FT_Byte* bytes, FT_UInt laenge) {
    std::string text;
    for (FT_UInt i = 0; i + 1 < laenge; i += 2) {
        char32_t c = (static_cast<char32_t>(bytes[i]) << 8) | bytes[i + 1];
        if (c >= 0xD800 && c <= 0xDBFF && i + 3 < laenge) {
            const char32_t tief = (static_cast<char32_t>(bytes[i + 2]) << 8) | bytes[i + 3];
            if (tief >= 0xDC00 && tief <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (tief - 0xDC00);
                i += 2;
            }
        }
        if (c >= 0xD800 && c <= 0xDFFF) c = 0xFFFD;
        if (c < 0x80) {
            text.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            text.push_back(static_cast<char>(0xC0 | (c >> 6)));
            text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            text.push_back(static_cast<char>(0xE0 | (c >> 12)));
            text.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            text.push_back(static_cast<char>(0xF0 | (c >> 18)));
            text.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            text.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return text;
}

// The English name of a name-table entry: Windows Unicode first, then Macintosh Roman as ASCII.
std::optional<std::string> name(FT_Face face, FT_UInt nameID) {
    std::optional<std::string> mac;
    const FT_UInt anzahl = FT_Get_Sfnt_Name_Count(face);
    for (FT_UInt i = 0; i < anzahl; ++i) {
        FT_SfntName n;
        if (FT_Get_Sfnt_Name(face, i, &n) != 0 || n.name_id != nameID) continue;
        if (n.platform_id == 3 && (n.encoding_id == 1 || n.encoding_id == 10) && n.language_id == 0x409)
            return ausUTF16BE(n.string, n.string_len);
        if (n.platform_id == 1 && n.encoding_id == 0 && n.language_id == 0 && !mac) {
            std::string t;
            for (FT_UInt k = 0; k < n.string_len; ++k)
                t.push_back(n.string[k] < 0x80 ? static_cast<char>(n.string[k]) : '?');
            mac = t;
        }
    }
    return mac;
}

} // namespace

std::vector<FontAxis> availableAxes(std::string_view family) {
    std::vector<FontAxis> achsen;
    if (family.empty()) return achsen;
    const auto datei = passendeDatei(std::string(family));
    if (!datei) return achsen;

    FT_Library bibliothek = nullptr;
    if (FT_Init_FreeType(&bibliothek) != 0) return achsen;
    std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> bibliothekHalter(bibliothek,
                                                                                  FT_Done_FreeType);
    FT_Face face = nullptr;
    if (FT_New_Face(bibliothek, datei->pfad.c_str(), datei->index, &face) != 0) return achsen;
    std::unique_ptr<FT_FaceRec_, decltype(&FT_Done_Face)> faceHalter(face, FT_Done_Face);
    if (!FT_HAS_MULTIPLE_MASTERS(face)) return achsen;
    FT_MM_Var* mm = nullptr;
    if (FT_Get_MM_Var(face, &mm) != 0 || mm == nullptr) return achsen;
    for (FT_UInt i = 0; i < mm->num_axis; ++i) {
        const FT_Var_Axis& a = mm->axis[i];
        const auto identifier = static_cast<std::int64_t>(a.tag & 0xFFFFFFFFu);
        std::string tag = TextStyle::axisTag(identifier);
        std::string achsenName = name(face, a.strid).value_or(tag);
        achsen.emplace_back(identifier, std::move(tag), std::move(achsenName),
                            static_cast<double>(a.minimum) / 65536.0,
                            static_cast<double>(a.maximum) / 65536.0, static_cast<double>(a.def) / 65536.0);
    }
    FT_Done_MM_Var(bibliothek, mm);
    return achsen;
}

} // namespace kelvo::ui

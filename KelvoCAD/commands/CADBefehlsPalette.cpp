// Palette catalogue, aliases, folded subsequence search over grapheme clusters (ICU) and the choice.
#include "KelvoCAD/commands/CADBefehlsPalette.hpp"

#include "KelvoCAD/model/CADModellTexte.hpp"
#include "KelvoFoundation/Leerraum.hpp"
#include "KelvoPlatform/UnicodeText.hpp"

#include <unicode/brkiter.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

namespace kelvo::cad::CADBefehlsPalette {

namespace {

// Builds the palette's catalogue, resolves typed aliases, filters entries by a folded subsequence
// match and picks the entry to run. A query is folded and cut into grapheme clusters once, then
// compared with each title and each keyword treated the same way. Aliases take a separate path:
// they are trimmed and lower-cased but not folded, so the keys in this table must be lower case.
// The ids here must equal those that befehle() puts together, otherwise an alias silently finds
// nothing.
constexpr std::array<std::pair<std::string_view, std::string_view>, 42> kuerzelPaare{{
    {"w", "werkzeug.wand"},          {"wall", "werkzeug.wand"},         {"rec", "werkzeug.raum"},
    {"rectang", "werkzeug.raum"},    {"dim", "werkzeug.bemassung"},     {"dimlinear", "werkzeug.bemassung"},
    {"t", "werkzeug.text"},          {"text", "werkzeug.text"},         {"l", "werkzeug.linie"},
    {"line", "werkzeug.linie"},      {"a", "werkzeug.bogen"},           {"arc", "werkzeug.bogen"},
    {"c", "werkzeug.bogen"},         {"circle", "werkzeug.bogen"},      {"pl", "werkzeug.polylinie"},
    {"pline", "werkzeug.polylinie"}, {"m", "werkzeug.verschieben"},     {"move", "werkzeug.verschieben"},
    {"ro", "werkzeug.drehen"},       {"rotate", "werkzeug.drehen"},     {"mi", "werkzeug.spiegeln"},
    {"mirror", "werkzeug.spiegeln"}, {"co", "werkzeug.kopieren"},       {"cp", "werkzeug.kopieren"},
    {"copy", "werkzeug.kopieren"},   {"e", "werkzeug.loeschen"},        {"erase", "werkzeug.loeschen"},
    {"del", "werkzeug.loeschen"},    {"scale", "aendern.skalieren"},    {"sc", "aendern.skalieren"},
    {"stretch", "aendern.strecken"}, {"s", "aendern.strecken"},         {"trim", "aendern.trimmen"},
    {"tr", "aendern.trimmen"},       {"extend", "aendern.verlaengern"}, {"ex", "aendern.verlaengern"},
    {"fillet", "aendern.abrunden"},  {"f", "aendern.abrunden"},         {"chamfer", "aendern.fase"},
    {"cha", "aendern.fase"},         {"offset", "aendern.versatz"},     {"o", "aendern.versatz"},
}};

icu::UnicodeString ausUTF8(std::string_view s) {
    // Ill-formed bytes become U+FFFD.
    return icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
}

std::string zuUTF8(const icu::UnicodeString& s) {
    std::string out;
    s.toUTF8String(out);
    return out;
}

// Example: "Größe" decomposes to o plus a diaeresis, folds to "große" with "ss" for the sharp s,
// loses the mark and ends as "grosse". If ICU fails, the text comes back unfolded, so the search
// still works but then heeds case and marks.
icu::UnicodeString falteU(std::string_view text) {
    UErrorCode fehler = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(fehler);
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(fehler);
    // Must come before the first use of the normalizers, which are null when their data cannot be
    // loaded.
    if (U_FAILURE(fehler)) return ausUTF8(text);
    // Decompose, fold, decompose again (folding can yield composed letters and new marks), then drop
    // the marks and white space; the rest is recomposed so clusters compare in one form.
    icu::UnicodeString s = nfd->normalize(ausUTF8(text), fehler);
    s.foldCase(U_FOLD_CASE_DEFAULT);
    s = nfd->normalize(s, fehler);
    icu::UnicodeString rest;
    for (int32_t i = 0; i < s.length();) {
        const UChar32 c = s.char32At(i);
        // Characters outside the basic plane take two UTF-16 units; stepping by the character's
        // length keeps a surrogate pair together.
        i += U16_LENGTH(c);
        // Only non-spacing marks go; spacing combining marks stay, since they carry vowels in some
        // scripts.
        if (u_charType(c) == U_NON_SPACING_MARK || u_isUWhiteSpace(c)) continue;
        rest.append(c);
    }
    rest = nfc->normalize(rest, fehler);
    // One check covers all three normalisations, because ICU calls do nothing once the error code
    // holds a failure.
    if (U_FAILURE(fehler)) return ausUTF8(text);
    return rest;
}

// Grapheme clusters; one break iterator per thread, since the search runs on every keystroke.
std::vector<icu::UnicodeString> cluster(const icu::UnicodeString& text) {
    // A break iterator carries its text and position, so threads cannot share one. If creation
    // fails, the null pointer stays for the life of the thread and each call takes the code point
    // path below.
    thread_local std::unique_ptr<icu::BreakIterator> it = [] {
        UErrorCode fehler = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> b(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), fehler));
        if (U_FAILURE(fehler)) b.reset();
        return b;
    }();
    std::vector<icu::UnicodeString> ergebnis;
    if (!it) {
        // Without break data, code points.
        for (int32_t i = 0; i < text.length();) {
            const int32_t naechster = text.moveIndex32(i, 1);
            ergebnis.emplace_back(text, i, naechster - i);
            i = naechster;
        }
        return ergebnis;
    }
    // The iterator still refers to the text of the previous call, so the new text has to be set
    // before first().
    it->setText(text);
    int32_t anfang = it->first();
    // Each pair of neighbouring boundaries encloses one cluster. An empty text has no second
    // boundary and yields an empty list, which suche() takes as "no query".
    for (int32_t ende = it->next(); ende != icu::BreakIterator::DONE; anfang = ende, ende = it->next())
        ergebnis.emplace_back(text, anfang, ende - anfang);
    return ergebnis;
}

// Greedy subsequence over grapheme clusters; q already folded.
bool passt(const std::vector<icu::UnicodeString>& q, std::string_view text) {
    // Taking the earliest match for each cluster leaves the longest rest for the next, so no
    // backtracking is needed. Example: "wd" fits "wand" (w at 0, d at 3), while "dw" fails because
    // nothing is left after the d.
    if (q.empty()) return true;
    const auto t = cluster(falteU(text));
    std::size_t j = 0;
    for (const auto& zeichen : q) {
        while (j < t.size() && t[j] != zeichen)
            ++j;
        if (j == t.size()) return false;
        // Steps past the matched cluster so it cannot serve twice: "tt" needs two t's in the text.
        ++j;
    }
    return true;
}

// Tests each keyword on its own so that a match cannot run across a comma: "mw" does not fit
// "mauer,wand", though it would fit the list read as one text. Blanks after a comma do no harm, as
// folding removes them.
bool passtEinTeil(const std::vector<icu::UnicodeString>& q, std::string_view liste) {
    std::size_t anfang = 0;
    // The start may equal the size after a trailing comma; substr allows that and gives an empty
    // part, which is skipped.
    while (anfang <= liste.size()) {
        const auto komma = liste.find(',', anfang);
        const auto ende = komma == std::string_view::npos ? liste.size() : komma;
        const auto teil = liste.substr(anfang, ende - anfang);
        if (!teil.empty() && passt(q, teil)) return true;
        if (komma == std::string_view::npos) break;
        anfang = komma + 1;
    }
    return false;
}

} // namespace

std::string falte(std::string_view text) {
    return zuUTF8(falteU(text));
}

// The order of the three groups is what the user sees, since suche() keeps list order and returns
// the list as it is for an empty query.
std::vector<CADBefehl> befehle() {
    std::vector<CADBefehl> liste;
    liste.reserve(39);
    for (const Werkzeug w : alleFaelle<Werkzeug>()) {
        const std::string schluessel = anzeigeSchluessel(w);
        liste.push_back({"werkzeug." + std::string(text(w)), schluessel, schluessel + ".stichwoerter", w});
    }
    // Rows naming a controller tool are reached through the tool entries above.
    for (const auto& zeile : CADAenderWerkzeug::tabelle()) {
        if (zeile.werkzeug) continue;
        // Title and keywords share one key here, so the title text also serves as the keyword
        // list.
        liste.push_back(
            {"aendern." + zeile.id, "cad.werkzeug." + zeile.id, "cad.werkzeug." + zeile.id, zeile});
    }
    for (const CADAppBefehl b : alleFaelle<CADAppBefehl>()) {
        const std::string c(text(b));
        liste.push_back(
            {"app." + c, CADAppBefehlWerte::titelSchluessel(b), "cad.palette.stichwoerter." + c, b});
    }
    return liste;
}

const std::map<std::string, std::string, std::less<>>& kuerzel() {
    // Initialised once, even when threads race for the first call. The transparent comparison lets
    // callers look up a string_view without building a string, and emplace keeps the first row if
    // an alias were listed twice.
    static const std::map<std::string, std::string, std::less<>> tabelle = [] {
        std::map<std::string, std::string, std::less<>> t;
        for (const auto& [k, id] : kuerzelPaare)
            t.emplace(std::string(k), std::string(id));
        return t;
    }();
    return tabelle;
}

std::optional<CADBefehl> befehl(std::string_view fuerKuerzel, const std::vector<CADBefehl>& liste) {
    // Example: " WALL " becomes "wall" and leads to "werkzeug.wand".
    const std::string schluessel =
        platform::UnicodeText::lowercased(ohneLeerraum(fuerKuerzel, Leerraum::horizontal));
    const auto& tabelle = kuerzel();
    const auto it = tabelle.find(schluessel);
    if (it == tabelle.end()) return std::nullopt;
    const auto treffer =
        std::find_if(liste.begin(), liste.end(), [&](const CADBefehl& b) { return b.id == it->second; });
    // A known alias still yields nothing when the caller's list was narrowed and lacks its entry.
    if (treffer == liste.end()) return std::nullopt;
    return *treffer;
}

std::vector<CADBefehl> suche(std::string_view anfrage, const std::vector<CADBefehl>& liste) {
    return suche(anfrage, liste, [](std::string_view k) { return CADModellTexte::text(k); });
}

std::vector<CADBefehl> suche(std::string_view anfrage, const std::vector<CADBefehl>& liste,
                             const Texte& texte) {
    const auto q = cluster(falteU(anfrage));
    // Also true for a query of nothing but white space, which folding removes.
    if (q.empty()) return liste;
    std::vector<CADBefehl> behalten;
    for (const auto& b : liste) {
        if (passt(q, texte(b.titelSchluessel)) || passtEinTeil(q, texte(b.stichwoerterSchluessel)))
            behalten.push_back(b);
    }
    // Takes the raw text, not the folded one. The alias's entry is put first even if neither its
    // title nor its keywords matched.
    const auto alias = befehl(anfrage, liste);
    if (!alias) return behalten;
    std::vector<CADBefehl> ergebnis{*alias};
    for (auto& b : behalten) {
        // The alias's entry already stands in front; skipping it here keeps it from appearing
        // twice.
        if (b.id != alias->id) ergebnis.push_back(std::move(b));
    }
    return ergebnis;
}

std::optional<CADBefehl> waehle(std::string_view anfrage, const std::optional<CADBefehl>& letzter,
                                const std::vector<CADBefehl>& treffer, int index) {
    // Looks in the full catalogue rather than in `treffer`, so an alias works even when the hits
    // are empty or belong to an earlier text.
    if (auto alias = befehl(anfrage, befehle())) return alias;
    // Without a last command, an empty text falls through to the hits, as does a selection moved
    // off the first row.
    if (index == 0 && letzter && ohneLeerraum(anfrage, Leerraum::horizontal).empty()) return letzter;
    // Has to precede the clamp: with no hits the upper bound would be -1, below the lower bound,
    // which std::clamp does not allow.
    if (treffer.empty()) return std::nullopt;
    const int letzterIndex = static_cast<int>(treffer.size()) - 1;
    // With three hits, index 7 picks the last one and -1 the first.
    return treffer[static_cast<std::size_t>(std::clamp(index, 0, letzterIndex))];
}

} // namespace kelvo::cad::CADBefehlsPalette

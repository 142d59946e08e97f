// DXF group stream to drawing: one pass over the lines, one over the entities.
#include "KelvoCAD/exchange/CADXFImport.hpp"

#include "KelvoCAD/basis/CADModellGrenze.hpp"
#include "KelvoCAD/exchange/CADXFFarbe.hpp"
#include "KelvoFoundation/Leerraum.hpp"
#include "KelvoFoundation/ParallelTeile.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <type_traits>
#include <unordered_set>
#include <variant>
#include <vector>

namespace kelvo::cad::CADXFImport {

namespace {

// Walks the text line by line; CR LF, lone CR and LF all end a line. A text without CR (`mitCR`
// false) is split at its LFs alone, found a vector at a time.
class Zeilen {
public:
    Zeilen(std::string_view text, std::size_t ende, bool mitCR, std::size_t start = 0)
        : text_(text)
        , ende_(ende)
        , mitCR_(mitCR)
        , pos_(start) {}
    bool fertig() const { return pos_ >= ende_; }
    std::string_view naechste() {
        const std::size_t start = pos_;
        if (!mitCR_) {
            const std::size_t i = naechstesLF(start);
            pos_ = i + 1;
            return text_.substr(start, i - start);
        }
        std::size_t i = start;
        while (i < text_.size() && text_[i] != '\n' && text_[i] != '\r')
            ++i;
        const std::string_view zeile = text_.substr(start, i - start);
        if (i < text_.size() && text_[i] == '\r' && i + 1 < text_.size() && text_[i + 1] == '\n') ++i;
        pos_ = i + 1;
        return zeile;
    }

private:
    // The next LF from `start` on, else the text's end. Lines are a few bytes long, shorter than a call
    // of memchr is worth: eight bytes at a time.
    std::size_t naechstesLF(std::size_t start) const {
        const std::size_t n = text_.size();
        std::size_t i = start;
        constexpr std::uint64_t einsen = 0x0101010101010101u, lf = einsen * '\n';
        while (i + 8 <= n) {
            std::uint64_t acht;
            std::memcpy(&acht, text_.data() + i, 8);
            const std::uint64_t x = acht ^ lf;
            // The lowest byte that is zero is found exactly; bytes above it may be marked wrongly.
            const std::uint64_t null = (x - einsen) & ~x & (einsen << 7);
            if (null) return i + static_cast<std::size_t>(std::countr_zero(null) / 8);
            i += 8;
        }
        while (i < n && text_[i] != '\n')
            ++i;
        return i;
    }

    std::string_view text_;
    std::size_t ende_;
    bool mitCR_;
    std::size_t pos_;
};

struct Zeilenzahl {
    std::size_t anzahl = 0;
    std::size_t ende = 0; // end of the last line that counts
};

// Line count after dropping empty trailing lines (a line of blanks is not empty).
Zeilenzahl zaehleZeilen(std::string_view text, bool mitCR) {
    Zeilenzahl z;
    if (!mitCR) {
        // The last line that counts ends after the last byte that is no LF; every LF before it ends one.
        std::size_t ende = text.size();
        while (ende > 0 && text[ende - 1] == '\n')
            --ende;
        if (ende == 0) return z;
        z.ende = ende;
        z.anzahl = static_cast<std::size_t>(
                       std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(ende), '\n')) +
                   1;
        return z;
    }
    std::size_t i = 0, anzahl = 0;
    const std::size_t n = text.size();
    while (true) {
        const std::size_t start = i;
        while (i < n && text[i] != '\n' && text[i] != '\r')
            ++i;
        ++anzahl;
        if (i > start) {
            z.anzahl = anzahl;
            z.ende = i;
        }
        if (i >= n) break;
        if (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
        ++i;
    }
    return z;
}

bool blank(char c) {
    return c == ' ' || c == '\t';
}

std::optional<int> gruppenCode(std::string_view zeile) {
    // Nearly every code is a few plain digits, padded with blanks.
    std::size_t a = 0;
    while (a < zeile.size() && blank(zeile[a]))
        ++a;
    std::size_t b = a;
    while (b < zeile.size() && zeile[b] >= '0' && zeile[b] <= '9')
        ++b;
    if (b > a && b - a <= 9) {
        std::size_t c = b;
        while (c < zeile.size() && blank(zeile[c]))
            ++c;
        if (c == zeile.size()) {
            int v = 0;
            for (std::size_t k = a; k < b; ++k)
                v = v * 10 + (zeile[k] - '0');
            return v;
        }
    }
    const auto z = ohneLeerraum(zeile, asciiHorizontal);
    if (!z.empty() && z.size() <= 9) {
        int v = 0;
        bool ziffern = true;
        for (const char c : z) {
            if (c < '0' || c > '9') {
                ziffern = false;
                break;
            }
            v = v * 10 + (c - '0');
        }
        if (ziffern) return v;
    }
    const auto v = ganzzahl(z);
    if (!v) return std::nullopt;
    // A code beyond int is still a code; no entity reads one, so the nearest bound stands for it.
    return static_cast<int>(
        std::clamp<long long>(*v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::string_view getrimmt(std::string_view w) {
    if (w.empty() || (!blank(w.front()) && !blank(w.back()))) return w;
    return ohneLeerraum(w, asciiHorizontal);
}

// A value as from_chars reads it once one leading '+' is dropped: the check of the model's limits
// and the reading both take it from here, so that each number is parsed once.
struct Gelesen {
    std::string_view text; // after the '+'
    bool plus = false;
    bool ganz = false; // every byte of text was taken
    std::errc fehler{};
    double v = 0;
};

Gelesen lies(std::string_view w) {
    Gelesen z;
    z.plus = !w.empty() && w.front() == '+';
    if (z.plus) w.remove_prefix(1);
    z.text = w;
    const auto [ende, fehler] =
        std::from_chars(w.data(), w.data() + w.size(), z.v, std::chars_format::general);
    z.ganz = ende == w.data() + w.size();
    z.fehler = fehler;
    return z;
}

// reell() of the value read.
std::optional<double> reellVon(const Gelesen& z) {
    if (z.text.empty() || (z.plus && (z.text.front() == '-' || z.text.front() == '+'))) return std::nullopt;
    if (z.fehler != std::errc() || !z.ganz || !std::isfinite(z.v)) return std::nullopt;
    return z.v;
}

// A number the model cannot hold: NaN, an infinity, beyond a double's range or the model's limits.
// Text that is no number at all is not one (it reads as 0, as it always has).
bool unzahl(const Gelesen& z) {
    if (!z.ganz || z.text.empty()) return false;
    if (z.fehler == std::errc::result_out_of_range) {
        // Too small reads as 0; only too large is beyond every limit.
        const auto e = z.text.find_first_of("eE");
        return e == std::string_view::npos || e + 1 >= z.text.size() || z.text[e + 1] != '-';
    }
    return z.fehler != std::errc() || !CADModellGrenze::imModell(z.v);
}

// The numbers of one entity, each read once: the first value of a code as it stands, or a group's
// value trimmed.
class Zahlen {
public:
    explicit Zahlen(const CADXFGruppen& g)
        : g_(g) {}
    const CADXFGruppen& gruppen() const { return g_; }

    // Null when the code is absent.
    const Gelesen* erster(int code) {
        for (std::size_t k = 0; k < anzahl_; ++k)
            if (codes_[k] == code) return da_[k] ? &erste_[k] : nullptr;
        const auto w = g_.wert(code);
        if (anzahl_ == codes_.size()) {
            einzeln_ = w ? lies(*w) : Gelesen{};
            return w ? &einzeln_ : nullptr;
        }
        codes_[anzahl_] = code;
        da_[anzahl_] = w.has_value();
        if (w) erste_[anzahl_] = lies(*w);
        return da_[anzahl_++] ? &erste_[anzahl_ - 1] : nullptr;
    }
    const Gelesen& getrimmterWert(std::size_t gruppe) {
        if (getrimmt_.empty()) {
            getrimmt_.resize(g_.gruppen.size());
            gelesen_.assign(g_.gruppen.size(), 0);
        }
        if (!gelesen_[gruppe]) {
            getrimmt_[gruppe] = lies(getrimmt(g_.gruppen[gruppe].second));
            gelesen_[gruppe] = 1;
        }
        return getrimmt_[gruppe];
    }

private:
    const CADXFGruppen& g_;
    std::array<int, 12> codes_{};
    std::array<bool, 12> da_{};
    std::array<Gelesen, 12> erste_{};
    Gelesen einzeln_;
    std::size_t anzahl_ = 0;
    std::vector<Gelesen> getrimmt_;
    std::vector<char> gelesen_;
};

double zahl(Zahlen& z, int code) {
    const Gelesen* w = z.erster(code);
    if (!w) return 0;
    return reellVon(*w).value_or(0);
}

// Whether the numbers the entity's reading takes are ones the model holds: the first value of each
// single code as it stands, every value of each list code once trimmed. Groups the reading ignores
// (z, thickness, widths, rotations of texts) never cost an entity.
bool zahlenImModell(Zahlen& z, std::initializer_list<int> einzeln, std::initializer_list<int> listen = {}) {
    for (const int c : einzeln)
        if (const Gelesen* w = z.erster(c); w && unzahl(*w)) return false;
    if (listen.size() == 0) return true;
    const auto& gruppen = z.gruppen().gruppen;
    for (std::size_t n = 0; n < gruppen.size(); ++n)
        if (std::find(listen.begin(), listen.end(), gruppen[n].first) != listen.end() &&
            unzahl(z.getrimmterWert(n)))
            return false;
    return true;
}

std::string schicht(const CADXFGruppen& g) {
    const auto w = g.wert(8);
    return w ? unicodeText(*w) : std::string("0");
}

bool geschlossenFlag(const CADXFGruppen& g) {
    const auto w = g.wert(70);
    if (!w) return false;
    const auto f = ganzzahl(*w);
    return f && (*f & 1);
}

std::vector<CADPoint> punktliste(Zahlen& z) {
    std::vector<CADPoint> xs;
    std::vector<double> ys;
    const auto& gruppen = z.gruppen().gruppen;
    for (std::size_t n = 0; n < gruppen.size(); ++n) {
        const int c = gruppen[n].first;
        if (c == 10)
            xs.push_back({reellVon(z.getrimmterWert(n)).value_or(0), 0});
        else if (c == 20)
            ys.push_back(reellVon(z.getrimmterWert(n)).value_or(0));
    }
    const std::size_t n = std::min(xs.size(), ys.size());
    xs.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        xs[i].y = ys[i];
    return xs;
}

// The bulge (42) of each vertex of an LWPOLYLINE: a 42 belongs to the vertex whose 10 came last
// before it. Empty when every segment is straight.
std::vector<double> lwWoelbungen(Zahlen& z, std::size_t punkte) {
    std::vector<double> w;
    std::size_t ecke = 0;
    const auto& gruppen = z.gruppen().gruppen;
    for (std::size_t n = 0; n < gruppen.size(); ++n) {
        const int c = gruppen[n].first;
        if (c == 10) {
            ++ecke;
        } else if (c == 42 && ecke > 0 && ecke <= punkte) {
            const double b = reellVon(z.getrimmterWert(n)).value_or(0);
            if (b == 0) continue;
            w.resize(punkte, 0);
            w[ecke - 1] = b;
        }
    }
    return w;
}

std::string textInhalt(const CADXFGruppen& g) {
    const auto roh = g.wert(1);
    if (!roh) return {};
    const std::string text = unicodeText(*roh);
    const std::string_view w = text;
    std::string aus;
    aus.reserve(w.size());
    for (std::size_t i = 0; i < w.size(); ++i) {
        const char c = w[i];
        if (c == '\\' && i + 1 < w.size() && w[i + 1] == 'P') {
            aus.push_back('\n');
            ++i;
        } else if (c != '{' && c != '}') {
            aus.push_back(c);
        }
    }
    return aus;
}

bool istSchalter(std::string_view typ) {
    static const std::unordered_set<std::string_view> namen{
        "SECTION", "ENDSEC", "TABLE", "ENDTAB",   "BLOCK", "ENDBLK",       "LAYER", "STYLE",
        "VIEW",    "VPORT",  "APPID", "DIMSTYLE", "UCS",   "BLOCK_RECORD", "CLASS", "DIMENSION"};
    return namen.count(typ) != 0;
}

class Leser {
public:
    CADXFZeichnung z{{}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}};

    void entitaet(std::string_view typ, const CADXFGruppen& g) {
        if (typ == "SECTION") {
            sektion_ = std::string(g.wert(2).value_or(""));
        } else if (typ == "ENDSEC") {
            sektion_.clear();
        } else if (typ == "TABLE") {
            tabelle_ = std::string(g.wert(2).value_or(""));
        } else if (typ == "ENDTAB") {
            tabelle_.clear();
        } else if (typ == "BLOCK") {
            imBlock_ = true;
            if (const auto n = g.wert(2); n && !n->empty()) z.bloecke.push_back(unicodeText(*n));
        } else if (typ == "ENDBLK") {
            imBlock_ = false;
        } else if (typ == "LAYER" && tabelle_ == "LAYER") {
            ebenenSatz(g);
        } else if (typ == "POLYLINE") {
            if (imBlock_) return;
            schliessePolylinie();
            offen_ = CADXFZeichnung::Polylinie{
                schicht(g), {}, geschlossenFlag(g), CADXFZeichnung::Polylinie::Quelle::verbund};
        } else if (typ == "VERTEX" && (imBlock_ || offen_)) {
            if (imBlock_) return;
            // Face records of a polyface mesh carry vertex indexes, not a position.
            const auto flag = g.wert(70) ? ganzzahl(*g.wert(70)) : std::nullopt;
            if (flag && (*flag & 128) && !(*flag & 64)) return;
            Zahlen zahlen(g);
            if (!zahlenImModell(zahlen, {10, 20, 42})) offenUnzahl_ = true;
            offen_->punkte.push_back({zahl(zahlen, 10), zahl(zahlen, 20)});
            if (const double b = zahl(zahlen, 42); b != 0) {
                offen_->woelbungen.resize(offen_->punkte.size(), 0);
                offen_->woelbungen.back() = b;
            }
        } else if (typ == "SEQEND") {
            if (!imBlock_) schliessePolylinie();
        } else if (geometrie(typ, g)) {
        } else if (typ == "HATCH") {
            if (imBlock_) {
                verlust(typ, false);
                return;
            }
            const bool papier = papierraum(g);
            Zahlen zahlen(g);
            auto s = zahlenImModell(zahlen, {41, 52}, {10, 20, 11, 21}) ? hatchParsen(g) : std::nullopt;
            if (s && !papier) {
                nimmEbene(s->ebene);
                z.schraffuren.push_back(std::move(*s));
            } else {
                verlust(typ, papier);
            }
        } else if (!istSchalter(typ) && (sektion_ == "ENTITIES" || sektion_ == "BLOCKS")) {
            verlust(typ, papierraum(g));
        }
    }

    void ende() { schliessePolylinie(); }

    // A geometry entity as read from its groups alone, not yet taken: its layer (without an element,
    // when it is left out or has no shape), whether it is counted as lost, and its element.
    struct Vorgelesen {
        std::string ebene;
        bool mitEbene = false;
        bool verlust = false;
        bool papier = false;
        std::variant<std::monostate, CADXFZeichnung::Linie, CADXFZeichnung::Bogen, CADXFZeichnung::Text,
                     CADXFZeichnung::Einfuegung, CADXFZeichnung::Polylinie, CADXFZeichnung::Ellipse,
                     CADXFZeichnung::Spline, CADXFZeichnung::Dimension>
            element;
    };

    // What an entity of `typ` gives when it is met outside a block; null when it is no geometry
    // entity. Depends on nothing the reader has met before, so it may run beside the reader.
    static std::optional<Vorgelesen> vorlesen(std::string_view typ, const CADXFGruppen& g) {
        const Art* art = geometrieArt(typ);
        if (!art) return std::nullopt;
        return lies(*art, g);
    }

    // Takes the entity vorlesen gave where it is met in the file.
    void nimm(std::string_view typ, Vorgelesen v) {
        if (imBlock_) return;
        std::visit(
            [&](auto& e) {
                using E = std::decay_t<decltype(e)>;
                if constexpr (std::is_same_v<E, std::monostate>) {
                    if (v.mitEbene) nimmEbene(v.ebene);
                } else {
                    nimmEbene(e.ebene);
                    liste<E>().push_back(std::move(e));
                }
            },
            v.element);
        if (v.verlust) verlust(typ, v.papier);
    }

private:
    enum class Art {
        linie,
        bogen,
        kreis,
        text,
        mtext,
        attdef,
        insert,
        lw,
        leader,
        ellipse,
        spline,
        dimension
    };

    std::string sektion_;
    std::string tabelle_;
    bool imBlock_ = false;
    std::optional<CADXFZeichnung::Polylinie> offen_;
    bool offenUnzahl_ = false; // a vertex of offen_ has a number the model cannot hold
    std::unordered_set<std::string> bekannteEbenen_;

    template <typename E> std::vector<E>& liste() {
        if constexpr (std::is_same_v<E, CADXFZeichnung::Linie>) return z.linien;
        if constexpr (std::is_same_v<E, CADXFZeichnung::Bogen>) return z.boegen;
        if constexpr (std::is_same_v<E, CADXFZeichnung::Text>) return z.texte;
        if constexpr (std::is_same_v<E, CADXFZeichnung::Einfuegung>) return z.einfuegungen;
        if constexpr (std::is_same_v<E, CADXFZeichnung::Polylinie>) return z.polylinien;
        if constexpr (std::is_same_v<E, CADXFZeichnung::Ellipse>) return z.ellipsen;
        if constexpr (std::is_same_v<E, CADXFZeichnung::Spline>) return z.splines;
        if constexpr (std::is_same_v<E, CADXFZeichnung::Dimension>) return z.dimensionen;
    }

    void nimmEbene(const std::string& name) {
        if (bekannteEbenen_.insert(name).second) z.ebenen.push_back(name);
    }

    static bool papierraum(const CADXFGruppen& g) {
        const auto w = g.wert(67);
        return w && ohneLeerraum(*w, asciiHorizontal) == "1";
    }

    void verlust(std::string_view typ, bool papier) {
        auto& tabelle = (papier || imBlock_) ? z.blockVerluste : z.verluste;
        ++tabelle[std::string(typ)];
    }

    void schliessePolylinie() {
        if (!offen_) return;
        if (offenUnzahl_)
            verlust("POLYLINE", false);
        else if (offen_->punkte.size() >= 2)
            z.polylinien.push_back(std::move(*offen_));
        offen_.reset();
        offenUnzahl_ = false;
    }

    // True when the type is one of the geometry entities (taken over or skipped in a block).
    bool geometrie(std::string_view typ, const CADXFGruppen& g) {
        const Art* art = geometrieArt(typ);
        if (!art) return false;
        if (imBlock_) return true;
        nimm(typ, lies(*art, g));
        return true;
    }

    static const Art* geometrieArt(std::string_view typ) {
        static const std::pair<std::string_view, Art> arten[] = {
            {"LINE", Art::linie},      {"ARC", Art::bogen},     {"CIRCLE", Art::kreis},
            {"TEXT", Art::text},       {"MTEXT", Art::mtext},   {"ATTDEF", Art::attdef},
            {"INSERT", Art::insert},   {"LWPOLYLINE", Art::lw}, {"LEADER", Art::leader},
            {"ELLIPSE", Art::ellipse}, {"SPLINE", Art::spline}, {"DIMENSION", Art::dimension}};
        for (const auto& [name, a] : arten)
            if (name == typ) return &a;
        return nullptr;
    }

    static Vorgelesen lies(Art art, const CADXFGruppen& g) {
        using PQ = CADXFZeichnung::Polylinie::Quelle;
        using TQ = CADXFZeichnung::Text::Quelle;
        Vorgelesen v;
        Zahlen zahlen(g);
        // Never mapped to 0: the entity is left out and counted like any other that cannot be.
        if (!gelesenImModell(art, zahlen)) {
            v.verlust = true;
            v.papier = papierraum(g);
            return v;
        }
        std::string ebene = schicht(g);
        switch (art) {
        case Art::linie:
            v.element = CADXFZeichnung::Linie{
                std::move(ebene), {zahl(zahlen, 10), zahl(zahlen, 20)}, {zahl(zahlen, 11), zahl(zahlen, 21)}};
            break;
        case Art::bogen:
            v.element = CADXFZeichnung::Bogen{std::move(ebene),
                                              {zahl(zahlen, 10), zahl(zahlen, 20)},
                                              zahl(zahlen, 40),
                                              zahl(zahlen, 50),
                                              zahl(zahlen, 51)};
            break;
        case Art::kreis:
            v.element = CADXFZeichnung::Bogen{
                std::move(ebene), {zahl(zahlen, 10), zahl(zahlen, 20)}, zahl(zahlen, 40), 0, 360};
            break;
        case Art::text:
        case Art::mtext:
        case Art::attdef: {
            const TQ q = art == Art::text ? TQ::text : art == Art::mtext ? TQ::mtext : TQ::attdef;
            v.element = CADXFZeichnung::Text{
                std::move(ebene), {zahl(zahlen, 10), zahl(zahlen, 20)}, zahl(zahlen, 40), textInhalt(g), q};
            break;
        }
        case Art::insert:
            v.element = CADXFZeichnung::Einfuegung{std::move(ebene),
                                                   unicodeText(g.wert(2).value_or("")),
                                                   {zahl(zahlen, 10), zahl(zahlen, 20)},
                                                   zahl(zahlen, 50)};
            break;
        case Art::lw:
        case Art::leader: {
            auto punkte = punktliste(zahlen);
            if (punkte.size() < 2) {
                v.ebene = std::move(ebene);
                v.mitEbene = true;
                break;
            }
            const bool lw = art == Art::lw;
            auto woelbungen = lw ? lwWoelbungen(zahlen, punkte.size()) : std::vector<double>{};
            v.element =
                CADXFZeichnung::Polylinie{std::move(ebene), std::move(punkte), lw && geschlossenFlag(g),
                                          lw ? PQ::lw : PQ::leader, std::move(woelbungen)};
            break;
        }
        case Art::ellipse:
            v.element = CADXFZeichnung::Ellipse{std::move(ebene),
                                                {zahl(zahlen, 10), zahl(zahlen, 20)},
                                                {zahl(zahlen, 11), zahl(zahlen, 21)},
                                                zahl(zahlen, 40),
                                                zahl(zahlen, 41),
                                                zahl(zahlen, 42)};
            break;
        case Art::spline: {
            std::vector<double> knoten;
            for (std::size_t n = 0; n < g.gruppen.size(); ++n) {
                if (g.gruppen[n].first != 40) continue;
                if (const auto k = reellVon(zahlen.getrimmterWert(n))) knoten.push_back(*k);
            }
            const auto grad = g.wert(71) ? ganzzahl(*g.wert(71)) : std::nullopt;
            CADXFZeichnung::Spline s(std::move(ebene),
                                     grad ? static_cast<int>(std::clamp<long long>(*grad, 1, 1 << 20)) : 3,
                                     punktliste(zahlen), std::move(knoten), geschlossenFlag(g));
            // Its knots fit: it would be evaluated in that degree.
            if (const int p = CADXFKurven::splineGrad(s);
                p > CADXFKurven::maxSplineGrad &&
                s.knoten.size() == s.kontrollpunkte.size() + static_cast<std::size_t>(p) + 1) {
                v.ebene = std::move(s.ebene);
                v.mitEbene = true;
                v.verlust = true;
                v.papier = papierraum(g);
                break;
            }
            v.element = std::move(s);
            break;
        }
        case Art::dimension:
            v.element = CADXFZeichnung::Dimension{std::move(ebene),
                                                  {zahl(zahlen, 13), zahl(zahlen, 23)},
                                                  {zahl(zahlen, 14), zahl(zahlen, 24)},
                                                  {zahl(zahlen, 10), zahl(zahlen, 20)},
                                                  unicodeText(g.wert(1).value_or("")),
                                                  zahl(zahlen, 42),
                                                  zahl(zahlen, 50)};
            break;
        }
        return v;
    }

    static bool gelesenImModell(Art art, Zahlen& g) {
        switch (art) {
        case Art::linie:
            return zahlenImModell(g, {10, 20, 11, 21});
        case Art::bogen:
            return zahlenImModell(g, {10, 20, 40, 50, 51});
        case Art::kreis:
        case Art::text:
        case Art::mtext:
        case Art::attdef:
            return zahlenImModell(g, {10, 20, 40});
        case Art::insert:
            return zahlenImModell(g, {10, 20, 50});
        case Art::lw:
            return zahlenImModell(g, {}, {10, 20, 42});
        case Art::leader:
            return zahlenImModell(g, {}, {10, 20});
        case Art::ellipse:
            return zahlenImModell(g, {10, 20, 11, 21, 40, 41, 42});
        case Art::spline:
            return zahlenImModell(g, {}, {10, 20, 40});
        case Art::dimension:
            return zahlenImModell(g, {13, 23, 14, 24, 10, 20, 42, 50});
        }
        return true;
    }

    void ebenenSatz(const CADXFGruppen& g) {
        const auto name = g.wert(2);
        if (!name || name->empty()) return;
        const std::string n = unicodeText(*name);
        nimmEbene(n);
        CADXFZeichnung::EbenenStift stift(std::nullopt, std::nullopt, std::nullopt);
        const auto wahr = g.wert(420) ? ganzzahl(*g.wert(420)) : std::nullopt;
        if (wahr && *wahr >= 0 && *wahr <= 0xFFFFFF) {
            char text[8];
            std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(*wahr));
            stift.farbeHex = std::string(text);
        } else if (const auto index = g.wert(62) ? ganzzahl(*g.wert(62)) : std::nullopt) {
            // The sign only marks a layer switched off; the smallest value has no magnitude.
            if (*index != std::numeric_limits<long long>::min())
                stift.farbeHex = CADXFFarbe::hex(std::llabs(*index));
        }
        if (const auto lt = g.wert(6)) {
            const auto typ = LinientypWerte::ausDxfName(*lt);
            if (typ && *typ != Linientyp::durchgezogen) stift.linientyp = typ;
        }
        if (const auto w = g.wert(370) ? ganzzahl(*g.wert(370)) : std::nullopt; w && *w >= 1)
            stift.strichstaerkeMm = static_cast<double>(*w) / 100.0;
        if (stift.farbeHex || stift.linientyp || stift.strichstaerkeMm)
            z.ebenenStifte.insert_or_assign(n, std::move(stift));
    }
};

bool gueltigesUTF8(std::string_view s) {
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n) {
        // Runs of ASCII, the bulk of a drawing, eight bytes at a time.
        while (i + 8 <= n) {
            std::uint64_t acht;
            std::memcpy(&acht, s.data() + i, 8);
            if (acht & 0x8080808080808080u) break;
            i += 8;
        }
        if (i >= n) break;
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        int folge = 0;
        unsigned wert = 0;
        if (c >= 0xC2 && c <= 0xDF)
            folge = 1, wert = c & 0x1F;
        else if (c >= 0xE0 && c <= 0xEF)
            folge = 2, wert = c & 0x0F;
        else if (c >= 0xF0 && c <= 0xF4)
            folge = 3, wert = c & 0x07;
        else
            return false;
        if (i + static_cast<std::size_t>(folge) >= n) return false;
        for (int k = 1; k <= folge; ++k) {
            const auto f = static_cast<unsigned char>(s[i + k]);
            if ((f & 0xC0) != 0x80) return false;
            wert = (wert << 6) | (f & 0x3F);
        }
        if ((folge == 2 && (wert < 0x800 || (wert >= 0xD800 && wert <= 0xDFFF))) ||
            (folge == 3 && (wert < 0x10000 || wert > 0x10FFFF)))
            return false;
        i += folge + 1;
    }
    return true;
}

void haengeUTF8An(std::string& aus, unsigned cp) {
    if (cp < 0x80) {
        aus.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        aus.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        aus.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        aus.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        aus.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        aus.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        aus.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        aus.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        aus.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        aus.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// The code point of a byte of the Windows code page.
unsigned cp1252(unsigned char c) {
    // 0x80–0x9F; the five undefined positions keep their C1 value.
    static constexpr unsigned c1[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                        0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
    return c >= 0x80 && c < 0xA0 ? c1[c - 0x80] : c;
}

// The text in the code page turned into UTF-8 in its own buffer, from the back: runs of ASCII, nearly
// all of a drawing, are moved whole, and no second buffer of the file's size is made and faulted in.
void ausCp1252(std::string& s) {
    std::vector<std::size_t> fremd; // where the bytes from 0x80 on lie
    std::size_t mehr = 0;
    const std::size_t n = s.size();
    for (std::size_t i = 0; i < n;) {
        if (i + 8 <= n) {
            std::uint64_t acht;
            std::memcpy(&acht, s.data() + i, 8);
            if (!(acht & 0x8080808080808080u)) {
                i += 8;
                continue;
            }
        }
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            fremd.push_back(i);
            mehr += cp1252(c) < 0x800 ? 1 : 2;
        }
        ++i;
    }
    if (fremd.empty()) return;
    s.resize(n + mehr);
    char* p = s.data();
    std::size_t ende = n, ziel = n + mehr;
    for (std::size_t k = fremd.size(); k-- > 0;) {
        const std::size_t f = fremd[k];
        std::string zeichen;
        haengeUTF8An(zeichen, cp1252(static_cast<unsigned char>(p[f])));
        const std::size_t lauf = ende - (f + 1);
        ziel -= lauf;
        std::memmove(p + ziel, p + f + 1, lauf);
        ziel -= zeichen.size();
        std::memcpy(p + ziel, zeichen.data(), zeichen.size());
        ende = f;
    }
}

} // namespace

std::string unicodeText(std::string_view t) {
    if (t.find("\\U+") == std::string_view::npos) return std::string(t);
    auto hex4 = [&t](std::size_t i) -> std::optional<unsigned> {
        if (i + 7 > t.size() || t.substr(i, 3) != "\\U+") return std::nullopt;
        unsigned v = 0;
        const auto [ende, fehler] = std::from_chars(t.data() + i + 3, t.data() + i + 7, v, 16);
        if (fehler != std::errc() || ende != t.data() + i + 7) return std::nullopt;
        return v;
    };
    std::string aus;
    aus.reserve(t.size());
    for (std::size_t i = 0; i < t.size();) {
        const auto e = hex4(i);
        if (!e) {
            aus.push_back(t[i++]);
            continue;
        }
        unsigned cp = *e;
        i += 7;
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            const auto zweite = hex4(i);
            if (zweite && *zweite >= 0xDC00 && *zweite <= 0xDFFF) {
                cp = 0x10000 + ((cp - 0xD800) << 10) + (*zweite - 0xDC00);
                i += 7;
            } else {
                cp = 0xFFFD;
            }
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        haengeUTF8An(aus, cp);
    }
    return aus;
}

std::optional<long long> ganzzahl(std::string_view t) {
    if (!t.empty() && t.front() == '+') {
        t.remove_prefix(1);
        if (!t.empty() && t.front() == '-') return std::nullopt;
    }
    if (t.empty()) return std::nullopt;
    long long v = 0;
    const auto [ende, fehler] = std::from_chars(t.data(), t.data() + t.size(), v, 10);
    if (fehler != std::errc() || ende != t.data() + t.size()) return std::nullopt;
    return v;
}

std::optional<double> reell(std::string_view t) {
    return reellVon(lies(t));
}

std::string alsText(std::string bytes) {
    std::string text = std::move(bytes);
    if (!gueltigesUTF8(text)) ausCp1252(text);
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return text;
}

CADXFZeichnung lesen(const std::filesystem::path& datei) {
    errno = 0;
    std::ifstream ein(datei, std::ios::binary);
    // The system's own reason: a file that is there but may not be read is not "missing".
    if (!ein)
        throw std::filesystem::filesystem_error(
            "Datei nicht lesbar", datei, std::error_code(errno ? errno : ENOENT, std::generic_category()));
    // A folder opens, but reading it fails as the system says (its size is no length to read).
    if (std::error_code ec; std::filesystem::is_directory(datei, ec))
        throw std::filesystem::filesystem_error("Datei nicht lesbar", datei,
                                                std::make_error_code(std::errc::is_a_directory));
    std::string bytes;
    ein.seekg(0, std::ios::end);
    const auto groesse = ein.tellg();
    ein.seekg(0, std::ios::beg);
    if (groesse > 0) {
        // Room for a text in the code page to grow into as UTF-8; pages not written cost nothing.
        bytes.reserve(static_cast<std::size_t>(groesse) + static_cast<std::size_t>(groesse) / 8);
        bytes.resize(static_cast<std::size_t>(groesse));
        ein.read(bytes.data(), groesse);
    }
    if (ein.bad() || (groesse > 0 && ein.gcount() != groesse))
        throw std::filesystem::filesystem_error("Datei nicht lesbar", datei,
                                                std::make_error_code(std::errc::io_error));
    const std::string text = alsText(std::move(bytes));
    return lesen(std::string_view(text));
}

CADXFZeichnung lesen(std::string_view text) {
    const bool mitCR = !text.empty() && std::memchr(text.data(), '\r', text.size()) != nullptr;
    const Zeilenzahl zz = zaehleZeilen(text, mitCR);
    if (zz.anzahl < 4 || zz.anzahl % 2 != 0) throw CADXFImportFehler(CADXFImportFehler::Kind::keineDXF);

    Leser leser;
    std::string_view typ; // of the entity being collected
    bool mitTyp = false;
    CADXFGruppen g;
    g.gruppen.reserve(64);
    bool gelesen = false;
    const auto paar = [&](int code, std::string_view wert) {
        if (gelesen) return; // groups after EOF are only checked for their form
        if (code != 0) {
            if (mitTyp) g.gruppen.emplace_back(code, wert);
            return;
        }
        if (mitTyp) leser.entitaet(typ, g);
        g.gruppen.clear();
        if (wert == "EOF") {
            leser.ende();
            gelesen = true;
            mitTyp = false;
            return;
        }
        typ = wert;
        mitTyp = true;
    };

    // The lines of a text with CR are found one after the other.
    if (mitCR) {
        Zeilen zeilen(text, zz.ende, true);
        for (std::size_t rest = zz.anzahl; rest >= 2; rest -= 2) {
            const auto code = gruppenCode(zeilen.naechste());
            const std::string_view wert = zeilen.naechste();
            if (!code) throw CADXFImportFehler(CADXFImportFehler::Kind::keineDXF);
            paar(*code, wert);
        }
        if (!gelesen) throw CADXFImportFehler(CADXFImportFehler::Kind::keineDXF);
        return std::move(leser.z);
    }
    // Else pieces of whole pairs are cut into groups on several threads and read in order on this
    // one; a piece starts at the first line past its length that is a code line.
    // The geometry entities that start and end within a piece are read there too, from their groups
    // alone; the reader takes them in file order.
    struct Vorab {
        std::size_t von = 0, bis = 0; // its pairs: the type, then its groups
        Leser::Vorgelesen gelesen;
    };
    struct Stueck {
        std::size_t start = 0, zeilen = 0;
        std::vector<std::pair<int, std::string_view>> paare;
        std::vector<Vorab> vorab;
        bool schlecht = false; // a line after the pairs is no group code
    };
    std::vector<Stueck> stuecke;
    constexpr std::size_t stueckLaenge = std::size_t{1} << 16;
    std::size_t zeile = 0, pos = 0;
    while (pos < zz.ende && zz.ende - pos > stueckLaenge) {
        const std::size_t ziel = pos + stueckLaenge;
        const auto lf = static_cast<const char*>(std::memchr(text.data() + ziel, '\n', zz.ende - ziel));
        if (!lf) break;
        std::size_t naechste = static_cast<std::size_t>(lf - text.data()) + 1;
        std::size_t nummer =
            zeile + static_cast<std::size_t>(std::count(text.data() + pos, text.data() + naechste, '\n'));
        if (nummer % 2 != 0) {
            const auto lf2 =
                static_cast<const char*>(std::memchr(text.data() + naechste, '\n', zz.ende - naechste));
            if (!lf2) break;
            naechste = static_cast<std::size_t>(lf2 - text.data()) + 1;
            ++nummer;
        }
        if (nummer >= zz.anzahl) break;
        stuecke.push_back({pos, nummer - zeile, {}, {}, false});
        pos = naechste;
        zeile = nummer;
    }
    stuecke.push_back({pos, zz.anzahl - zeile, {}, {}, false});
    parallelInReihe(
        stuecke.size(),
        [&](std::size_t k) {
            Stueck& st = stuecke[k];
            Zeilen zeilen(text, zz.ende, false, st.start);
            st.paare.reserve(st.zeilen / 2);
            for (std::size_t rest = st.zeilen; rest >= 2; rest -= 2) {
                const auto code = gruppenCode(zeilen.naechste());
                const std::string_view wert = zeilen.naechste();
                if (!code) {
                    st.schlecht = true;
                    break;
                }
                st.paare.emplace_back(*code, wert);
            }
            CADXFGruppen gruppen;
            constexpr std::size_t keiner = std::numeric_limits<std::size_t>::max();
            std::size_t von = keiner;
            for (std::size_t i = 0; i < st.paare.size(); ++i) {
                if (st.paare[i].first != 0) continue;
                if (von != keiner) {
                    gruppen.gruppen.assign(st.paare.begin() + static_cast<std::ptrdiff_t>(von + 1),
                                           st.paare.begin() + static_cast<std::ptrdiff_t>(i));
                    if (auto v = Leser::vorlesen(st.paare[von].second, gruppen))
                        st.vorab.push_back({von, i, std::move(*v)});
                }
                von = i;
            }
        },
        [&](std::size_t k) {
            Stueck& st = stuecke[k];
            std::size_t naechstes = 0;
            for (std::size_t i = 0; i < st.paare.size(); ++i) {
                if (naechstes < st.vorab.size() && st.vorab[naechstes].von == i) {
                    // As its type and groups would be met: the entity before it ends, it is taken.
                    Vorab& v = st.vorab[naechstes++];
                    if (!gelesen) {
                        if (mitTyp) leser.entitaet(typ, g);
                        g.gruppen.clear();
                        mitTyp = false;
                        leser.nimm(st.paare[i].second, std::move(v.gelesen));
                    }
                    i = v.bis - 1;
                    continue;
                }
                paar(st.paare[i].first, st.paare[i].second);
            }
            if (st.schlecht) throw CADXFImportFehler(CADXFImportFehler::Kind::keineDXF);
            st.paare = {};
            st.vorab = {};
        });
    if (!gelesen) throw CADXFImportFehler(CADXFImportFehler::Kind::keineDXF);
    return std::move(leser.z);
}

std::map<std::string, long long> zaehlung(const CADXFZeichnung& z) {
    std::map<std::string, long long> n;
    for (const char* k : {"LINE", "LWPOLYLINE", "POLYLINE", "LEADER", "CIRCLE", "ARC", "ELLIPSE", "SPLINE",
                          "DIMENSION", "TEXT", "MTEXT", "ATTDEF", "INSERT"})
        n[k] = 0;
    // Counted by kind first: a big drawing's elements are not each looked up by name.
    n["LINE"] = static_cast<long long>(z.linien.size());
    long long polylinien[3] = {};
    for (const auto& p : z.polylinien)
        ++polylinien[static_cast<int>(p.quelle)];
    using PQ = CADXFZeichnung::Polylinie::Quelle;
    n["LWPOLYLINE"] = polylinien[static_cast<int>(PQ::lw)];
    n["POLYLINE"] = polylinien[static_cast<int>(PQ::verbund)];
    n["LEADER"] = polylinien[static_cast<int>(PQ::leader)];
    long long kreise = 0;
    for (const auto& b : z.boegen)
        kreise += b.startWinkelGrad == 0 && b.endWinkelGrad == 360;
    n["CIRCLE"] = kreise;
    n["ARC"] = static_cast<long long>(z.boegen.size()) - kreise;
    n["ELLIPSE"] = static_cast<long long>(z.ellipsen.size());
    n["SPLINE"] = static_cast<long long>(z.splines.size());
    n["DIMENSION"] = static_cast<long long>(z.dimensionen.size());
    long long texte[3] = {};
    for (const auto& t : z.texte)
        ++texte[static_cast<int>(t.quelle)];
    using TQ = CADXFZeichnung::Text::Quelle;
    n["TEXT"] = texte[static_cast<int>(TQ::text)];
    n["MTEXT"] = texte[static_cast<int>(TQ::mtext)];
    n["ATTDEF"] = texte[static_cast<int>(TQ::attdef)];
    n["INSERT"] = static_cast<long long>(z.einfuegungen.size());
    return n;
}

} // namespace kelvo::cad::CADXFImport

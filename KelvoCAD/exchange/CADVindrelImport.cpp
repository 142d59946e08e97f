#include "KelvoCAD/exchange/CADVindrelImport.hpp"

#include "KelvoCAD/basis/CADGeometrie.hpp"
#include "KelvoCAD/basis/CADModellGrenze.hpp"
#include "KelvoCAD/model/CADElementArten.hpp"
#include "KelvoCAD/model/WandZyklus.hpp"
#include "KelvoCAD/operations/CADDokumentOperationen.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>

namespace kelvo::cad {

namespace {
const char* text(CADVindrelImportFehler::Kind k) {
    switch (k) {
    case CADVindrelImportFehler::Kind::keineBauteileErkannt:
        return "keine Bauteile erkannt";
    case CADVindrelImportFehler::Kind::keinVindrelLight:
        return "kein vindrel-light-Export v1";
    case CADVindrelImportFehler::Kind::keinSnapshot:
        return "kein Snapshot";
    }
    return "";
}
} // namespace

CADVindrelImportFehler::CADVindrelImportFehler(Kind kind, int records, int shapes)
    : KelvoError("vindrelImport", kind, text(kind))
    , kind(kind)
    , records(records)
    , shapes(shapes) {}

namespace CADVindrelImport {

namespace {

using json::JSONObject;
using json::JSONValue;
using Fehler = CADVindrelImportFehler;

struct ImportWand {
    CADPoint achseStart;
    CADPoint achseEnde;
    double dicke = 0;
};

struct PendingOeffnung {
    std::size_t wirtIndex = 0;
    Oeffnung oeffnung;
};

struct RaumLabel {
    CADPoint mitte;
    std::string name;
    std::vector<CADPoint> fallbackUmriss;
    UUID ebene;
};

struct Platzhalter {
    std::vector<CADPoint> punkte;
    CADPoint position;
    UUID ebene;
    std::string typ;
};

// A finite number, else absent (wrong type, or a literal out of range).
std::optional<double> zahl(const JSONObject& o, std::string_view key) {
    const JSONValue* v = o.get(key);
    if (!v || !v->asNumber()) return std::nullopt;
    const auto d = v->doubleValue();
    if (!d || !std::isfinite(*d)) return std::nullopt;
    return d;
}

// Format units (10 mm) to millimetres; a product beyond the model's limits counts as no number.
std::optional<double> mm(const JSONObject& o, std::string_view key) {
    const auto d = zahl(o, key);
    if (!d || !CADModellGrenze::imModell(10 * *d)) return std::nullopt;
    return 10 * *d;
}

bool endlich(const CADPoint& p) {
    return CADModellGrenze::imModell(p);
}

// A number given but none the model holds: the shape is left out, not moved to a default. A value
// of another JSON type counts as absent.
bool unbrauchbar(const JSONObject& o, std::string_view key, bool laenge = true) {
    const JSONValue* v = o.get(key);
    return v && v->asNumber() && !(laenge ? mm(o, key) : zahl(o, key));
}

const kelvo::json::JSONText* textWert(const JSONObject& o, std::string_view key) {
    const JSONValue* v = o.get(key);
    return v ? v->asString() : nullptr;
}

const JSONObject* objekt(const JSONObject& o, std::string_view key) {
    const JSONValue* v = o.get(key);
    return v ? v->asObject() : nullptr;
}

CADPoint plus(CADPoint a, CADPoint b) {
    return {a.x + b.x, a.y + b.y};
}
CADPoint mal(CADPoint a, double f) {
    return {a.x * f, a.y * f};
}
double punkt(CADPoint a, CADPoint b) {
    return a.x * b.x + a.y * b.y;
}
CADPoint minus(CADPoint a, CADPoint b) {
    return {a.x - b.x, a.y - b.y};
}

UUID ebeneId(std::string name, CADDocument& dokument, std::map<std::string, UUID>& ebeneIds) {
    if (name.empty()) name = "grundriss";
    if (auto it = ebeneIds.find(name); it != ebeneIds.end()) return it->second;
    Ebene e(UUID::generate(), name, true, false, std::nullopt, std::nullopt, std::nullopt);
    dokument.ebenen.push_back(e);
    ebeneIds.emplace(std::move(name), e.id);
    return e.id;
}

struct Rahmen {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool trifft(const Rahmen& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
};

Rahmen um(CADPoint p, double r) {
    return {p.x - r, p.y - r, p.x + r, p.y + r};
}

// Boxes by square cells of about a typical box's size; a box that is not finite or spans too many
// cells is listed for every search. Searches answer with the boxes meeting theirs, ascending, so a
// caller walking them meets its candidates in the order a walk over all of them would.
class KastenRaster {
public:
    explicit KastenRaster(std::vector<Rahmen> kaesten)
        : kaesten_(std::move(kaesten)) {
        std::vector<double> seiten;
        for (std::size_t i = 0; i < kaesten_.size(); i += std::max<std::size_t>(1, kaesten_.size() / 1024)) {
            const auto& k = kaesten_[i];
            const double s = std::max(k.x1 - k.x0, k.y1 - k.y0);
            if (std::isfinite(s)) seiten.push_back(s);
        }
        if (!seiten.empty()) {
            std::nth_element(seiten.begin(), seiten.begin() + static_cast<std::ptrdiff_t>(seiten.size() / 2),
                             seiten.end());
            zelle_ = std::clamp(seiten[seiten.size() / 2], 100.0, 1e7);
        }
        for (std::size_t i = 0; i < kaesten_.size(); ++i) {
            Bereich b;
            if (!bereich(kaesten_[i], b) || b.zahl() > 4096) {
                immer_.push_back(static_cast<std::uint32_t>(i));
                continue;
            }
            for (auto x = b.x0; x <= b.x1; ++x)
                for (auto y = b.y0; y <= b.y1; ++y)
                    zellen_[schluessel(x, y)].push_back(static_cast<std::uint32_t>(i));
        }
    }

    // Whether the box is one the cells can answer; else the caller walks every box.
    bool sucht(const Rahmen& q) const {
        Bereich b;
        return bereich(q, b) && b.zahl() <= 4096;
    }
    // Only for a box sucht() accepts.
    void suche(const Rahmen& q, std::vector<std::uint32_t>& aus) const {
        aus.clear();
        for (const auto i : immer_)
            if (kaesten_[i].trifft(q)) aus.push_back(i);
        Bereich g;
        bereich(q, g);
        for (auto x = g.x0; x <= g.x1; ++x)
            for (auto y = g.y0; y <= g.y1; ++y) {
                const auto it = zellen_.find(schluessel(x, y));
                if (it == zellen_.end()) continue;
                for (const auto i : it->second) {
                    const auto& k = kaesten_[i];
                    if (!k.trifft(q)) continue;
                    // A box meets the search in a run of cells; the first of them reports it.
                    Bereich b;
                    bereich(k, b);
                    if (x == std::max(b.x0, g.x0) && y == std::max(b.y0, g.y0)) aus.push_back(i);
                }
            }
        std::sort(aus.begin(), aus.end());
    }

private:
    struct Bereich {
        std::int64_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;
        double zahl() const { return (double(x1 - x0) + 1) * (double(y1 - y0) + 1); }
    };
    bool bereich(const Rahmen& r, Bereich& b) const {
        constexpr double grenze = 1e15;
        if (!(std::abs(r.x0 / zelle_) < grenze && std::abs(r.y0 / zelle_) < grenze &&
              std::abs(r.x1 / zelle_) < grenze && std::abs(r.y1 / zelle_) < grenze) ||
            r.x0 > r.x1 || r.y0 > r.y1)
            return false;
        b = {static_cast<std::int64_t>(std::floor(r.x0 / zelle_)),
             static_cast<std::int64_t>(std::floor(r.y0 / zelle_)),
             static_cast<std::int64_t>(std::floor(r.x1 / zelle_)),
             static_cast<std::int64_t>(std::floor(r.y1 / zelle_))};
        return true;
    }
    static std::uint64_t schluessel(std::int64_t x, std::int64_t y) {
        return (static_cast<std::uint64_t>(x) << 32) ^ static_cast<std::uint64_t>(y & 0xffffffff);
    }

    std::vector<Rahmen> kaesten_;
    double zelle_ = 1000;
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> zellen_;
    std::vector<std::uint32_t> immer_;
};

double abstandZurAchse(CADPoint p, const ImportWand& w) {
    const CADPoint d = minus(w.achseEnde, w.achseStart);
    const double q = punkt(d, d);
    if (!(q > 1e-9)) return std::numeric_limits<double>::max();
    const double t = std::clamp(punkt(minus(p, w.achseStart), d) / q, 0.0, 1.0);
    return p.abstand(plus(w.achseStart, mal(d, t)));
}

// The nearest wall whose axis passes within half its thickness, the addition and 1 mm; the first of
// equally near ones.
class WirtSuche {
public:
    explicit WirtSuche(const std::vector<ImportWand>& waende)
        : waende_(waende)
        , raster_(kaesten(waende)) {}

    std::optional<std::size_t> wirt(CADPoint p, double toleranzZusatz) {
        std::optional<std::size_t> beste;
        double besterAbstand = 0;
        const auto pruefe = [&](std::size_t i) {
            const auto& w = waende_[i];
            const double abstand = abstandZurAchse(p, w);
            if (!(w.dicke / 2 + toleranzZusatz + 1 >= abstand)) return;
            if (!beste || abstand < besterAbstand) {
                beste = i;
                besterAbstand = abstand;
            }
        };
        // Each wall's box holds its axis grown by what it may reach; the margin covers rounding.
        const Rahmen q = um(p, std::abs(toleranzZusatz) + 1 + 1e-6 * (1 + std::abs(p.x) + std::abs(p.y)));
        if (!raster_.sucht(q)) {
            for (std::size_t i = 0; i < waende_.size(); ++i)
                pruefe(i);
            return beste;
        }
        raster_.suche(q, treffer_);
        for (const auto i : treffer_)
            pruefe(i);
        return beste;
    }

private:
    static std::vector<Rahmen> kaesten(const std::vector<ImportWand>& waende) {
        std::vector<Rahmen> aus;
        aus.reserve(waende.size());
        for (const auto& w : waende) {
            const double r =
                std::abs(w.dicke) / 2 + 1e-6 * (1 + std::abs(w.achseStart.x) + std::abs(w.achseStart.y) +
                                                std::abs(w.achseEnde.x) + std::abs(w.achseEnde.y));
            aus.push_back(
                {std::min(w.achseStart.x, w.achseEnde.x) - r, std::min(w.achseStart.y, w.achseEnde.y) - r,
                 std::max(w.achseStart.x, w.achseEnde.x) + r, std::max(w.achseStart.y, w.achseEnde.y) + r});
        }
        return aus;
    }

    const std::vector<ImportWand>& waende_;
    KastenRaster raster_;
    std::vector<std::uint32_t> treffer_;
};

// Which end of the wall the rule moves onto l: its nearer one (its start when both are as near),
// when l lies within half its thickness and 1 mm; 0 for none, 1 the start, 2 the end.
int zuZiehen(const ImportWand& w, CADPoint l) {
    // On an end already (bit for bit): the rule would move that end (or none) onto itself.
    const auto gleich = [](CADPoint a, CADPoint b) {
        return std::bit_cast<std::uint64_t>(a.x) == std::bit_cast<std::uint64_t>(b.x) &&
               std::bit_cast<std::uint64_t>(a.y) == std::bit_cast<std::uint64_t>(b.y);
    };
    if (gleich(l, w.achseStart) || gleich(l, w.achseEnde)) return 0;
    // Both ends farther off along an axis than the reach: their distances are too, without a root.
    const double reichweite = w.dicke / 2 + 1;
    const auto weit = [&](CADPoint p) {
        return std::max(std::abs(l.x - p.x), std::abs(l.y - p.y)) > reichweite * (1 + 1e-12);
    };
    if (reichweite >= 0 && std::isfinite(reichweite) && weit(w.achseStart) && weit(w.achseEnde)) return 0;
    const double dS = l.abstand(w.achseStart), dE = l.abstand(w.achseEnde), tol = w.dicke / 2 + 1;
    if (dS <= dE && dS <= tol) return 1;
    if (dE < dS && dE <= tol) return 2;
    return 0;
}

bool ziehe(ImportWand& w, CADPoint l) {
    const int e = zuZiehen(w, l);
    if (e == 1) w.achseStart = l;
    if (e == 2) w.achseEnde = l;
    return e != 0;
}

// The crossing of the two axis lines; none for parallel or degenerate axes.
std::optional<CADPoint> kreuzung(const ImportWand& a, const ImportWand& b) {
    const CADPoint di = minus(a.achseEnde, a.achseStart), dj = minus(b.achseEnde, b.achseStart);
    const double c = di.x * dj.y - di.y * dj.x;
    if (!(std::abs(c) > 1e-9)) return std::nullopt;
    const CADPoint s = minus(b.achseStart, a.achseStart);
    const double t = (s.x * dj.y - s.y * dj.x) / c;
    return plus(a.achseStart, mal(di, t));
}

// One pair: both walls pulled onto the crossing of their axis lines.
std::pair<bool, bool> verbindePaar(ImportWand& a, ImportWand& b) {
    const auto l = kreuzung(a, b);
    if (!l) return {false, false};
    const bool ai = ziehe(a, *l);
    const bool bj = ziehe(b, *l);
    return {ai, bj};
}

// Every pair from (i0, j0) on, in order.
void verbindeAlleAb(std::vector<ImportWand>& waende, std::size_t i0, std::size_t j0) {
    for (std::size_t i = i0; i < waende.size(); ++i)
        for (std::size_t j = i == i0 ? j0 : i + 1; j < waende.size(); ++j)
            verbindePaar(waende[i], waende[j]);
}

// Finds the pairs that can move an end. A pair moves one of wall i's ends only when the line of
// wall j passes within i's reach of that end, and one of j's only when one of its ends lies within
// its reach of i's line. Lines are kept in bundles of nearly one direction, each sorted by its offset
// across that direction, and every bundle keeps all wall ends sorted the same way; a bundle's spread
// of directions and rounding are covered by a margin, and the caller tests each pair exactly.
// Walls whose axis is exactly level (or exactly plumb) are filed apart: two of them never cross, so a
// row of such walls on one line does not make every one of them a candidate of every other.
class EckIndex {
public:
    explicit EckIndex(const std::vector<ImportWand>& waende)
        : w_(waende)
        , fach_(waende.size())
        , klasse_(waende.size(), 0)
        , stand_(waende.size()) {
        for (const auto& w : waende) {
            const double t = w.dicke / 2 + 1;
            if (std::isfinite(t)) weiteste_ = std::max(weiteste_, t);
            umfasse(w.achseStart);
            umfasse(w.achseEnde);
        }
        for (std::size_t k = 0; k < waende.size(); ++k) {
            stand_[k] = {waende[k].achseStart, waende[k].achseEnde};
            fach_[k] = fachVon(waende[k]);
            klasse_[k] = klasseVon(waende[k]);
        }
        for (std::size_t k = 0; k < waende.size() && ok_; ++k)
            if (fach_[k]) buendel(*fach_[k]);
        baueAchsen();
    }

    // False once the walls take too many directions: then a pairwise walk is cheaper.
    bool ok() const { return ok_; }

    // Searches reach this far beyond what the walls reach, so that wall i's candidates hold while its
    // ends stay within it of where they were asked about, and a wall stays filed while its ends stay
    // within it of where they were filed (an end pulled onto one corner again and again moves by
    // rounding only).
    static constexpr double schlupf = 1.0;

    std::optional<std::int64_t> fach(std::size_t i) const { return fach_[i]; }
    int klasse(std::size_t i) const { return klasse_[i]; }

    // The walls after `nach` that may act with wall i, ascending. With `bewegtI`, each pair is tried
    // on the current ends as it is met and only those that would move their other wall are listed;
    // *bewegtI tells whether one would move wall i itself, and then the list is of no use.
    void kandidaten(std::size_t i, std::size_t nach, std::vector<std::size_t>& aus, bool sortiert = true,
                    bool* bewegtI = nullptr) const {
        aus.clear();
        if (!fach_[i]) return; // no direction: no pair with it acts
        // A wall met several times (its line and its ends, or both ends of i) is taken once.
        if (++runde_ == 0) {
            std::fill(gesehen_.begin(), gesehen_.end(), 0);
            runde_ = 1;
        }
        const auto nimm = [&](std::size_t k) {
            if (bewegtI) {
                // Most pairs met along a long row leave both walls as they are; trying them here
                // spares listing them.
                if (*bewegtI) return;
                const auto l = kreuzung(w_[i], w_[k]);
                if (!l) return;
                if (zuZiehen(w_[i], *l) != 0) {
                    *bewegtI = true;
                    return;
                }
                if (zuZiehen(w_[k], *l) == 0) return;
            }
            if (gesehen_[k] == runde_) return;
            gesehen_[k] = runde_;
            aus.push_back(k);
        };
        // The slack twice: for wall i's drift since it was asked about, and the others' since filed.
        const double rand = spielraum() + 2 * schlupf;
        const ImportWand& w = w_[i];
        const double tol = w.dicke / 2 + 1;
        // Walls of wall i's own exact class are parallel to it: no pair with them acts.
        const int ohne = klasseVon(w);
        // Wall i exactly level (or plumb) and a wall of the other exact class met by its line: while
        // that wall's ends lie beyond its reach across wall i's line, the pair cannot move it, and
        // the crossing depends only on where its line lies, its run and the side of wall i's start
        // it begins on. Walls alike in these (a row of them along one line) are tried once.
        const int querAchse = ohne == 1 ? 1 : 0; // the axis across wall i
        struct Art {
            std::uint64_t lage = 0, lauf = 0;
            bool seite = false;
            bool operator==(const Art&) const = default;
        };
        std::optional<Art> zuletzt;
        const bool iEndlich = std::isfinite(w.achseStart.x + w.achseStart.y + w.achseEnde.x + w.achseEnde.y);
        const auto nimmLinie = [&](std::size_t k, int g) {
            if (!bewegtI || ohne == 0 || g == 0) return nimm(k);
            const ImportWand& v = w_[k];
            const auto q = [&](CADPoint p) { return querAchse ? p.y : p.x; };
            const auto a = [&](CADPoint p) { return querAchse ? p.x : p.y; };
            const double reichweite = v.dicke / 2 + 1;
            const auto fern = [&](CADPoint p) {
                return std::abs(q(w.achseStart) - q(p)) > reichweite * (1 + 1e-12);
            };
            // A finite sum: every coordinate is finite, so no product with a zero run is NaN.
            if (!iEndlich || a(v.achseStart) != a(v.achseEnde) || !(q(v.achseEnde) - q(v.achseStart) != 0) ||
                !(reichweite >= 0 && std::isfinite(reichweite)) ||
                !std::isfinite(v.achseStart.x + v.achseStart.y + v.achseEnde.x + v.achseEnde.y) ||
                !fern(v.achseStart) || !fern(v.achseEnde))
                return nimm(k);
            const Art art{std::bit_cast<std::uint64_t>(a(v.achseStart)),
                          std::bit_cast<std::uint64_t>(q(v.achseEnde) - q(v.achseStart)),
                          std::signbit(q(v.achseStart) - q(w.achseStart))};
            if (*bewegtI || art == zuletzt) return;
            zuletzt = art;
            const auto l = kreuzung(w, v);
            if (l && zuZiehen(w, *l) != 0) *bewegtI = true;
        };
        // Wall i exactly level (or plumb) while no wall has moved: the walls of the other exact class
        // are asked of the axis index, which passes over pairs that provably change nothing.
        const int quer = ohne == 1 || ohne == 2 ? 3 - ohne : 0;
        const bool ueberAchsen = bewegtI && achsenBereit_ && quer != 0;
        if (ueberAchsen) achsenKandidaten(i, nach, quer, tol + rand, weiteste_ + rand, nimm);
        const auto gefragt = [&](int g) { return (g == 0 || g != ohne) && !(ueberAchsen && g == quer); };
        if (tol >= 0) {
            for (const auto& eintrag : buendel_) {
                const Buendel& bu = eintrag.second;
                for (const CADPoint& e : {w.achseStart, w.achseEnde}) {
                    const double m = bu.nx * e.x + bu.ny * e.y;
                    for (int g = 0; g < klassen; ++g)
                        if (gefragt(g))
                            durch(bu.linien[g], bu.linienNeu[g], m - tol - rand, m + tol + rand,
                                  [&](double o, std::size_t k) {
                                      if (k > nach && bu.linie[k] == o && klasse_[k] == g) nimmLinie(k, g);
                                  });
                }
            }
        }
        const Buendel& b = buendel_.at(*fach_[i]);
        const double m = b.nx * w.achseStart.x + b.ny * w.achseStart.y;
        for (int g = 0; g < klassen; ++g)
            if (gefragt(g))
                durch(b.enden[g], b.endenNeu[g], m - weiteste_ - rand, m + weiteste_ + rand,
                      [&](double o, std::size_t e) {
                          if (e / 2 > nach && b.ende[e] == o && klasse_[e / 2] == g) nimm(e / 2);
                      });
        if (sortiert) std::sort(aus.begin(), aus.end());
    }

    // After wall k moved.
    bool folge(std::size_t k) {
        // The axis index holds the ends as read.
        achsenBereit_ = false;
        umfasse(w_[k].achseStart);
        umfasse(w_[k].achseEnde);
        const auto f = fachVon(w_[k]);
        const int c = klasseVon(w_[k]);
        if (f == fach_[k] && c == klasse_[k] && stand_[k][0].abstand(w_[k].achseStart) <= schlupf &&
            stand_[k][1].abstand(w_[k].achseEnde) <= schlupf)
            return true;
        if (f && !buendel(*f)) return false;
        // Filed anew: the entries filed before no longer match and are passed over.
        if (fach_[k]) buendel_.at(*fach_[k]).linie[k] = NAN;
        stand_[k] = {w_[k].achseStart, w_[k].achseEnde};
        fach_[k] = f;
        klasse_[k] = c;
        for (auto& eintrag : buendel_) {
            // Lambdas below use the bundle; a structured binding cannot be captured (C++20).
            const auto& g = eintrag.first;
            auto& b = eintrag.second;
            for (std::size_t e = 0; e < 2; ++e) {
                const double o = f ? b.nx * stand_[k][e].x + b.ny * stand_[k][e].y : NAN;
                b.ende[2 * k + e] = o;
                if (f) b.endenNeu[c].insert({o, 2 * k + e});
            }
            if (f && g == *f) {
                b.linie[k] = b.nx * stand_[k][0].x + b.ny * stand_[k][0].y;
                b.linienNeu[c].insert({b.linie[k], k});
            }
            for (int h = 0; h < klassen; ++h) {
                verdichte(b.linien[h], b.linienNeu[h], [&](const Eintrag& e) {
                    return b.linie[e.second] == e.first && klasse_[e.second] == h;
                });
                verdichte(b.enden[h], b.endenNeu[h], [&](const Eintrag& e) {
                    return b.ende[e.second] == e.first && klasse_[e.second / 2] == h;
                });
            }
        }
        return true;
    }

private:
    using Eintrag = std::pair<double, std::size_t>;
    // Sorted lists made once, with what is filed later beside them; an entry counts while it matches
    // the offset its wall is filed at now.
    // 0: any direction; 1: exactly level (no rise); 2: exactly plumb (no run).
    static constexpr int klassen = 3;
    static int klasseVon(const ImportWand& w) {
        const double dx = w.achseEnde.x - w.achseStart.x, dy = w.achseEnde.y - w.achseStart.y;
        if (dy == 0 && dx != 0) return 1;
        if (dx == 0 && dy != 0) return 2;
        return 0;
    }
    // Exactly level and exactly plumb walls in whole millimetres, none of them moved: a level wall
    // (start s, run d) and a plumb one at x cross at their lines' exact meeting point whenever d divides
    // x - s.x, for then every step of kreuzung() is exact (products stay below 2^53). Such a pair moves
    // a wall only when the crossing lies within its reach of one of its ends and is not that end. The
    // walls of one class are kept by where their line lies and by where their ends lie along the
    // other axis, each group sorted, so that a row of walls along one line is not walked in full.
    struct AchsPunkt {
        double wert; // along the line (by line) or the line's position (by end)
        std::uint32_t wand;
        bool operator<(const AchsPunkt& o) const {
            return wert < o.wert || (wert == o.wert && wand < o.wand);
        }
    };
    // A run of points sharing one key, sorted by their value.
    struct AchsGruppe {
        double schluessel = 0;
        std::size_t von = 0, bis = 0;
        bool exakt = true;
        double ggt = 0; // of the values' distances to the first one
    };
    struct AchsListe {
        std::vector<AchsPunkt> punkte;
        std::vector<AchsGruppe> gruppen; // by key
    };
    struct Achsen {
        AchsListe nachLinie; // key: the line's position; values: the ends along it
        AchsListe nachEnde;  // key: an end along the line; values: the line's position
    };
    static constexpr double ganzGrenze = 33554432.0; // 2^25
    static bool ganz(double v) {
        return std::abs(v) <= ganzGrenze && v == std::floor(v) && !(v == 0 && std::signbit(v));
    }
    static bool exakteWand(const ImportWand& w) {
        return ganz(w.achseStart.x) && ganz(w.achseStart.y) && ganz(w.achseEnde.x) && ganz(w.achseEnde.y) &&
               std::isfinite(w.dicke) && w.dicke >= 0;
    }
    // The coordinate that stays on the line of a wall of class c, and the one along it.
    static double linieVon(int c, CADPoint p) { return c == 1 ? p.y : p.x; }
    static double laengsVon(int c, CADPoint p) { return c == 1 ? p.x : p.y; }
    static double ggt(double a, double b) {
        while (b != 0)
            a = std::exchange(b, std::fmod(a, b));
        return a;
    }

    // Only a class whose walls the other exact class has to ask about.
    void baueAchsen() {
        std::array<std::vector<std::size_t>, klassen> je;
        for (std::size_t k = 0; k < w_.size(); ++k) {
            if (klasse_[k] == 0) continue;
            const ImportWand& w = w_[k];
            if (!std::isfinite(w.achseStart.x + w.achseStart.y + w.achseEnde.x + w.achseEnde.y)) return;
            je[klasse_[k]].push_back(k);
        }
        if (w_.size() > std::numeric_limits<std::uint32_t>::max()) return;
        for (int c = 1; c < klassen; ++c) {
            if (je[3 - c].empty()) continue;
            struct Roh {
                double schluessel, wert;
                std::uint32_t wand;
                bool operator<(const Roh& o) const {
                    return schluessel < o.schluessel ||
                           (schluessel == o.schluessel && AchsPunkt{wert, wand} < AchsPunkt{o.wert, o.wand});
                }
            };
            std::vector<Roh> linien, enden;
            linien.reserve(2 * je[c].size());
            enden.reserve(2 * je[c].size());
            for (const std::size_t k : je[c]) {
                const ImportWand& w = w_[k];
                const double linie = linieVon(c, w.achseStart);
                for (const CADPoint& e : {w.achseStart, w.achseEnde}) {
                    linien.push_back({linie, laengsVon(c, e), static_cast<std::uint32_t>(k)});
                    enden.push_back({laengsVon(c, e), linie, static_cast<std::uint32_t>(k)});
                }
            }
            const auto ordne = [&](std::vector<Roh>& roh, AchsListe& liste) {
                std::sort(roh.begin(), roh.end());
                liste.punkte.reserve(roh.size());
                for (std::size_t n = 0; n < roh.size(); ++n) {
                    const bool exakt = exakteWand(w_[roh[n].wand]);
                    if (liste.gruppen.empty() || liste.gruppen.back().schluessel != roh[n].schluessel)
                        liste.gruppen.push_back({roh[n].schluessel, n, n, true, 0});
                    auto& g = liste.gruppen.back();
                    g.bis = n + 1;
                    g.exakt = g.exakt && exakt;
                    if (g.exakt) g.ggt = ggt(g.ggt, roh[n].wert - roh[g.von].wert);
                    liste.punkte.push_back({roh[n].wert, roh[n].wand});
                }
            };
            ordne(linien, achsen_[c].nachLinie);
            ordne(enden, achsen_[c].nachEnde);
        }
        achsenBereit_ = true;
    }

    // The walls of class c (the other exact class than wall i's) that may act with wall i, given to
    // nimm; `linienRand` and `endenRand` are the generic walks' margins across and along wall i.
    template <typename Nimm>
    void achsenKandidaten(std::size_t i, std::size_t nach, int c, double linienRand, double endenRand,
                          const Nimm& nimm) const {
        const Achsen& a = achsen_[c];
        if (a.nachLinie.punkte.empty()) return;
        const ImportWand& w = w_[i];
        const double reichweite = w.dicke / 2 + 1;
        const bool iExakt = exakteWand(w) && reichweite >= 0 && std::isfinite(reichweite);
        // Wall i's line, as a position along the lines of class c; its ends, as their line positions.
        const double lage = laengsVon(c, w.achseStart);
        const double s = linieVon(c, w.achseStart), e = linieVon(c, w.achseEnde);
        const auto gruppen = [](const AchsListe& l, double von, double bis) {
            const auto lt = [](const AchsGruppe& g, double v) { return g.schluessel < v; };
            auto it = std::lower_bound(l.gruppen.begin(), l.gruppen.end(), von, lt);
            auto ende = it;
            while (ende != l.gruppen.end() && ende->schluessel <= bis)
                ++ende;
            return std::pair{it, ende};
        };
        const auto zwischen = [&](const AchsListe& l, const AchsGruppe& g, double von, double bis) {
            const auto anfang = l.punkte.begin() + static_cast<std::ptrdiff_t>(g.von);
            const auto schluss = l.punkte.begin() + static_cast<std::ptrdiff_t>(g.bis);
            for (auto it = std::lower_bound(anfang, schluss, AchsPunkt{von, 0});
                 it != schluss && it->wert <= bis; ++it)
                if (it->wand > nach) nimm(it->wand);
        };
        const auto alle = [&](const AchsListe& l, const AchsGruppe& g) {
            for (std::size_t n = g.von; n < g.bis; ++n)
                if (l.punkte[n].wand > nach) nimm(l.punkte[n].wand);
        };
        // Lines through wall i's reach of its ends. On a line through an end itself the crossing is that
        // end: only walls with an end within reach of wall i's line can move.
        for (const double ende : {s, e}) {
            const auto [von, bis] = gruppen(a.nachLinie, ende - linienRand, ende + linienRand);
            for (auto g = von; g != bis; ++g) {
                if (iExakt && g->exakt && g->schluessel == ende)
                    zwischen(a.nachLinie, *g, lage - endenRand, lage + endenRand);
                else
                    alle(a.nachLinie, *g);
            }
        }
        // Ends near wall i's line. On the line itself the crossing is the end (when wall i's run divides
        // every distance): only walls on lines within reach of wall i's ends can move either.
        const double lauf = e - s;
        const auto [von, bis] = gruppen(a.nachEnde, lage - endenRand, lage + endenRand);
        for (auto g = von; g != bis; ++g) {
            const bool teilt = iExakt && g->exakt && g->schluessel == lage && std::fmod(g->ggt, lauf) == 0 &&
                               std::fmod(a.nachEnde.punkte[g->von].wert - s, lauf) == 0;
            if (!teilt) {
                alle(a.nachEnde, *g);
                continue;
            }
            zwischen(a.nachEnde, *g, s - linienRand, s + linienRand);
            zwischen(a.nachEnde, *g, e - linienRand, e + linienRand);
        }
    }

    // Per class of the wall filed.
    struct Buendel {
        double nx = 0, ny = 0;
        // offset of the start, wall; offset, 2 × wall + (0 start, 1 end)
        std::array<std::vector<Eintrag>, klassen> linien, enden;
        std::array<std::set<Eintrag>, klassen> linienNeu, endenNeu;
        std::vector<double> linie; // per wall: its filed line offset here, NaN when not in this bundle
        std::vector<double> ende;  // per end: its filed offset, NaN for walls without a direction
    };
    static constexpr double breite = 1e-9; // of a bundle's directions, in radians
    static constexpr std::size_t hoechstens = 8;

    // Once many entries were filed later, the list is made again of the entries that still count,
    // so walks stay on sorted memory and every filing costs a logarithm, amortised.
    template <typename Zaehlt>
    static void verdichte(std::vector<Eintrag>& v, std::set<Eintrag>& neu, const Zaehlt& zaehlt) {
        if (neu.size() <= std::max<std::size_t>(1024, v.size() / 8)) return;
        std::vector<Eintrag> alle;
        alle.reserve(v.size() + neu.size());
        auto a = v.begin();
        auto b = neu.begin();
        while (a != v.end() || b != neu.end()) {
            const bool ausA = b == neu.end() || (a != v.end() && *a < *b);
            const Eintrag e = ausA ? *a++ : *b++;
            if (zaehlt(e) && (alle.empty() || alle.back() != e)) alle.push_back(e);
        }
        v = std::move(alle);
        neu.clear();
    }
    template <typename F>
    static void durch(const std::vector<Eintrag>& v, const std::set<Eintrag>& neu, double von, double bis,
                      F f) {
        for (auto it = std::lower_bound(v.begin(), v.end(), Eintrag{von, 0});
             it != v.end() && it->first <= bis; ++it)
            f(it->first, it->second);
        for (auto it = neu.lower_bound({von, 0}); it != neu.end() && it->first <= bis; ++it)
            f(it->first, it->second);
    }
    static std::optional<std::int64_t> fachVon(const ImportWand& w) {
        const double dx = w.achseEnde.x - w.achseStart.x, dy = w.achseEnde.y - w.achseStart.y;
        if (!(dx != 0 || dy != 0)) return std::nullopt;
        double a = std::atan2(dy, dx);
        if (a < 0) a += std::numbers::pi;
        if (a >= std::numbers::pi) a -= std::numbers::pi;
        return static_cast<std::int64_t>(std::floor(a / breite));
    }
    double spielraum() const {
        const double d = std::hypot(x1_ - x0_, y1_ - y0_);
        const double m = std::max({std::abs(x0_), std::abs(x1_), std::abs(y0_), std::abs(y1_)});
        return 2 * breite * d + 1e-7 * (1 + m + d);
    }
    void umfasse(CADPoint p) {
        x0_ = std::min(x0_, p.x);
        y0_ = std::min(y0_, p.y);
        x1_ = std::max(x1_, p.x);
        y1_ = std::max(y1_, p.y);
    }
    // The bundle, made from what is filed now when it is new; null when there would be too many.
    Buendel* buendel(std::int64_t f) {
        if (auto it = buendel_.find(f); it != buendel_.end()) return &it->second;
        if (buendel_.size() >= hoechstens) {
            ok_ = false;
            return nullptr;
        }
        Buendel b;
        const double a = (static_cast<double>(f) + 0.5) * breite;
        b.nx = -std::sin(a);
        b.ny = std::cos(a);
        const std::size_t n = stand_.size();
        b.linie.assign(n, NAN);
        b.ende.assign(2 * n, NAN);
        for (std::size_t k = 0; k < n; ++k) {
            if (!fach_[k]) continue;
            for (std::size_t e = 0; e < 2; ++e) {
                b.ende[2 * k + e] = b.nx * stand_[k][e].x + b.ny * stand_[k][e].y;
                b.enden[klasse_[k]].push_back({b.ende[2 * k + e], 2 * k + e});
            }
            if (*fach_[k] == f) {
                b.linie[k] = b.nx * stand_[k][0].x + b.ny * stand_[k][0].y;
                b.linien[klasse_[k]].push_back({b.linie[k], k});
            }
        }
        for (int h = 0; h < klassen; ++h) {
            std::sort(b.linien[h].begin(), b.linien[h].end());
            std::sort(b.enden[h].begin(), b.enden[h].end());
        }
        return &buendel_.emplace(f, std::move(b)).first->second;
    }

    const std::vector<ImportWand>& w_;
    std::vector<std::optional<std::int64_t>> fach_; // each wall's bundle as filed
    std::vector<int> klasse_;                       // and its class
    std::vector<std::array<CADPoint, 2>> stand_;    // its ends as filed
    std::map<std::int64_t, Buendel> buendel_;
    double weiteste_ = 0; // the largest reach of any wall
    double x0_ = INFINITY, y0_ = INFINITY, x1_ = -INFINITY, y1_ = -INFINITY;
    bool ok_ = true;
    std::array<Achsen, klassen> achsen_; // by class; 0 stays empty
    bool achsenBereit_ = false;          // no wall has moved since the axis index was made
    mutable std::vector<std::uint32_t> gesehen_ = std::vector<std::uint32_t>(w_.size(), 0);
    mutable std::uint32_t runde_ = 0;
};

// Every pair (i, j > i) in order on the current ends, as the pairwise walk does, but asking only the
// pairs that can act.
void verbindeEcken(std::vector<ImportWand>& waende) {
    EckIndex index(waende);
    if (!index.ok()) {
        verbindeAlleAb(waende, 0, 1);
        return;
    }
    std::vector<std::size_t> kandidaten, bewegt;
    for (std::size_t i = 0; i < waende.size(); ++i) {
        // While wall i stays put its pairs touch only their other walls, each a different one, so
        // their order does not matter, and the pairs that change nothing need not be listed: only
        // when one of them moves wall i are they all walked in order.
        bool bewegtI = false;
        index.kandidaten(i, i, kandidaten, false, &bewegtI);
        if (!bewegtI) {
            bewegt.clear();
            for (const auto j : kandidaten) {
                const auto l = kreuzung(waende[i], waende[j]);
                if (l && ziehe(waende[j], *l)) bewegt.push_back(j);
            }
            for (const auto j : bewegt)
                if (!index.folge(j)) {
                    verbindeAlleAb(waende, i + 1, i + 2);
                    return;
                }
            continue;
        }
        index.kandidaten(i, i, kandidaten);
        auto gefragt = std::pair{waende[i].achseStart, waende[i].achseEnde};
        auto fach = index.fach(i);
        auto klasse = index.klasse(i);
        for (std::size_t k = 0; k < kandidaten.size();) {
            const std::size_t j = kandidaten[k++];
            const auto [ai, bj] = verbindePaar(waende[i], waende[j]);
            if ((bj && !index.folge(j)) || (ai && !index.folge(i))) {
                verbindeAlleAb(waende, i, j + 1);
                return;
            }
            // Wall i moved beyond the searches' slack, or out of its exact class (whose walls the
            // search passed over): what it may still meet is asked again.
            if (ai && (index.fach(i) != fach || index.klasse(i) != klasse ||
                       gefragt.first.abstand(waende[i].achseStart) > EckIndex::schlupf ||
                       gefragt.second.abstand(waende[i].achseEnde) > EckIndex::schlupf)) {
                index.kandidaten(i, j, kandidaten);
                gefragt = {waende[i].achseStart, waende[i].achseEnde};
                fach = index.fach(i);
                klasse = index.klasse(i);
                k = 0;
            }
        }
    }
}

Wand alsWand(const ImportWand& w, const UUID& geschoss, const UUID& ebene) {
    Wand wand(UUID::generate(), geschoss, ebene, w.achseStart, w.achseEnde, w.dicke, 2800,
              WandAusrichtung::mittig, "", "vollwand");
    return wand;
}

std::vector<CADPoint> quadrat(CADPoint c) {
    return {plus(c, {-250, -250}), plus(c, {250, -250}), plus(c, {250, 250}), plus(c, {-250, 250})};
}

JSONValue parse(std::string_view text) {
    return JSONValue::parse(text);
}

} // namespace

CADVindrelErgebnis importieren(const std::vector<std::uint8_t>& daten) {
    // 1. Envelope.
    const JSONValue wurzel =
        parse(std::string_view(reinterpret_cast<const char*>(daten.data()), daten.size()));
    const JSONObject* oben = wurzel.asObject();
    if (!oben) throw Fehler(Fehler::Kind::keinVindrelLight, 0, 0);
    const auto* format = textWert(*oben, "format");
    if (!format || *format != "vindrel-light") throw Fehler(Fehler::Kind::keinVindrelLight, 0, 0);
    if (zahl(*oben, "formatVersion") != 1.0) throw Fehler(Fehler::Kind::keinVindrelLight, 0, 0);
    const JSONObject* drawing = objekt(*oben, "drawing");
    if (!drawing) throw Fehler(Fehler::Kind::keinVindrelLight, 0, 0);
    const auto* titel = textWert(*drawing, "title");
    if (!titel) throw Fehler(Fehler::Kind::keinVindrelLight, 0, 0);
    const JSONValue* versionenWert = oben->get("versions");
    const auto* versionen = versionenWert ? versionenWert->asArray() : nullptr;
    if (!versionen) throw Fehler(Fehler::Kind::keinVindrelLight, 0, 0);
    for (const auto& v : *versionen)
        if (!v.asObject()) throw Fehler(Fehler::Kind::keinVindrelLight, 0, 0);

    // 2. The newest version with a snapshot.
    std::vector<std::pair<std::string, const kelvo::json::JSONText*>> mitSnapshot;
    for (const auto& v : *versionen) {
        const auto& o = *v.asObject();
        if (const auto* s = textWert(o, "snapshot")) {
            const auto* am = textWert(o, "createdAt");
            mitSnapshot.emplace_back(am ? *am : std::string(), s);
        }
    }
    if (mitSnapshot.empty()) throw Fehler(Fehler::Kind::keinSnapshot, 0, 0);
    std::stable_sort(mitSnapshot.begin(), mitSnapshot.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const JSONValue snapshot = parse(*mitSnapshot.back().second);
    const JSONObject* snap = snapshot.asObject();
    if (!snap) throw Fehler(Fehler::Kind::keinSnapshot, 0, 0);

    // 3. Records in ascending key order.
    const JSONObject* store = snap;
    if (const JSONObject* doc = objekt(*snap, "document"))
        if (const JSONObject* s = objekt(*doc, "store")) store = s;
    auto paare = store->pairs();
    // The object usually lists its members in this order already; a sort would still compare
    // n log n times.
    const auto vorKey = [](const auto& a, const auto& b) { return a.first < b.first; };
    if (!std::is_sorted(paare.begin(), paare.end(), vorKey))
        std::stable_sort(paare.begin(), paare.end(), vorKey);
    int records = 0;
    std::vector<const JSONObject*> shapes;
    for (const auto& [_, wert] : paare) {
        const JSONObject* o = wert->asObject();
        if (!o) continue;
        ++records;
        if (const auto* t = textWert(*o, "typeName"); t && *t == "shape") shapes.push_back(o);
    }

    // 4. New document.
    CADVindrelErgebnis e{CADDocument::neu(*titel), 0, 0, 0, 0, 0};
    CADDocument& d = e.dokument;
    const UUID geschoss = d.geschosse[0].id;
    std::map<std::string, UUID> ebeneIds;
    for (const auto& eb : d.ebenen)
        ebeneIds.emplace(eb.name, eb.id);

    std::vector<ImportWand> waende;
    std::vector<PendingOeffnung> oeffnungen;
    std::vector<RaumLabel> labels;
    std::vector<Platzhalter> platzhalter;
    std::optional<WirtSuche> wirte;

    // 5. Walls first, so every opening finds all of them.
    for (int durchgang = 0; durchgang < 2; ++durchgang) {
        for (const JSONObject* r : shapes) {
            const auto* typ = textWert(*r, "type");
            if (!typ || (*typ == "wand") != (durchgang == 0)) continue;
            static const JSONObject leer;
            const JSONObject* props = objekt(*r, "props");
            if (!props) props = &leer;
            const auto* ebenenName = textWert(*props, "layer");
            const UUID ebene = ebeneId(ebenenName ? ebenenName->str() : "grundriss", d, ebeneIds);
            // A placeholder reads only its origin, so neither its size nor its turn can leave it out.
            const bool mitRechteck =
                *typ == "wand" || *typ == "tuer" || *typ == "fenster" || *typ == "raumlabel";
            if (unbrauchbar(*r, "x") || unbrauchbar(*r, "y") ||
                (mitRechteck && (unbrauchbar(*r, "rotation", false) || unbrauchbar(*props, "w") ||
                                 unbrauchbar(*props, "h")))) {
                ++e.verworfen;
                continue;
            }
            const double rot = zahl(*r, "rotation").value_or(0);
            const CADPoint o{mm(*r, "x").value_or(0), -mm(*r, "y").value_or(0)};
            const CADPoint u{std::cos(rot), std::sin(rot)}, v{std::sin(rot), -std::cos(rot)};
            const auto w = mm(*props, "w"), h = mm(*props, "h");

            // 6. By kind.
            if (*typ == "wand") {
                if (!w || !h || !(*w > 0) || !(*h > 0)) continue;
                const double W = *w, H = *h;
                ImportWand iw;
                if (H > W) {
                    iw.achseStart = plus(o, mal(u, W / 2));
                    iw.achseEnde = plus(iw.achseStart, mal(v, H));
                    iw.dicke = W;
                } else {
                    iw.achseStart = plus(o, mal(v, H / 2));
                    iw.achseEnde = plus(iw.achseStart, mal(u, W));
                    iw.dicke = H;
                }
                // Sums of huge but finite numbers can still overflow.
                if (!endlich(iw.achseStart) || !endlich(iw.achseEnde)) {
                    ++e.verworfen;
                    continue;
                }
                waende.push_back(iw);
                ++e.waende;
            } else if (*typ == "tuer" || *typ == "fenster") {
                if (!w || !(*w > 0)) continue;
                const double W = *w, H = h ? *h : 0;
                const CADPoint c = plus(plus(o, mal(u, W / 2)), mal(v, H / 2));
                if (!endlich(c)) {
                    ++e.verworfen;
                    continue;
                }
                // The walls are all read by now (the first pass).
                if (!wirte) wirte.emplace(waende);
                const auto wirt = wirte->wirt(c, std::max(W, H) / 2);
                if (!wirt) {
                    platzhalter.push_back({quadrat(c), c, ebene, *typ});
                    ++e.unbekannte;
                    continue;
                }
                const auto& host = waende[*wirt];
                const CADPoint ab = minus(host.achseEnde, host.achseStart);
                const bool tuer = *typ == "tuer";
                Oeffnung oe(UUID::generate(), std::nullopt, ebene,
                            punkt(minus(c, host.achseStart), ab) / std::max(1e-9, std::hypot(ab.x, ab.y)), W,
                            tuer ? 2000 : 1200, tuer ? 0 : 900,
                            tuer ? OeffnungsArt::tuer : OeffnungsArt::fenster, AnschlagSeite::links, false,
                            std::nullopt, std::nullopt);
                const JSONValue* links = props->get("openLeft");
                oe.anschlag =
                    links && links->boolValue() == true ? AnschlagSeite::links : AnschlagSeite::rechts;
                oe.oeffnetNachInnen = true;
                oeffnungen.push_back({*wirt, oe});
                ++e.oeffnungen;
            } else if (*typ == "raumlabel") {
                if (!w || !h || !(*w > 0) || !(*h > 0)) continue;
                const double W = *w, H = *h;
                const auto* name = textWert(*props, "text");
                const std::vector<CADPoint> umriss{o, plus(o, mal(u, W)), plus(plus(o, mal(u, W)), mal(v, H)),
                                                   plus(o, mal(v, H))};
                const CADPoint mitte = plus(plus(o, mal(u, W / 2)), mal(v, H / 2));
                if (!endlich(mitte) || !std::all_of(umriss.begin(), umriss.end(), endlich)) {
                    ++e.verworfen;
                    continue;
                }
                labels.push_back({mitte, name ? name->str() : "Raum", umriss, ebene});
                ++e.raeume;
            } else {
                platzhalter.push_back({quadrat(o), o, ebene, *typ});
                ++e.unbekannte;
            }
        }
    }

    // 7. Walls keep their drawn ends.
    const UUID grundriss = ebeneId("grundriss", d, ebeneIds);
    for (const auto& w : waende)
        CADDokumentOperationen::uebernimmGelesen(d, alsWand(w, geschoss, grundriss));
    const auto& neueWaende = *CADElementArt<CADAuswahl::Art::wand>::liste(d);

    // 8. Openings.
    for (auto& p : oeffnungen) {
        p.oeffnung.wandId = neueWaende[p.wirtIndex].id;
        CADDokumentOperationen::uebernimmGelesen(d, p.oeffnung);
    }

    // 9. A copy with joined corners, only to find the rings around room labels.
    auto verbunden = waende;
    verbindeEcken(verbunden);
    CADDocument kopie = CADDocument::neu(*titel);
    std::unordered_map<UUID, UUID> zuErgebnis;
    zuErgebnis.reserve(verbunden.size());
    for (std::size_t i = 0; i < verbunden.size(); ++i) {
        const Wand w = alsWand(verbunden[i], geschoss, kopie.ebenen[0].id);
        zuErgebnis.emplace(w.id, neueWaende[i].id);
        CADDokumentOperationen::uebernimmGelesen(kopie, w);
    }

    // 10. Rooms: the first unused ring around the label, else the label's own rectangle.
    std::set<std::set<UUID>> benutzt;
    const auto zyklen = labels.empty() ? std::vector<WandZyklus::Zyklus>{} : WandZyklus::zyklen(kopie);
    // Each ring's polygon once, and its box: a label outside the box is outside the ring, so only the
    // rings whose boxes hold it are walked, in their order.
    std::vector<std::vector<CADPoint>> polygone;
    std::vector<Rahmen> ringKaesten;
    polygone.reserve(zyklen.size());
    for (const auto& z : zyklen) {
        polygone.push_back(WandZyklus::polygon(z));
        const auto& poly = polygone.back();
        Rahmen r{INFINITY, INFINITY, -INFINITY, -INFINITY};
        for (const auto& p : poly)
            r = {std::min(r.x0, p.x), std::min(r.y0, p.y), std::max(r.x1, p.x), std::max(r.y1, p.y)};
        const double m =
            1e-6 * (1 + std::max({std::abs(r.x0), std::abs(r.y0), std::abs(r.x1), std::abs(r.y1)}));
        ringKaesten.push_back(poly.size() < 3 ? Rahmen{INFINITY, INFINITY, -INFINITY, -INFINITY}
                                              : Rahmen{r.x0 - m, r.y0 - m, r.x1 + m, r.y1 + m});
    }
    const KastenRaster ringe(std::move(ringKaesten));
    std::vector<std::uint32_t> ringTreffer;
    for (const auto& l : labels) {
        Raum raum(UUID::generate(), geschoss, l.ebene, l.fallbackUmriss, l.name, {}, 2500, {}, std::nullopt,
                  std::nullopt, std::nullopt, FlaechenErmittlung::licht, {}, {}, {}, 0, std::nullopt,
                  std::nullopt);
        const Rahmen bei = um(l.mitte, 0);
        if (ringe.sucht(bei)) {
            ringe.suche(bei, ringTreffer);
        } else {
            ringTreffer.resize(zyklen.size());
            for (std::size_t k = 0; k < zyklen.size(); ++k)
                ringTreffer[k] = static_cast<std::uint32_t>(k);
        }
        for (const auto zi : ringTreffer) {
            const auto& z = zyklen[zi];
            std::set<UUID> ids;
            for (const auto& k : z)
                ids.insert(k.wand.id);
            if (benutzt.count(ids)) continue;
            const auto& poly = polygone[zi];
            if (poly.size() < 3 || !CADGeometrie::punktInPolygon(l.mitte, poly)) continue;
            const auto licht = WandZyklus::lichtesMass(z);
            if (licht.polygon.size() >= 3) {
                benutzt.insert(ids);
                raum.umriss = licht.polygon;
                raum.massHinweis = licht.hinweis;
                std::set<UUID> quellen;
                for (const auto& k : z) {
                    const auto it = zuErgebnis.find(k.wand.id);
                    quellen.insert(it != zuErgebnis.end() ? it->second : k.wand.id);
                }
                raum.quellWandIds.assign(quellen.begin(), quellen.end());
            }
            break;
        }
        CADDokumentOperationen::uebernimmGelesen(d, std::move(raum));
    }

    // 11. Placeholders: a closed square and a label naming the kind.
    for (const auto& p : platzhalter) {
        CADPolylinie linie(UUID::generate(), p.ebene, p.punkte, 0, true);
        CADDokumentOperationen::uebernimmGelesen(d, std::move(linie));
        CADBeschriftung b(UUID::generate(), p.ebene, {p.position.x, p.position.y + 370}, 0,
                          "Import: " + p.typ, 200);
        d.beschriftungen.push_back(std::move(b));
    }

    if (e.waende + e.oeffnungen + e.raeume + e.unbekannte == 0)
        throw Fehler(Fehler::Kind::keineBauteileErkannt, records, static_cast<int>(shapes.size()));
    return e;
}

} // namespace CADVindrelImport

} // namespace kelvo::cad

// The chunked copy-on-write list against a plain vector: same contents after any sequence of edits,
// copies untouched by later edits, and an edit copying only what it touches.
#include "KelvoCAD/model/CADListe.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>
#include <ranges>
#include <string>

using kelvo::cad::CADListe;

namespace {

constexpr std::size_t N = CADListe<int>::stueckGroesse;
static_assert(std::ranges::random_access_range<const CADListe<int>>);

void erwarteGleich(const CADListe<int>& l, const std::vector<int>& v) {
    ASSERT_EQ(l.size(), v.size());
    EXPECT_EQ(l.empty(), v.empty());
    EXPECT_EQ(std::vector<int>(l.begin(), l.end()), v);
    for (std::size_t i = 0; i < v.size(); ++i)
        ASSERT_EQ(l[i], v[i]) << i;
    EXPECT_EQ(l.end() - l.begin(), static_cast<std::ptrdiff_t>(v.size()));
    if (!v.empty()) {
        EXPECT_EQ(l.front(), v.front());
        EXPECT_EQ(l.back(), v.back());
        EXPECT_EQ(*(l.end() - 1), v.back());
        EXPECT_EQ(l.begin()[static_cast<std::ptrdiff_t>(v.size() / 2)], v[v.size() / 2]);
    }
    EXPECT_EQ(l, CADListe<int>(v));
}

std::vector<int> folge(std::size_t n) {
    std::vector<int> v(n);
    for (std::size_t i = 0; i < n; ++i)
        v[i] = static_cast<int>(i);
    return v;
}

} // namespace

TEST(CADListe, GroessenUmStueckgrenzen) {
    for (const std::size_t n : {std::size_t{0}, std::size_t{1}, N - 1, N, N + 1, 3 * N + 7}) {
        SCOPED_TRACE(n);
        erwarteGleich(CADListe<int>(folge(n)), folge(n));
        CADListe<int> angehaengt;
        for (int x : folge(n))
            angehaengt.push_back(x);
        erwarteGleich(angehaengt, folge(n));
    }
}

// Chunks filled apart (by a decoder's threads) make the same list; empty ones are left out, and the
// list takes edits, copies and appends like any other.
TEST(CADListe, AusStueckenWieAusVektor) {
    const auto stuecke = [](std::vector<std::size_t> groessen) {
        std::vector<std::vector<int>> s;
        int x = 0;
        for (const auto g : groessen) {
            s.emplace_back();
            for (std::size_t i = 0; i < g; ++i)
                s.back().push_back(x++);
        }
        return s;
    };
    erwarteGleich(CADListe<int>::ausStuecken({}), {});
    erwarteGleich(CADListe<int>::ausStuecken(stuecke({0, 0})), {});
    erwarteGleich(CADListe<int>::ausStuecken(stuecke({7})), folge(7));
    erwarteGleich(CADListe<int>::ausStuecken(stuecke({N, 0, N, 5})), folge(2 * N + 5));

    auto l = CADListe<int>::ausStuecken(stuecke({N, N, N, 5}));
    const auto kopie = l;
    l.bearbeiten(N + 3) = -1;
    l.push_back(3 * N + 5);
    auto v = folge(3 * N + 6);
    v[N + 3] = -1;
    erwarteGleich(l, v);
    erwarteGleich(kopie, folge(3 * N + 5));
    EXPECT_EQ(l.gemeinsameStuecke(kopie), 2u);
}

// A fixed random sequence of every kind of edit, mirrored on a vector; snapshots taken on the way
// must keep their contents whatever happens to the list afterwards. The long list spans several
// blocks of chunk pointers, which snapshots share as well.
TEST(CADListe, ZufaelligeBearbeitungenWieVektor) {
    for (const auto& [anfang, untergrenze] : {std::pair{5 * N, N}, std::pair{70 * N, 40 * N}}) {
        SCOPED_TRACE(anfang);
        std::mt19937 rng(7);
        CADListe<int> liste(folge(anfang));
        std::vector<int> spiegel = folge(anfang);
        std::vector<std::pair<CADListe<int>, std::vector<int>>> schnappschuesse;
        for (int schritt = 0; schritt < 3000; ++schritt) {
            const int wert = static_cast<int>(rng() % 100000);
            switch (rng() % 7) {
            case 0:
            case 1:
                if (!spiegel.empty()) {
                    const auto i = rng() % spiegel.size();
                    liste.bearbeiten(i) = wert;
                    spiegel[i] = wert;
                }
                break;
            case 2:
                liste.push_back(wert);
                spiegel.push_back(wert);
                break;
            case 3: {
                const int teiler = 2 + static_cast<int>(rng() % 40);
                const auto weg = [&](int x) { return x % teiler == 0; };
                EXPECT_EQ(liste.entferneWenn(weg), static_cast<std::size_t>(std::erase_if(spiegel, weg)));
                break;
            }
            case 4:
                // The whole-vector edit, then back to single edits.
                if (rng() % 8 == 0) {
                    auto& v = liste.bearbeiten();
                    v.insert(v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), wert);
                    spiegel.insert(spiegel.begin() + static_cast<std::ptrdiff_t>(spiegel.size() / 2), wert);
                }
                break;
            case 5:
                liste.bearbeiteWenn([&](int x) { return x % 97 == wert % 97; }, [](int& x) { ++x; });
                for (int& x : spiegel)
                    if (x % 97 == wert % 97) ++x;
                break;
            case 6:
                if (rng() % 10 == 0) schnappschuesse.emplace_back(liste, spiegel);
                break;
            }
            while (spiegel.size() < untergrenze) {
                for (int x : folge(2 * N)) {
                    liste.push_back(x);
                    spiegel.push_back(x);
                }
            }
        }
        erwarteGleich(liste, spiegel);
        ASSERT_FALSE(schnappschuesse.empty());
        for (const auto& [s, v] : schnappschuesse)
            erwarteGleich(s, v);
    }
}

TEST(CADListe, EinzelneAenderungKopiertEinStueck) {
    const CADListe<int> original(folge(10 * N));
    CADListe<int> kopie = original;
    EXPECT_EQ(kopie.gemeinsameStuecke(original), 10u);

    kopie.bearbeiten(3 * N + 5) = -1;
    EXPECT_FALSE(kopie.teiltSpeicherMit(original));
    EXPECT_EQ(kopie.gemeinsameStuecke(original), 9u);
    EXPECT_EQ(original[3 * N + 5], static_cast<int>(3 * N + 5));
    EXPECT_NE(kopie, original);
    kopie.bearbeiten(3 * N + 5) = static_cast<int>(3 * N + 5);
    EXPECT_EQ(kopie, original);

    kopie.push_back(1);
    EXPECT_EQ(kopie.gemeinsameStuecke(original), 9u);
    EXPECT_EQ(kopie.entferneWenn([](int x) { return x == 7 || x == 1; }), 3u);
    EXPECT_EQ(kopie.gemeinsameStuecke(original), 8u);
    EXPECT_EQ(original.size(), 10 * N);

    // Emptying a chunk drops it; the rest still lines up with the original.
    CADListe<int> ohneStueck = original;
    ohneStueck.entferneWenn([](int x) { return x >= int(N) && x < int(2 * N); });
    EXPECT_EQ(ohneStueck.size(), 9 * N);
    EXPECT_EQ(ohneStueck[N], static_cast<int>(2 * N));
    EXPECT_EQ(ohneStueck.gemeinsameStuecke(original), 9u);

    // Removing everything leaves a list equal to an empty one.
    CADListe<int> leer = original;
    EXPECT_EQ(leer.entferneWenn([](int) { return true; }), 10 * N);
    EXPECT_TRUE(leer.empty());
    EXPECT_EQ(leer, CADListe<int>());

    // Past one block of chunk pointers: an edit in the third block still copies one chunk alone.
    const CADListe<int> lang(folge(100 * N));
    CADListe<int> langKopie = lang;
    langKopie.bearbeiten(70 * N + 1) = -1;
    langKopie.bearbeiten(70 * N + 2) = -2;
    EXPECT_EQ(langKopie.gemeinsameStuecke(lang), 99u);
    EXPECT_EQ(lang[70 * N + 1], static_cast<int>(70 * N + 1));
    EXPECT_EQ(langKopie[70 * N + 2], -2);
}

TEST(CADListe, GanzeBearbeitungTrenntKopien) {
    // Also over several blocks of chunk pointers, whose chunks the copy still holds.
    for (const std::size_t n : {3 * N, 70 * N}) {
        SCOPED_TRACE(n);
        CADListe<int> a(folge(n));
        const CADListe<int> b = a;
        a.bearbeiten().push_back(-5);
        erwarteGleich(b, folge(n));
        auto erwartet = folge(n);
        erwartet.push_back(-5);
        erwarteGleich(a, erwartet);
        // A copy of the joined list, then single edits on both sides.
        CADListe<int> c = a;
        c.bearbeiten(0) = 42;
        a.bearbeiten(1) = 43;
        EXPECT_EQ(c[1], 1);
        EXPECT_EQ(a[0], 0);
        EXPECT_EQ(c[0], 42);
        EXPECT_EQ(a[1], 43);
        // Single edits of a joined list keep iterators into it valid.
        const auto it = a.begin() + static_cast<std::ptrdiff_t>(2 * N);
        a.bearbeiten(2 * N) = 7;
        a.push_back(8);
        EXPECT_EQ(*it, 7);
        EXPECT_EQ(a.back(), 8);
    }
}

// Joining the chunks moves elements out of the chunks this list holds alone, and copies those a
// copy shares, also where a copy shares only the block of chunk pointers.
TEST(CADListe, GanzeBearbeitungLaesstGeteilteStueckeStehen) {
    for (const std::size_t n : {3 * N, 70 * N}) {
        SCOPED_TRACE(n);
        std::vector<std::string> texte(n);
        for (std::size_t i = 0; i < n; ++i)
            texte[i] = "Wand " + std::to_string(i) + " mit einem Namen, der nicht in den String passt";
        CADListe<std::string> a(texte);
        const CADListe<std::string> b = a;
        a.bearbeiten(1) = "neu"; // a's own spine, still sharing all other chunks and blocks with b
        a.bearbeiten().push_back("dazu");
        EXPECT_EQ(b.flach(), texte);
        texte[1] = "neu";
        texte.push_back("dazu");
        EXPECT_EQ(a.flach(), texte);
    }
}

TEST(CADListe, GleichheitGeteilterStueckeMitNaN) {
    std::vector<double> v(2 * N, 1.0);
    v[3] = std::nan("");
    const CADListe<double> a(v);
    CADListe<double> b = a;
    b.bearbeiten(N + 1) = 2.0;
    b.bearbeiten(N + 1) = 1.0;
    // The chunk holding the NaN is still one value in both.
    EXPECT_EQ(a, b);
    EXPECT_NE(a, CADListe<double>(v));
}

namespace {
struct MitId {
    int id = 0;
    int wert = 0;
    bool operator==(const MitId&) const = default;
};

std::optional<std::size_t> ersteMitId(const CADListe<MitId>& l, int id) {
    for (std::size_t i = 0; i < l.size(); ++i)
        if (l[i].id == id) return i;
    return std::nullopt;
}
std::vector<std::size_t> alleMitId(const CADListe<MitId>& l, int id) {
    std::vector<std::size_t> alle;
    for (std::size_t i = 0; i < l.size(); ++i)
        if (l[i].id == id) alle.push_back(i);
    return alle;
}
} // namespace

// The id lookup against a scan from the front, through every kind of edit: ids changed in place
// (also through a reference held across a lookup, of an element there or appended, and replaced by
// value), duplicates,
// appends (also many between lookups), two elements moved, an insert in the middle, removals,
// whole-list edits, and copies that must keep answering for their own contents while the original
// moves on.
TEST(CADListe, IndexVonWieSucheVonVorn) {
    std::mt19937 rng(3);
    const auto neueListe = [] {
        std::vector<MitId> v(20 * N);
        for (std::size_t i = 0; i < v.size(); ++i)
            v[i] = {static_cast<int>(i * 3), 0};
        return CADListe<MitId>(std::move(v));
    };
    CADListe<MitId> liste = neueListe();
    std::vector<CADListe<MitId>> kopien;
    const auto pruefe = [&](const CADListe<MitId>& l, int schritt) {
        for (int k = 0; k < 6; ++k) {
            const int id = k == 0 && !l.empty() ? l[rng() % l.size()].id : static_cast<int>(rng() % (70 * N));
            ASSERT_EQ(l.indexVon(id), ersteMitId(l, id)) << "Schritt " << schritt << ", id " << id;
            // Every element of the id, duplicates included (for the id the list holds).
            if (k == 0)
                ASSERT_EQ(l.alleIndizesVon(id), alleMitId(l, id)) << "Schritt " << schritt << ", id " << id;
        }
    };
    for (int schritt = 0; schritt < 4000; ++schritt) {
        const auto i = rng() % liste.size();
        const int zufall = static_cast<int>(rng() % (70 * N));
        switch (rng() % 14) {
        case 0:
        case 1:
            liste.bearbeiten(i).wert = zufall; // id kept, as the inspector does
            break;
        case 2:
            liste.bearbeiten(i).id = zufall; // may make a duplicate
            break;
        case 3: {
            // A reference held across lookups, written afterwards.
            auto& e = liste.bearbeiten(i);
            pruefe(liste, schritt);
            e.id = zufall;
            break;
        }
        case 4:
            liste.push_back({zufall, 0});
            break;
        case 5:
            if (rng() % 20 == 0) liste.entferneWenn([&](const MitId& e) { return e.id % 97 == zufall % 97; });
            break;
        case 6:
            if (rng() % 30 == 0) liste.bearbeiten()[i].id = zufall;
            break;
        case 7:
            if (rng() % 5 == 0) kopien.push_back(liste);
            break;
        case 8:
            // A copy taken, then the copy edited: the original must not see it.
            if (!kopien.empty()) kopien.back().bearbeiten(rng() % kopien.back().size()).id = zufall;
            break;
        case 9:
            if (rng() % 200 == 0) liste = neueListe();
            break;
        case 10: {
            auto& e = liste.emplace_back(MitId{zufall, 0});
            pruefe(liste, schritt);
            e.id = zufall + 1;
            break;
        }
        case 11:
            for (int k = rng() % 120; k > 0; --k) {
                liste.push_back({static_cast<int>(rng() % (70 * N)), 0});
                if (k % 9 == 0) pruefe(liste, schritt);
            }
            break;
        case 12:
            if (rng() % 2) {
                const auto j = rng() % liste.size();
                const MitId a = liste[i], b = liste[j];
                liste.bearbeiten(i) = b;
                liste.bearbeiten(j) = a;
            } else if (rng() % 10 == 0) {
                auto& v = liste.bearbeiten();
                v.insert(v.begin() + static_cast<std::ptrdiff_t>(i), MitId{zufall, 0});
            }
            break;
        case 13:
            // Replaced by value, mostly under its id, as an edit by id does.
            liste.ersetze(i, rng() % 4 ? MitId{liste[i].id, zufall} : MitId{zufall, 0});
            break;
        }
        if (liste.size() < 4 * N) liste = neueListe();
        pruefe(liste, schritt);
        if (!kopien.empty()) pruefe(kopien[rng() % kopien.size()], schritt);
    }
    for (const auto& k : kopien)
        pruefe(k, -1);
}

// More duplicate ids than the index keeps apart: found by a scan, the first of each.
TEST(CADListe, IndexVonVielerDoppelterIds) {
    std::vector<MitId> v(30 * N);
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i] = {static_cast<int>(i % 3), static_cast<int>(i)};
    const CADListe<MitId> liste(std::move(v));
    for (const int id : {0, 1, 2}) {
        EXPECT_EQ(liste.indexVon(id), static_cast<std::size_t>(id));
        EXPECT_EQ(liste.alleIndizesVon(id), alleMitId(liste, id));
    }
    EXPECT_EQ(liste.indexVon(3), std::nullopt);
}

// Appending and looking up what was appended, as a batch of commands does (a wall, then an opening
// in it): the index serves, so the elements compared one by one stay in proportion to the list,
// from an empty list, one with its index built, and a copy of that; an emplaced element whose
// reference is written later is still found.
TEST(CADListe, AngehaengteFindetDerIndexOhneDieListeAbzusuchen) {
    constexpr int n = 20000;
    const auto gebaut = [] {
        std::vector<MitId> v(1000);
        for (std::size_t i = 0; i < v.size(); ++i)
            v[i] = {static_cast<int>(i), 0};
        CADListe<MitId> l(std::move(v));
        l.baueIdIndex();
        return l;
    };
    const CADListe<MitId> vorlage = gebaut();
    for (const auto& [name, anfang] : {std::pair{"leer", CADListe<MitId>{}}, std::pair{"mit Index", gebaut()},
                                       std::pair{"Kopie", vorlage}}) {
        CADListe<MitId> liste = anfang;
        const auto vorher = CADListe<MitId>::linearSchritte();
        const std::size_t basis = liste.size();
        // Where the element pushed i-th is first found: behind the emplaced one from the middle on,
        // whose id its successor repeats.
        const auto erwartet = [&](int i) {
            const auto k = static_cast<std::size_t>(i);
            if (i == n / 2 + 1) return basis + k;
            return basis + k + (i > n / 2 ? 1 : 0);
        };
        for (int i = 0; i < n; ++i) {
            liste.push_back({100000 + i, i});
            ASSERT_EQ(liste.indexVon(100000 + i), erwartet(i)) << name << " " << i;
            if (i % 7 == 0) {
                EXPECT_EQ(liste.indexVon(100000 + i / 2), erwartet(i / 2)) << name;
                EXPECT_EQ(liste.indexVon(-1 - i), std::nullopt) << name;
            }
            if (i == n / 2) {
                auto& e = liste.emplace_back(MitId{-5, 0});
                e.id = 99999;
                EXPECT_EQ(liste.indexVon(99999), erwartet(i) + 1) << name;
                e.id = 100000 + i + 1;
            }
        }
        EXPECT_EQ(liste.indexVon(99999), std::nullopt) << name;
        const auto schritte = CADListe<MitId>::linearSchritte() - vorher;
        EXPECT_LT(schritte, 64u * n) << name;
    }
    EXPECT_EQ(vorlage.size(), 1000u);
    EXPECT_EQ(vorlage.indexVon(100000), std::nullopt);
    EXPECT_EQ(vorlage.indexVon(999), 999u);
}

namespace {
// An id that counts its comparisons, to see how the index is kept.
struct ZaehlId {
    int v = 0;
    static inline std::size_t vergleiche = 0;
    bool operator<(const ZaehlId& o) const {
        ++vergleiche;
        return v < o.v;
    }
    bool operator==(const ZaehlId& o) const = default;
};
struct MitZaehlId {
    ZaehlId id;
};
} // namespace

// One element appended per undo step (each a copy of the list, as a drawn wall makes): the lookups
// that meet the appended elements take them into the index by a merge, never by sorting every id of
// the list again (which cost a hit test 12 ms at 100,000 walls), and answer as a scan from the front.
// Duplicates among the appended elements and of older ones keep the first position.
TEST(CADListe, AngehaengteElementeOhneNeueSortierung) {
    constexpr std::size_t n = 100 * N;
    std::vector<MitZaehlId> v(n);
    for (std::size_t i = 0; i < n; ++i)
        v[i].id.v = static_cast<int>(2 * i);
    CADListe<MitZaehlId> liste(std::move(v));
    liste.baueIdIndex();
    const auto erste = [&](int id) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < liste.size(); ++i)
            if (liste[i].id.v == id) return i;
        return std::nullopt;
    };
    std::vector<CADListe<MitZaehlId>> schritte;
    std::size_t meiste = 0;
    for (int k = 0; k < 600; ++k) {
        // Odd ids are new; a few repeat an old even id or an appended one.
        int id = 2 * k + 1;
        if (k == 5 || k == 77 || k == 300) id = 2 * k;
        if (k == 150 || k == 420) id = 2 * (k - 100) + 1;
        liste.push_back({{id}});
        schritte.push_back(liste);
        ZaehlId::vergleiche = 0;
        const auto gefunden = liste.indexVon({id});
        meiste = std::max(meiste, ZaehlId::vergleiche);
        ASSERT_EQ(gefunden, erste(id)) << k;
        ASSERT_EQ(liste.indexVon({2 * k + 1}), erste(2 * k + 1)) << k;
    }
    // A merge compares about once per entry; sorting the ids again about log2(n) times as often.
    EXPECT_LT(meiste, 3 * n);
    for (int id : {0, 1, 2 * 7, 2 * 300 + 1, 2 * 599 + 1, -1})
        EXPECT_EQ(liste.indexVon({id}), erste(id)) << id;
}

// Window identities and titles, the window memory and its stored JSON, and the placement arithmetic.
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/windows/KelvoFensterGedaechtnis.hpp"
#include "KelvoUI/qt/windows/KelvoFensterPlatzierung.hpp"

#include <cstdlib>
#include <gtest/gtest.h>
#include <type_traits>

using namespace kelvo::ui;
namespace P = kelvo::ui::KelvoFensterPlatzierung;

static_assert(!std::is_default_constructible_v<KelvoFensterAnsicht>);
static_assert(!std::is_default_constructible_v<KelvoFensterEintrag>);

namespace {

// The result of `parse` is dereferenced unchecked, so pass well-formed UUID text only.
kelvo::UUID uuid(const char* text) {
    return *kelvo::UUID::parse(text);
}
const kelvo::UUID k1 = uuid("11111111-1111-1111-1111-111111111111");
const kelvo::UUID k2 = uuid("22222222-2222-2222-2222-222222222222");

// The relative frame, the screen and the path are the same in every entry; `x` lands in
// `absolut.x` and tells one recording from another.
KelvoFensterEintrag eintrag(const kelvo::UUID& kennung, double x, const char* art = "dokument") {
    return {
        {art, "/tmp/Haus.qvcad", kennung, std::nullopt}, "S", {0.1, 0.2, 0.3, 0.4}, {x, 20, 300, 400}, false};
}

} // namespace

TEST(KelvoFensterAnsicht, EqualityAndHashByKennungAlone) {
    // `a` and `b` differ in kind, parameter and `loest` but share a kennung; `c` equals `a` in
    // everything except the kennung. Equal identities must also hash alike, or hashed containers
    // would lose them.
    const KelvoFensterAnsicht a{"dokument", "/a.qvcad", k1, std::nullopt};
    const KelvoFensterAnsicht b{"vorschau", std::nullopt, k1, true};
    const KelvoFensterAnsicht c{"dokument", "/a.qvcad", k2, std::nullopt};
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::hash<KelvoFensterAnsicht>{}(a), std::hash<KelvoFensterAnsicht>{}(b));
    EXPECT_NE(a, c);
    EXPECT_TRUE(KelvoFensterAnsicht::haupt().istHaupt());
    // The kind alone does not make a main window: `haupt` under another kennung is not one.
    EXPECT_FALSE((KelvoFensterAnsicht{"haupt", std::nullopt, k1, std::nullopt}.istHaupt()));
}

TEST(KelvoFensterAnsicht, Titles) {
    struct Fall {
        const char* art;
        std::optional<std::string> parameter;
        std::string titel;
    };
    // The main window shows the bare program name and the others add a part after the dash: the
    // last component of a path, a text for the kind, or `Untitled` for a parameter such as
    // `eintrag:7`. Capitalising also lowers the remaining letters, so `kelvoCAD` becomes
    // `Kelvocad`.
    const Fall faelle[] = {
        {"dokument", "/home/a/Haus.qvcad", "KelvoCAD \u2014 Haus.qvcad"},
        {"dokument", "/home/a/Haus.qvcad/", "KelvoCAD \u2014 Haus.qvcad"}, // the file name, not ""
        {"haupt", std::nullopt, "KelvoCAD"},
        {"vorschau", std::nullopt, "KelvoCAD \u2014 Preview"},
        {"dokument", "", "KelvoCAD \u2014 Dokument"}, // empty parameter: not untitled
        {"dokument", "eintrag:7", "KelvoCAD \u2014 Untitled"},
        {"fremde aRT", std::nullopt, "KelvoCAD \u2014 Fremde Art"}, // capitalised word by word
        {"kelvoCAD", std::nullopt, "KelvoCAD \u2014 Kelvocad"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ((KelvoFensterAnsicht{f.art, f.parameter, k1, std::nullopt}.fensterTitel("KelvoCAD")),
                  f.titel)
            << f.art;
    // What this function returns replaces the whole title, program name and dash included;
    // `nullopt` falls back to the usual rules. So `eintrag:7`, which gave `Untitled` above, now
    // yields just `KelvoCAD`.
    kelvoTitelGeber() = [](const KelvoFensterAnsicht& a) -> std::optional<std::string> {
        if (a.art == "dokument") return "KelvoCAD";
        return std::nullopt;
    };
    EXPECT_EQ((KelvoFensterAnsicht{"dokument", "eintrag:7", k1, std::nullopt}.fensterTitel("KelvoCAD")),
              "KelvoCAD");
    EXPECT_EQ(KelvoFensterAnsicht::haupt().fensterTitel("KelvoCAD"), "KelvoCAD");
    // The function is shared by all callers, so it is removed before other tests build titles.
    kelvoTitelGeber() = nullptr;
}

// Another program's kind is capitalised as the user's locale writes it, whatever the interface
// language: in Turkish the capital of "i" is "İ".
TEST(KelvoFensterAnsicht, ForeignKindCapitalisedInTheUsersLocale) {
    const char* vorher = std::getenv("LC_ALL");
    // Copied because `setenv` may invalidate the text that `getenv` returned. Afterwards `vorher`
    // is only tested for null, which tells a variable that was unset from one that was empty.
    const std::string gemerkt = vorher ? vorher : "";
    const AppLanguage sprache = L10n::overrideLanguage();
    setenv("LC_ALL", "tr_TR.UTF-8", 1);
    L10n::setOverrideLanguage(AppLanguage::en);
    const KelvoFensterAnsicht fremd{"izin", std::nullopt, k1, std::nullopt};
    const std::string titel = fremd.fensterTitel("KelvoCAD");
    L10n::setOverrideLanguage(AppLanguage::de);
    const std::string titelDe = fremd.fensterTitel("KelvoCAD");
    // Language and locale are put back before the results are compared, as both apply to the whole
    // process.
    L10n::setOverrideLanguage(sprache);
    if (vorher)
        setenv("LC_ALL", gemerkt.c_str(), 1);
    else
        unsetenv("LC_ALL");
    // Ordinary capitalisation would give `Izin` with a dotless capital I; U+0130 shows that the
    // Turkish rule was used under the English interface, and the next line shows the same for the
    // German one.
    EXPECT_EQ(titel, "KelvoCAD \u2014 \u0130zin");
    EXPECT_EQ(titelDe, titel);
}

TEST(KelvoFensterGedaechtnis, RecordForgetAndLookup) {
    KelvoFensterGedaechtnis g;
    EXPECT_TRUE(g.anordnung("A").empty());
    g.merke(eintrag(k1, 1), "A");
    g.merke(eintrag(k2, 2), "A");
    g.merke(eintrag(k1, 3), "A");
    ASSERT_EQ(g.anordnung("A").size(), 2u);
    EXPECT_EQ(g.anordnung("A")[1].absolut.x, 3); // re-recorded: one entry, last, new data
    EXPECT_EQ(g.zuletzt, "A");
    EXPECT_EQ(g.anordnung("B").size(), 2u); // never seen: the arrangement used last

    // `B` has only been looked up so far, and the lookup lent it the entries of `A`. Forgetting
    // under `B` must neither create a list nor reach through to `A`.
    g.vergiss(k1, "B"); // no list: nothing happens
    EXPECT_EQ(g.anordnung("A").size(), 2u);
    // The first recording starts `B` with this entry alone and copies nothing from `A`; otherwise
    // `k2` would remain after the next line and the list would not be empty below.
    g.merke(eintrag(k1, 4), "B");
    g.vergiss(k1, "B");
    g.vergiss(k2, "A");
    EXPECT_EQ(g.zuletzt, "B");             // forgetting never moves `zuletzt`
    EXPECT_TRUE(g.anordnung("B").empty()); // an emptied list stays and is not replaced by `zuletzt`
    // Tells a known arrangement whose windows are all gone from one never seen, for which
    // `anordnung` returns the list used last.
    EXPECT_TRUE(g.hatAnordnung("B"));
}

TEST(KelvoFensterGedaechtnis, JsonIsCompactWithoutAbsentKeysAndRoundTrips) {
    KelvoFensterGedaechtnis g;
    KelvoFensterEintrag e{
        {"haupt", std::nullopt, k1, std::nullopt}, "S", {0.5, 0.25, 0.5, 0.5}, {1, 2, 3, 4}, true};
    g.merke(e, "S");
    // Compared as exact text, so key order and number format count as well: whole numbers have no
    // decimal point, and the unset `parameter` and `loest` do not appear at all.
    EXPECT_EQ(g.json(), R"({"anordnungen":{"S":[{"ansicht":{"art":"haupt","kennung":)"
                        R"("11111111-1111-1111-1111-111111111111"},"bildschirm":"S","relativ":{"x":0.5,)"
                        R"("y":0.25,"width":0.5,"height":0.5},"absolut":{"x":1,"y":2,"width":3,"height":4},)"
                        R"("vollbild":true}]},"zuletzt":"S"})");
    g.merke(eintrag(k2, 7), "T");
    g.anordnungen.front().second.front().ansicht.loest = true;
    const auto zurueck = KelvoFensterGedaechtnis::ausJSON(g.json());
    EXPECT_EQ(zurueck, g);
    // Identities compare by kennung alone, so the equality above would not notice a lost `loest`
    // or `parameter`. Both are therefore checked one by one.
    EXPECT_EQ(zurueck.anordnungen.front().second.front().ansicht.loest, true);
    EXPECT_EQ(zurueck.anordnung("T").front().ansicht.parameter, "/tmp/Haus.qvcad");
    // `zuletzt` may be absent from stored text, whereas a missing `anordnungen` is an error, as
    // the next test shows.
    EXPECT_EQ(KelvoFensterGedaechtnis::ausJSON(R"({"anordnungen":{}})").zuletzt, std::nullopt);
}

TEST(KelvoFensterGedaechtnis, DecodingIsStrictAsAWhole) {
    // A complete entry without the optional `parameter` and `loest`. It serves as the valid base,
    // and below as the good neighbour of a broken entry.
    const std::string gut =
        R"({"ansicht":{"art":"dokument","kennung":"11111111-1111-1111-1111-111111111111"},"bildschirm":"S",)"
        R"("relativ":{"x":0,"y":0,"width":1,"height":1},"absolut":{"x":0,"y":0,"width":1,"height":1},"vollbild":false})";
    // An unknown key such as `neu` is ignored, not rejected.
    EXPECT_NO_THROW(KelvoFensterGedaechtnis::ausJSON(R"({"anordnungen":{"S":[)" + gut + R"(]},"neu":1})"));
    // In order: no JSON at all, no `anordnungen`, a good entry beside an incomplete one, a
    // malformed kennung, a frame without `height`, and 1e999, which is too large for a double. One
    // bad entry rejects the whole text; the good ones are not kept.
    const std::string schlecht[] = {
        "nicht json",
        R"({"zuletzt":"S"})",
        R"({"anordnungen":{"S":[)" + gut + R"(,{"bildschirm":"S"}]}})",
        R"({"anordnungen":{"S":[{"ansicht":{"art":"dokument","kennung":"kein-uuid"},"bildschirm":"S",)"
        R"("relativ":{"x":0,"y":0,"width":1,"height":1},"absolut":{"x":0,"y":0,"width":1,"height":1},"vollbild":false}]}})",
        R"({"anordnungen":{"S":[{"ansicht":{"art":"dokument","kennung":"11111111-1111-1111-1111-111111111111"},)"
        R"("bildschirm":"S","relativ":{"x":0,"y":0,"width":1},"absolut":{"x":0,"y":0,"width":1,"height":1},"vollbild":false}]}})",
        R"({"anordnungen":{"S":[{"ansicht":{"art":"dokument","kennung":"11111111-1111-1111-1111-111111111111"},)"
        R"("bildschirm":"S","relativ":{"x":1e999,"y":0,"width":1,"height":1},"absolut":{"x":0,"y":0,"width":1,"height":1},"vollbild":false}]}})",
    };
    for (const auto& text : schlecht)
        EXPECT_THROW(KelvoFensterGedaechtnis::ausJSON(text), KelvoFensterGedaechtnisError) << text;
}

TEST(KelvoFensterPlatzierung, SignatureAndScreenOfAFrame) {
    const KelvoBildschirm a{"A", {0, 0, 1000, 800}}, b{"B", {1000, 0, 1000, 800}};
    // The ids are sorted before they are joined, so the same screens listed in another order lead
    // to the same stored arrangement.
    EXPECT_EQ(P::signatur({b, a}), "A+B");
    EXPECT_EQ(P::signatur({b}), "B");
    EXPECT_EQ(P::signatur({}), "");
    // The frame spans x from 900 to 1100 and so covers 100 on each screen; `B` wins because it is
    // listed first.
    EXPECT_EQ(P::bildschirm({900, 0, 200, 100}, {b, a})->id, "B");   // equal halves: the earlier
    EXPECT_EQ(P::bildschirm({-9000, 0, 200, 100}, {b, a})->id, "B"); // nowhere: the first
    EXPECT_FALSE(P::bildschirm({0, 0, 1, 1}, {}));
    // A screen of zero width allows no relative frame, as that would divide by the width, so there
    // is no entry.
    EXPECT_FALSE(P::eintrag(KelvoFensterAnsicht::haupt(), {0, 0, 1, 1}, false, {{"Z", {0, 0, 0, 800}}}));
}

TEST(KelvoFensterPlatzierung, RelativeFrameFollowsTheScreen) {
    const auto e =
        P::eintrag(KelvoFensterAnsicht::haupt(), {100, 200, 500, 400}, false, {{"S", {0, 0, 1000, 800}}});
    ASSERT_TRUE(e);
    // Position and size are fractions of the screen: 100/1000, 200/800, 500/1000 and 400/800.
    EXPECT_EQ(e->relativ, (KelvoRechteck{0.1, 0.25, 0.5, 0.5}));
    // Kept for the case that the screen is gone. In the last check below the frame overlaps only
    // `U`, and as 500 by 400 does not fit into 400 by 300, it becomes the whole of `U`.
    EXPECT_EQ(e->absolut, (KelvoRechteck{100, 200, 500, 400}));
    // `S` is found by its id although it now stands second, and the fractions are applied to its
    // new size: 0.1 * 2000 = 200, 0.25 * 1000 = 250, 0.5 * 2000 = 1000 and 0.5 * 1000 = 500.
    EXPECT_EQ(P::zielRahmen(*e, {{"T", {0, 0, 500, 500}}, {"S", {0, 0, 2000, 1000}}}),
              (KelvoRechteck{200, 250, 1000, 500}));
    // Its screen gone: the absolute frame, clamped into the screen it overlaps most.
    EXPECT_EQ(P::zielRahmen(*e, {{"T", {-2000, 0, 1000, 800}}, {"U", {0, 0, 400, 300}}}),
              (KelvoRechteck{0, 0, 400, 300}));
}

TEST(KelvoFensterPlatzierung, NextScreenWrapsRound) {
    const std::vector<KelvoBildschirm> drei{
        {"M", {0, 0, 1920, 1080}}, {"R", {1920, 0, 1920, 1080}}, {"L", {-1920, 0, 1920, 1080}}};
    // From `R` the round goes on at `L`. The frame keeps its offset of 100 from the screen's left
    // edge, so x becomes -1920 + 100 = -1820.
    EXPECT_EQ(P::naechsterBildschirm({2020, 100, 960, 540}, drei), (KelvoRechteck{-1820, 100, 960, 540}));
    EXPECT_EQ(P::naechsterBildschirm({100, 100, 960, 540}, drei), (KelvoRechteck{2020, 100, 960, 540}));
    // With a single screen there is no next one, so the result is empty and not the unchanged
    // frame.
    EXPECT_FALSE(P::naechsterBildschirm({100, 100, 960, 540}, {drei[0]}));
}

// Walls, wall types and openings: outlines, measures, layer boundaries and their JSON forms.
#include "KelvoCAD/geometry/CADWandGeometrie.hpp"
#include "KelvoCAD/tests/model/ModelTestHilfen.hpp"

using namespace kelvo::cad;
using namespace kelvo::cad::test;
using kelvo::UUID;

// Only the five optional fields of a wall may be left out; an opening takes all twelve.
static_assert(!std::is_default_constructible_v<Wand>);
static_assert(std::is_constructible_v<Wand, UUID, UUID, UUID, CADPoint, CADPoint, double, double,
                                      WandAusrichtung, std::string, std::string>);
static_assert(!std::is_constructible_v<Wand, UUID, UUID, UUID, CADPoint, CADPoint, double, double,
                                       WandAusrichtung, std::string>);
static_assert(!std::is_default_constructible_v<Oeffnung>);
static_assert(
    !std::is_constructible_v<Oeffnung, UUID, std::optional<UUID>, UUID, double, double, double, double,
                             OeffnungsArt, AnschlagSeite, bool, std::optional<CADBauteilZustand>>);
// A layer may leave out only its material id; a wall type takes all three fields.
static_assert(!std::is_default_constructible_v<CADWandSchicht>);
static_assert(std::is_constructible_v<CADWandSchicht, std::string, double>);
static_assert(!std::is_constructible_v<CADWandSchicht, std::string>);
static_assert(!std::is_default_constructible_v<CADWandTyp>);
static_assert(!std::is_constructible_v<CADWandTyp, UUID, std::string>);
// A type's id is fixed when it is made; name and layers stay writable.
static_assert(!std::is_assignable_v<decltype((std::declval<CADWandTyp&>().id)), UUID>);
// The doubled parentheses make decltype yield the member as an lvalue of the object, const
// included, so the trait asks exactly what an assignment written in code would ask.
static_assert(std::is_assignable_v<decltype((std::declval<CADWandTyp&>().name)), std::string>);
static_assert(
    std::is_assignable_v<decltype((std::declval<CADWandTyp&>().schichten)), std::vector<CADWandSchicht>>);
// A wall's id is fixed when it is made; the other fields stay writable, and whole walls assignable.
static_assert(!std::is_assignable_v<decltype((std::declval<Wand&>().id)), UUID>);
static_assert(std::is_assignable_v<decltype((std::declval<Wand&>().geschossId)), UUID>);
static_assert(std::is_assignable_v<decltype((std::declval<Wand&>().achseEnde)), CADPoint>);
// A plain const member would delete the defaulted assignment operators. This line pins that the
// fixed id does not cost the assignment of whole walls, and that moving one cannot throw.
static_assert(std::is_copy_assignable_v<Wand> && std::is_nothrow_move_assignable_v<Wand>);
// A roof window's placement is made from all three of its fields.
static_assert(!std::is_default_constructible_v<DachOeffnungsBezug>);
static_assert(!std::is_constructible_v<DachOeffnungsBezug, UUID>);
static_assert(!std::is_constructible_v<DachOeffnungsBezug, UUID, double>);
static_assert(std::is_constructible_v<DachOeffnungsBezug, UUID, double, double>);

// The axis runs along +x, so its left side is +y. The expected corners follow the left face from
// start to end and then the right face back, and that order is part of the result: with a
// thickness of 200, mittig spans y 100 to -100, links 200 to 0, rechts 0 to -200.
TEST(Wand, UmrissJeAusrichtung) {
    struct Fall {
        WandAusrichtung ausrichtung;
        std::vector<CADPoint> umriss;
    };
    const Fall faelle[] = {
        {WandAusrichtung::mittig, {{0, 100}, {4000, 100}, {4000, -100}, {0, -100}}},
        {WandAusrichtung::links, {{0, 200}, {4000, 200}, {4000, 0}, {0, 0}}},
        {WandAusrichtung::rechts, {{0, 0}, {4000, 0}, {4000, -200}, {0, -200}}},
    };
    for (const auto& f : faelle) {
        const auto w = wand({0, 0}, {4000, 0}, 200, f.ausrichtung);
        EXPECT_EQ(CADWandGeometrie::grundrissUmriss(w), f.umriss) << text(f.ausrichtung);
        // The alignment shifts the body but not its size: 4000 × 200 = 800000 in all three cases.
        EXPECT_DOUBLE_EQ(CADWandGeometrie::grundflaeche(w), 800000);
    }
    // A slanted wall: the outline is its axis moved along the unit normal.
    const auto s = wand({0, 0}, {3000, 4000}, 100, WandAusrichtung::links);
    // The axis (3000, 4000) is 5000 long, its direction (0.6, 0.8) and its left normal (-0.8,
    // 0.6). Moved by the full thickness of 100, because links puts the whole body on that side,
    // the first corner lands at (-80, 60).
    const auto u = CADWandGeometrie::grundrissUmriss(s);
    ASSERT_EQ(u.size(), 4u);
    EXPECT_NEAR(u[0].x, -80, 1e-9);
    EXPECT_NEAR(u[0].y, 60, 1e-9);
    EXPECT_DOUBLE_EQ(CADWandGeometrie::grundflaeche(s), 500000);
}

// An axis without length has no direction and so no normal. The geometry answers with an empty
// outline and zero measures, and an axis point falls back to the start whatever distance is asked
// for.
TEST(Wand, NullAchseUndAchsenpunkt) {
    const auto w = wand({500, 500}, {500, 500});
    EXPECT_TRUE(CADWandGeometrie::grundrissUmriss(w).empty());
    EXPECT_EQ(w.achsenlaenge(), 0);
    EXPECT_EQ(CADWandGeometrie::grundflaeche(w), 0);
    EXPECT_EQ(CADWandGeometrie::achsenPunkt(w, 1234), (CADPoint{500, 500}));
    const auto l = wand({0, 0}, {4000, 0});
    // Distances along the axis are not clamped to the wall: 5000 on a 4000 long axis lies 1000
    // past its end, and -100 lies before its start. Callers that need a point on the wall must
    // limit the distance themselves.
    EXPECT_EQ(CADWandGeometrie::achsenPunkt(l, 5000), (CADPoint{5000, 0}));
    EXPECT_EQ(CADWandGeometrie::achsenPunkt(l, -100), (CADPoint{-100, 0}));
    // An absent basisVersatz reads as 0 through basis(), while the field itself stays absent.
    EXPECT_EQ(l.basis(), 0);
}

// An opening is deducted only from the wall its wandId names. The door takes 1010 × 2135 = 2156350
// from the face of 4000 × 2800 = 11200000, which leaves 9043650, and a thickness of 200 turns that
// into the volume 1808730000.
TEST(Wand, SeitenflaecheUndVolumenAbzueglichOeffnungen) {
    const auto w = wand({0, 0}, {4000, 0});
    const auto andere = wand({0, 0}, {0, 4000});
    const std::vector<Oeffnung> tuer{oeffnung(w.id, 1010, 2135), oeffnung(andere.id, 1010, 2135),
                                     oeffnung(std::nullopt, 1010, 2135)};
    EXPECT_DOUBLE_EQ(CADWandGeometrie::seitenflaecheOhneAbzug(w), 11200000);
    EXPECT_DOUBLE_EQ(CADWandGeometrie::seitenflaeche(w, tuer), 9043650);
    EXPECT_DOUBLE_EQ(CADWandGeometrie::volumen(w, tuer), 1808730000);
    // The shortened list holds just the opening without a wandId, which belongs to no wall and
    // leaves this face whole.
    EXPECT_DOUBLE_EQ(CADWandGeometrie::seitenflaeche(andere, {tuer.begin() + 2, tuer.end()}), 11200000);

    // Higher than the wall: only the wall's height; wider: only the axis length.
    EXPECT_DOUBLE_EQ(CADWandGeometrie::seitenflaeche(w, std::vector{oeffnung(w.id, 1000, 5000)}),
                     11200000 - 1000 * 2800);
    EXPECT_DOUBLE_EQ(CADWandGeometrie::seitenflaeche(w, std::vector{oeffnung(w.id, 9000, 1000)}),
                     11200000 - 4000 * 1000);
    // Together beyond the face: 0, never negative.
    const std::vector<Oeffnung> viele{oeffnung(w.id, 4000, 2800), oeffnung(w.id, 4000, 2800)};
    // Each opening covers the whole face, so the plain difference would be -11200000. The volume
    // must be held at 0 in the same way, or totals over several walls would shrink.
    EXPECT_EQ(CADWandGeometrie::seitenflaeche(w, viele), 0);
    EXPECT_EQ(CADWandGeometrie::volumen(w, viele), 0);
}

// Reading fills in defaults for missing members and passes over unknown ones, but a wrong type, an
// unknown state or a missing required member is an error whose pfad names the place. Files that
// hold just the required members depend on these defaults.
TEST(Wand, JSONVorgabenUndReparatur) {
    const auto w = ausJSON<Wand>(parse(R"({"id":"00000000-0000-0000-0000-000000000001",
        "geschossId":"00000000-0000-0000-0000-000000000002","ebeneId":"00000000-0000-0000-0000-000000000003",
        "achseStart":{"x":0,"y":0},"achseEnde":{"x":1000,"y":0}, "unbekannt": [1,2]})"));
    EXPECT_EQ(w.dicke, 200);
    EXPECT_EQ(w.hoehe, 2800);
    EXPECT_EQ(w.ausrichtung, WandAusrichtung::mittig);
    EXPECT_EQ(w.material, "");
    EXPECT_EQ(w.schnittstil, "vollwand");
    EXPECT_FALSE(w.schnittMusterId || w.materialId || w.wandtypId || w.basisVersatz || w.zustand);
    // Keys are compared in order, so the written sequence is fixed too. Absent optionals are left
    // out instead of being written as null, and the unknown member read above is not carried
    // along.
    EXPECT_EQ(zuJSON(w).asObject()->keys(),
              (std::vector<std::string>{"id", "geschossId", "ebeneId", "achseStart", "achseEnde", "dicke",
                                        "hoehe", "ausrichtung", "material", "schnittstil"}));

    auto mit = [](const std::string& member) {
        return parse(R"({"id":"00000000-0000-0000-0000-000000000001",
        "geschossId":"00000000-0000-0000-0000-000000000002","ebeneId":"00000000-0000-0000-0000-000000000003",
        "achseStart":{"x":0,"y":0},"achseEnde":{"x":1000,"y":0},)" +
                     member + "}");
    };
    // The style is repaired where the other fields are strict: an unknown text, here one with a
    // different capital, and null both become "vollwand". A number is still refused, since it is
    // not a text at all.
    EXPECT_EQ(ausJSON<Wand>(mit(R"("schnittstil":"Leicht")")).schnittstil, "vollwand");
    EXPECT_EQ(ausJSON<Wand>(mit(R"("schnittstil":"daemmung")")).schnittstil, "daemmung");
    EXPECT_EQ(ausJSON<Wand>(mit(R"("schnittstil":null)")).schnittstil, "vollwand");
    EXPECT_EQ(fehlerVon([&] { ausJSON<Wand>(mit(R"("schnittstil":3)")); }).kind,
              CADJSONFehler::Kind::typFalsch);
    // Unlike the style, an unknown state is not replaced by a default, so a damaged file cannot
    // quietly turn a wall into an existing or a new one.
    EXPECT_EQ(fehlerVon([&] { ausJSON<Wand>(mit(R"("zustand":"alt")")); }).pfad, "zustand");
    EXPECT_EQ(fehlerVon([&] { ausJSON<Wand>(mit(R"("dicke":"200")")); }).pfad, "dicke");
    EXPECT_EQ(fehlerVon([&] { ausJSON<Wand>(mit(R"("achseEnde":{"x":1})")); }).pfad, "achseEnde.y");
    // A missing id is reported and not generated, because a fresh id would break any reference to
    // the wall, such as the wandId of an opening.
    EXPECT_EQ(fehlerVon([] {
                  ausJSON<Wand>(parse(R"({"geschossId":"00000000-0000-0000-0000-000000000002",
        "ebeneId":"00000000-0000-0000-0000-000000000003","achseStart":{"x":0,"y":0},"achseEnde":{"x":1,"y":0}})"));
              }).pfad,
              "id");
    EXPECT_EQ(w.id, *UUID::parse("00000000-0000-0000-0000-000000000001"));

    // The round trip uses values that differ from the defaults, so a field lost in writing or
    // reading would show up as an inequality.
    auto voll = ausJSON<Wand>(mit(R"("basisVersatz":-300,"zustand":"abbruch","wandtypId":
        "00000000-0000-0000-0000-0000000000ff","ausrichtung":"links")"));
    EXPECT_EQ(voll.basis(), -300);
    EXPECT_EQ(ausJSON<Wand>(zuJSON(voll)), voll);
}

TEST(Wand, GleichheitFeldweise) {
    const auto a = wand({0, 0}, {4000, 0});
    auto b = a;
    EXPECT_EQ(a, b);
    b.zustand = CADBauteilZustand::neu;
    EXPECT_NE(a, b);
    b = a;
    b.basisVersatz = 0;
    EXPECT_NE(a, b); // present 0 is not absent
    b = a;
    b.dicke = std::nan("");
    // Fields compare as plain doubles, and NaN equals nothing, so such a wall differs even from
    // its own copy. Code that looks for changes by comparing walls will see one here.
    EXPECT_NE(b, b);

    // The id takes part; a whole wall assigned brings its id along.
    const auto andere = a.mitId(UUID::generate());
    EXPECT_NE(andere, a);
    EXPECT_EQ(andere.achseEnde, a.achseEnde);
    b = andere;
    EXPECT_EQ(b.id, andere.id);
    EXPECT_EQ(b, andere);
    // The temporary takes the move assignment, while the assignment of andere above takes the
    // copy. Both must carry the id along.
    b = Wand(a);
    EXPECT_EQ(b, a);
}

namespace {
// The layers add up to 300, the thickness of the walls that use this type below, so the boundaries
// first appear unscaled. The order matters: the first layer lies at the left face of the axis.
CADWandTyp dreiSchichten() {
    return CADWandTyp{
        UUID::generate(), "Aussenwand", {{"Ziegel", 175, {}}, {"Daemmung", 100, {}}, {"Putz", 25, {}}}};
}
} // namespace

TEST(CADWandTyp, GesamtdickeUndSchichtgrenzen) {
    auto typ = dreiSchichten();
    EXPECT_EQ(typ.gesamtdickeMm(), 300);
    auto mitNegativ = typ;
    mitNegativ.schichten.push_back({"Folie", -10, {}});
    // A negative layer counts as 0 and is not subtracted, so the total stays 300 instead of 290.
    EXPECT_EQ(mitNegativ.gesamtdickeMm(), 300);
    EXPECT_EQ(CADWandTyp(UUID::generate(), "leer", {}).gesamtdickeMm(), 0);

    auto doc = CADDocument::neu("Unbenannt");
    doc.wandtypen = CADListe<CADWandTyp>{typ};
    auto w = wand({0, 0}, {4000, 0}, 300);
    w.wandtypId = typ.id;
    // The addresses are compared: typ() hands out the entry in the document's own list, not a
    // copy, so the pointer depends on that list.
    ASSERT_EQ(CADWandGeometrie::typ(w, doc), &(*doc.wandtypen)[0]);

    // Three layers have two inner boundaries, and the outer faces are not among them. The body
    // runs from y 150 to -150, so the lines lie at 150 - 175 = -25 and -25 - 100 = -125.
    const auto g = CADWandGeometrie::schichtGrenzen(w, doc);
    ASSERT_EQ(g.size(), 2u);
    EXPECT_NEAR(g[0].first.y, -25, 1e-9);
    EXPECT_NEAR(g[0].second.y, -25, 1e-9);
    EXPECT_EQ(g[0].first.x, 0);
    EXPECT_EQ(g[0].second.x, 4000);
    EXPECT_NEAR(g[1].first.y, -125, 1e-9);

    // Layers are scaled to the wall's own thickness: 150 / 300 halves them. From the left face at
    // 75 the first line lies at 75 - 87.5 = -12.5, the second 50 further at -62.5.
    w.dicke = 150;
    const auto d = CADWandGeometrie::schichtGrenzen(w, doc);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_NEAR(d[0].first.y, -12.5, 1e-9);
    EXPECT_NEAR(d[1].first.y, -62.5, 1e-9);

    // Alignment does not change the proportions: links puts the body from y 0 to 300.
    w.dicke = 300;
    w.ausrichtung = WandAusrichtung::links;
    EXPECT_NEAR(CADWandGeometrie::schichtGrenzen(w, doc)[0].first.y, 300 - 175, 1e-9);
}

// Each case starts from a wall that would have boundaries and spoils one condition, so an empty
// result can be traced to that condition alone.
TEST(CADWandTyp, KeineGrenzen) {
    auto doc = CADDocument::neu("Unbenannt");
    const auto typ = dreiSchichten();
    const CADWandTyp eineSchicht{UUID::generate(), "Gips", {{"Gips", 100, {}}}};
    // The layers 0 and -5 give a total of 0, by which no layer could be scaled.
    const CADWandTyp ohneDicke{UUID::generate(), "Null", {{"a", 0, {}}, {"b", -5, {}}}};
    auto w = wand({0, 0}, {4000, 0}, 300);
    EXPECT_EQ(CADWandGeometrie::typ(w, doc), nullptr); // wandtypen absent
    w.wandtypId = typ.id;
    // The wall names a type now, but the document still has no list of types to look in.
    EXPECT_EQ(CADWandGeometrie::typ(w, doc), nullptr);
    doc.wandtypen = CADListe<CADWandTyp>{typ, eineSchicht, ohneDicke};
    EXPECT_TRUE(CADWandGeometrie::schichtGrenzen(wand({0, 0}, {4000, 0}, 300), doc).empty()); // no wandtypId
    auto fremd = w;
    fremd.wandtypId = UUID::generate();
    EXPECT_TRUE(CADWandGeometrie::schichtGrenzen(fremd, doc).empty());
    auto eins = w;
    eins.wandtypId = eineSchicht.id;
    EXPECT_TRUE(CADWandGeometrie::schichtGrenzen(eins, doc).empty());
    auto null = w;
    null.wandtypId = ohneDicke.id;
    EXPECT_TRUE(CADWandGeometrie::schichtGrenzen(null, doc).empty());
    auto kurz = w;
    kurz.achseEnde = kurz.achseStart;
    EXPECT_TRUE(CADWandGeometrie::schichtGrenzen(kurz, doc).empty());
    auto duenn = w;
    duenn.dicke = 0;
    EXPECT_TRUE(CADWandGeometrie::schichtGrenzen(duenn, doc).empty());
    // The unchanged wall still gives two boundaries, which shows that the empty results above come
    // from the changes and not from the shared setup.
    EXPECT_EQ(CADWandGeometrie::schichtGrenzen(w, doc).size(), 2u);
}

TEST(CADWandTyp, JSON) {
    const auto s = ausJSON<CADWandSchicht>(parse(R"({"material":"Ziegel","dickeMm":175})"));
    EXPECT_FALSE(s.materialId);
    EXPECT_EQ(zuJSON(s).asObject()->keys(), (std::vector<std::string>{"material", "dickeMm"}));
    EXPECT_EQ(fehlerVon([] { ausJSON<CADWandSchicht>(parse(R"({"material":"Ziegel"})")); }).pfad, "dickeMm");
    const auto e = fehlerVon([] {
        ausJSON<CADWandTyp>(parse(R"({"id":"00000000-0000-0000-0000-000000000001","name":"T",
            "schichten":[{"material":"a","dickeMm":1},{"material":"b"}]})"));
    });
    // The path carries the index of the array element, counted from 0, so the second layer is
    // reported as schichten[1].
    EXPECT_EQ(e.pfad, "schichten[1].dickeMm");
    auto t = dreiSchichten();
    // A material id is set so that the round trip also covers the one optional field of a layer.
    t.schichten[0].materialId = UUID::generate();
    EXPECT_EQ(zuJSON(t).asObject()->keys(), (std::vector<std::string>{"id", "name", "schichten"}));
    EXPECT_EQ(ausJSON<CADWandTyp>(zuJSON(t)), t);
    auto ohneId = zuJSON(t);
    ohneId.asObject()->remove("id");
    EXPECT_EQ(fehlerVon([&] { ausJSON<CADWandTyp>(ohneId); }).pfad, "id");
}

// The id cannot be written by itself, yet assigning a whole type replaces it, once by copying a
// named type and once by moving a temporary.
TEST(CADWandTyp, GanzerTypErsetztAuchDieId) {
    auto a = dreiSchichten();
    const CADWandTyp b(UUID::generate(), "Beton", {{"Beton", 200, {}}});
    ASSERT_NE(a.id, b.id);
    a = b;
    EXPECT_EQ(a, b);
    a = CADWandTyp(UUID::generate(), "neu", {});
    EXPECT_NE(a.id, b.id);
    EXPECT_EQ(a.name, "neu");
}

TEST(Oeffnung, JSONUndAbzug) {
    const char* dachfenster = R"({"id":"00000000-0000-0000-0000-000000000001",
        "ebeneId":"00000000-0000-0000-0000-000000000002","abstandAufAchse":0,"breite":780,"hoehe":1180,
        "bruestung":0,"art":"fenster","anschlag":"links","oeffnetNachInnen":false,
        "dachOeffnung":{"dachId":"00000000-0000-0000-0000-000000000009","u":1200,"w":-300.5}})";
    const auto o = ausJSON<Oeffnung>(parse(dachfenster));
    EXPECT_FALSE(o.wandId);
    ASSERT_TRUE(o.dachOeffnung);
    // The value is negative and exactly representable in binary, so the sign and the fraction can
    // be compared without a tolerance.
    EXPECT_EQ(o.dachOeffnung->w, -300.5);
    auto ohneU = parse(dachfenster);
    // The parsed tree is edited in place through the pointers asObject() returns, which removes
    // one nested member and leaves the rest of the valid text untouched.
    ohneU.asObject()->get("dachOeffnung")->asObject()->remove("u");
    EXPECT_EQ(fehlerVon([&] { ausJSON<Oeffnung>(ohneU); }).pfad, "dachOeffnung.u");
    const auto j = zuJSON(o);
    EXPECT_FALSE(j.asObject()->contains("wandId"));
    EXPECT_FALSE(j.asObject()->contains("zustand"));
    EXPECT_EQ(ausJSON<Oeffnung>(j), o);

    auto ohne = parse(dachfenster);
    ohne.asObject()->remove("bruestung");
    EXPECT_EQ(fehlerVon([&] { ausJSON<Oeffnung>(ohne); }).kind, CADJSONFehler::Kind::schluesselFehlt);
    auto falscheArt = parse(dachfenster);
    falscheArt.asObject()->set("art", "dachfenster");
    EXPECT_EQ(fehlerVon([&] { ausJSON<Oeffnung>(falscheArt); }).pfad, "art");

    auto fenster = oeffnung(UUID::generate(), 1200, 1400);
    // The arguments limit the width and the height of the deduction: 1200 is cut to 1000, 1400
    // stays below 2500, and 1000 × 1400 = 1400000.
    EXPECT_EQ(fenster.flaechenAbzug(1000, 2500), 1400000);
    auto innen = fenster;
    innen.oeffnetNachInnen = !fenster.oeffnetNachInnen;
    EXPECT_NE(fenster, innen);
}

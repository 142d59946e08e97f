// "document.json": defaults on reading, absent versus empty, round trips, failures with member paths.
#include "KelvoCAD/model/CADDocumentSchluessel.hpp"
#include "KelvoCAD/model/CADDocumentStrom.hpp"
#include "KelvoCAD/model/CADJSONStrom.hpp"
#include "KelvoCAD/tests/model/ModelTestHilfen.hpp"
#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <string>
#include <type_traits>

using namespace kelvo::cad;
using namespace kelvo::cad::test;
using kelvo::UUID;

// A height point is made with its id, position and height.
static_assert(!std::is_default_constructible_v<CADGelaendeHoehenPunkt>);
// Both checks work at compile time. Leaving out the height has to be rejected as well, so that no
// call can make a point whose height was simply forgotten.
static_assert(!std::is_constructible_v<CADGelaendeHoehenPunkt, UUID, CADPoint>);
// So are an area and a terrain, with every field.
static_assert(!std::is_default_constructible_v<CADGelaendeFlaeche>);
static_assert(!std::is_default_constructible_v<CADGelaende>);

namespace {

// A document with every field set and at least one element per list.
CADDocument vollesDokument() {
    // The new document already brings one storey and three layers. Their ids are taken first,
    // because nearly every element below is placed on this storey or this layer.
    auto d = CADDocument::neu("Musterhaus");
    const UUID eg = d.geschosse[0].id, ebene = d.ebenen[0].id;
    Geschoss og{UUID::generate(), "OG", 2800, 2750.5};
    d.geschosse.push_back(og);
    Ebene e(UUID::generate(), "Details", false, true, "#FF8000", Linientyp::strichpunkt, 0.35);
    d.ebenen.push_back(e);

    // The wall stays a local variable after it is added, since its id and its wall type id are
    // used again: by the door, the room's wall list, the dimension's first anchor and the entry in
    // wandtypen.
    auto w = wand({0, 0}, {5000, 0}, 365, WandAusrichtung::links);
    w.geschossId = eg;
    w.ebeneId = ebene;
    w.material = "Kalksandstein";
    w.schnittstil = "daemmung";
    w.schnittMusterId = UUID::generate();
    w.materialId = UUID::generate();
    w.wandtypId = UUID::generate();
    w.basisVersatz = -120.25;
    w.zustand = CADBauteilZustand::bestand;
    d.waende.push_back(w);
    // This wall keeps its defaults on purpose of contrast: its zustand is unset, and the round
    // trip test checks that such a member does not appear in the written text at all.
    d.waende.push_back(wand({5000, 0}, {5000, 4000}));

    // Two openings cover both ways of being hosted: the door sits on wall w, the window has no
    // wall but a roof reference. That roof id is random and belongs to no roof here; decoding has
    // to hand it back unchanged, not resolve it.
    auto t = oeffnung(w.id, 1010, 2135);
    t.abstandAufAchse = 1200;
    t.art = OeffnungsArt::tuer;
    t.anschlag = AnschlagSeite::rechts;
    t.oeffnetNachInnen = true;
    t.zustand = CADBauteilZustand::neu;
    auto df = oeffnung(std::nullopt, 780, 1180);
    df.art = OeffnungsArt::fenster;
    df.dachOeffnung = DachOeffnungsBezug{UUID::generate(), 1000.5, -200};
    d.oeffnungen = CADListe<Oeffnung>{t, df};

    // The slope is given the direction (0, 3), which has length 3, and is kept as the unit vector
    // (0, 1); the jq check in the round trip test reads 1 for its y. The floor offset of -20 must
    // differ from 0, since 0 would not be written.
    Raum r(UUID::generate(), eg, ebene, {{0, 0}, {5000, 0}, {5000, 4000}, {0, 4000}}, "Wohnen", "0.01", 2450,
           {w.id}, "ungefähr", UUID::generate(), UUID::generate(), FlaechenErmittlung::woflv, "Wohnen",
           "Parkett", {{{100, 100}, {200, 100}, {200, 200}}}, -20, "AR-PARQ1", CADGefaelle({0, 3}, 40));
    d.raeume.push_back(r);

    CADSymbol s(UUID::generate(), "door-swing-left", eg, ebene, {100, 200, 300}, 90, 1.5, 750,
                CADAbmessung{900, 600, 750}, CADBauteilZustand::abbruch);
    d.symbole.push_back(s);

    // One anchor of each kind, in the order of the three points. The jq checks address them by
    // position, anker[0] as the wall end and anker[2] as the plain point, so the order matters.
    auto b = Bemassung(
        UUID::generate(), ebene, BemassungsArt::kette, {{0, 0}, {3000, 0}, {3000, 4000}}, 500,
        std::vector{BemassungsAnker::wandEndpunkt(w.id, WandAnkerEnde::ende),
                    BemassungsAnker::oeffnungMitte(t.id), BemassungsAnker::punkt({3000, 4000})},
        CADVorlagenWerte::Bemassungsstil::klassisch, CADPoint{10, -10}, Pfeilform::pfeilOffen, 3.5, 2.75);
    d.bemassungen.push_back(b);

    d.linien.push_back(CADLinie{UUID::generate(), ebene, {0, 0}, {3000, 4000}, 10});
    d.boegen.push_back(CADBogen{UUID::generate(), ebene, {1, 2}, 1000, 350, 10, 0});
    d.polylinien.push_back(CADPolylinie{UUID::generate(), ebene, {{0, 0}, {1, 1}, {2, 0}}, 0, true});
    // Quotes and a line break inside the text force the writer to escape and the reader to undo
    // it.
    d.beschriftungen.push_back(CADBeschriftung{UUID::generate(), ebene, {5, 5}, 0, "Küche \"Nord\"\n", 250});
    d.zeichnungsvorlage = "sanierungHausbau";
    // Plans, sheet sets, view states, patterns and materials are handed over as parsed JSON, so
    // their members have to come back as they stand. The active plan id set below is the id of
    // this sheet.
    d.plaene.push_back({parse(R"({"id":"00000000-0000-0000-0000-00000000000A","name":"Blatt 1",
        "einstellungen":{"format":"A3","massstab":100}})")});
    d.blattsaetze.push_back({parse(R"({"id":"00000000-0000-0000-0000-00000000000B","planIds":[]})")});
    d.aktiverPlanId = uuid("00000000-0000-0000-0000-00000000000A");
    d.ansichtszustaende.push_back({parse(R"({"name":"Alles","sichtbar":[]})")});
    d.koerper.push_back(CADKoerper::vorlage(CADKoerper::Art::zylinder, eg, ebene, "Säule", {1.5e3, 2, 3}));
    // Nine coordinates make three vertices, and the three bytes of the source file travel inside
    // the JSON. Both are compared when the document is read back.
    CADMeshReferenz mesh(UUID::generate(), "Referenz", "", {}, {}, std::nullopt, std::nullopt, std::nullopt,
                         std::nullopt);
    mesh.quelle = "scan"; // no extension: the source bytes stay in the JSON
    mesh.positionen = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    mesh.fremddatei = std::vector<std::uint8_t>{1, 2, 3};
    d.meshReferenzen.push_back(mesh);
    d.muster.push_back({parse(R"({"name":"m"})")});
    d.materialien.push_back({parse(R"({"name":"Holz","farbe":"#aa8844"})")});
    d.benutzerKS = CADBenutzerKS{{1000, 500, 2750}, 30};
    d.benutzerKSAktiv = false;
    d.rasterMm = 250;
    d.einheit = CADVorlagenWerte::Einheiten::cm;
    d.smartWand = false;
    d.smartNachruecken = true;
    d.polyeder.push_back(ausJSON<CADPolyeder>(
        parse(R"({"vertices":[{"x":0,"y":0,"z":0},{"x":1,"y":0,"z":0},{"x":0,"y":1,"z":0}],
        "facetten":[{"schleife":[0,1,2]}]})")));
    d.unterlagen.push_back(
        CADUnterlage(UUID::generate(), eg, "plan.png", {1000, 2000}, 12.5, 2, 1000, 500, 0.6, true, true));
    d.zweck = CADZweck::visualisierung;
    d.stifttabelle = CADListe<CADStift>{{"#000000", 0.25}};
    d.wandtypen = CADListe<CADWandTyp>{
        {*w.wandtypId, "Aussen", {{"Ziegel", 240, {}}, {"WDVS", 120, UUID::generate()}}}};
    d.treppen = CADListe<CADTreppe>{
        {UUID::generate(), eg, ebene, "T1", {500, 250}, 90, 1000, 16, std::nullopt, 280.5}};
    CADDach dach(UUID::generate(), og.id, ebene, "Dach", CADDach::Form::satteldach, {0, 0}, 0, 0, 0, 35, 0, 0,
                 std::vector<CADPoint>{{0, 0}, {5000, 0}, {5000, 4000}}, std::nullopt);
    d.daecher = CADListe<CADDach>{dach};
    // An optional list that is set but empty. Like patFuellungen, inventar and baustellen below,
    // it must be written as [] and come back as present; left unset, it would be missing from the
    // text and from the count of 45 members.
    d.gauben = CADListe<CADGaube>{};
    // The gable names the roof made just above by its id, and that roof stands on the upper
    // storey, not on the ground floor used elsewhere.
    d.giebel =
        CADListe<CADGiebel>{CADGiebel(uuid("00000000-0000-0000-0000-00000000000C"), dach.id, ebene, "Ost", -1,
                                      CADGiebel::Stil::fachwerk, {{UUID::generate(), 100, 900, 1000, 1200}})};
    d.schnitte = CADListe<CADSchnitt>{{UUID::generate(), ebene, "A", {0, 0}, {5000, 0}, false}};
    d.patFuellungen = CADListe<CADRohElement>{};
    d.nordwinkelGrad = -15.75;
    // Photo points, file entries and progress states are decoded from a few members, so whatever
    // the JSON leaves out is filled in by the decoder before the document is compared or written.
    d.fotoPunkte = CADListe<CADFotoPunkt>{
        ausJSON<CADFotoPunkt>(parse(R"({"id":"00000000-0000-0000-0000-00000000000D"})"))};
    d.aktenEintraege = CADListe<CADAktenEintrag>{
        ausJSON<CADAktenEintrag>(parse(R"({"text":"Befund","datum":"2024-03-01"})"))};
    d.inventar = CADListe<CADInventarEintrag>{};
    d.fortschrittsStaende = CADListe<CADFortschrittsStand>{ausJSON<CADFortschrittsStand>(parse(
        R"({"datum":"2024-04-02","eintraege":[{"bauteilId":"00000000-0000-0000-0000-00000000000E"}]})"))};
    d.baustellen = CADListe<CADBaustelle>{};
    // The terrain has neither of its two optional values set. The round trip test uses this to
    // check that an unset geschossId leaves no member behind.
    CADGelaende gelaende(UUID::generate(), "Hang", std::nullopt, std::nullopt,
                         {{UUID::generate(), {0, 0}, -250.5}}, {});
    d.gelaende = CADListe<CADGelaende>{gelaende};
    return d;
}

// Asks the shell whether jq is on the path and discards the output; exit code 0 means found. The
// tests put their jq checks last, so the comparisons made in the program itself run before this
// question comes up.
bool hatJq() {
    return std::system("command -v jq >/dev/null 2>&1") == 0;
}

// Runs `jq -r <filter>` on the text; the output without its final line break.
std::string jq(const std::string& text, const std::string& filter) {
    const kelvo::testwerkzeuge::TempOrdner dir("kelvo-model-jq");
    const auto ein = dir / "ein.json";
    const auto aus = ein.string() + ".out";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file. A named stream would still be open when jq starts, and jq could read a partial text.
    std::ofstream(ein) << text;
    // The filter stands between single quotes, so it may contain double quotes, as in
    // has("treppen"), but no single quote. Error output goes into the same file, so it can be
    // returned on failure.
    const std::string cmd = "jq -r '" + filter + "' '" + ein.string() + "' > '" + aus + "' 2>&1";
    const int rc = std::system(cmd.c_str());
    std::ifstream in(aus);
    std::string r((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A failure comes back as text rather than as an exception: the comparison in the test then
    // fails and prints what jq complained about.
    if (rc != 0) return "jq failed: " + r;
    // Takes off every trailing line break, including one that belongs to the value. The label text
    // ends in a line break of its own, so the round trip test expects it without one.
    while (!r.empty() && r.back() == '\n')
        r.pop_back();
    return r;
}

} // namespace

TEST(CADDocumentJSON, LeeresObjektGibtAlleVorgaben) {
    const auto d = CADDocumentJSON::lies("{}");
    EXPECT_EQ(d.titel, "Unbenannt");
    ASSERT_EQ(d.geschosse.size(), 1u);
    EXPECT_EQ(d.geschosse[0].name, "EG");
    EXPECT_EQ(d.geschosse[0].geschosshoehe, 2800);
    ASSERT_EQ(d.ebenen.size(), 3u);
    EXPECT_EQ(d.ebenen[1].name, "moeblierung");
    // Apart from the random ids, {} is the new empty document.
    auto neu = CADDocument::neu("Unbenannt");
    // Storeys and layers get fresh random ids each time, so two default documents are never equal
    // as they are. Copying the lists makes these two members equal by force, which is why their
    // names, sizes and height are checked separately above.
    neu.geschosse = d.geschosse;
    neu.ebenen = d.ebenen;
    EXPECT_EQ(d, neu);

    // A list that is given but empty is taken at its word: the default storey and layers stand in
    // for a missing member, not for an empty one.
    const auto ohne = CADDocumentJSON::lies(R"({"geschosse": [], "ebenen": []})");
    EXPECT_TRUE(ohne.geschosse.empty());
    EXPECT_TRUE(ohne.ebenen.empty());
    // null counts as a missing member: the title falls back to its default, a plain list does not
    // fail with a type error, and an optional list stays unset.
    EXPECT_EQ(CADDocumentJSON::lies(R"({"titel": null, "waende": null, "treppen": null})").titel,
              "Unbenannt");
    EXPECT_FALSE(CADDocumentJSON::lies(R"({"treppen": null})").treppen);

    // The format marker and unknown members are ignored and never written.
    auto a = CADDocumentJSON::lies(R"({"titel":"T","geschosse":[],"ebenen":[],"format":"kelvocad","x":1})");
    // Both texts give empty storeys and layers. Without that, each read would make defaults with
    // new random ids and the two documents would differ for a reason that has nothing to do with
    // the extra members.
    auto b = CADDocumentJSON::lies(R"({"titel":"T","geschosse":[],"ebenen":[]})");
    EXPECT_EQ(a, b);
    EXPECT_FALSE(zuJSON(a).asObject()->contains("format"));
}

TEST(CADDocumentJSON, AbwesendUndLeerBleibenVerschieden) {
    const auto mit = CADDocumentJSON::lies(R"({"treppen": []})");
    const auto ohne = CADDocumentJSON::lies(R"({})");
    // Has to stop the test on failure, because the next line dereferences the optional.
    ASSERT_TRUE(mit.treppen);
    EXPECT_TRUE(mit.treppen->empty());
    EXPECT_FALSE(ohne.treppen);
    EXPECT_TRUE(zuJSON(mit).asObject()->contains("treppen"));
    EXPECT_FALSE(zuJSON(ohne).asObject()->contains("treppen"));

    // Always-written members appear even when empty; optional ones only when present.
    const std::vector<std::string> keys = zuJSON(CADDocument::neu("Unbenannt")).asObject()->keys();
    // Compared as a vector, so the order of the members is fixed along with the names. Values such
    // as rasterMm, einheit or smartWand are missing here because a new document does not write
    // them.
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "titel",      "geschosse",      "ebenen",      "waende",      "oeffnungen",
                        "raeume",     "symbole",        "bemassungen", "linien",      "boegen",
                        "polylinien", "beschriftungen", "plaene",      "blattsaetze", "ansichtszustaende",
                        "koerper",    "meshReferenzen", "muster",      "materialien", "polyeder",
                        "unterlagen"}));

    // jq is a second, independent reader: it shows that the text itself says what is meant, which
    // a reader and writer sharing the same mistake could not show.
    if (!hatJq()) KELVO_WERKZEUG_FEHLT("jq not installed");
    EXPECT_EQ(jq(CADDocumentJSON::text(mit), R"(has("treppen"))"), "true");
    EXPECT_EQ(jq(CADDocumentJSON::text(ohne), R"(has("treppen"))"), "false");
    EXPECT_EQ(jq(CADDocumentJSON::text(mit), ".treppen | length"), "0");
}

TEST(CADDocumentJSON, VollesDokumentRundreise) {
    const auto d = vollesDokument();
    const auto text = CADDocumentJSON::text(d);
    const auto zurueck = CADDocumentJSON::lies(text);
    EXPECT_EQ(zurueck, d);
    // Equal documents alone would not prove a stable text. This also fails if the order of members
    // or the notation of a number changes between the first and the second writing.
    EXPECT_EQ(CADDocumentJSON::text(zurueck), text);
    // The 21 members written for a new document plus the 24 optional ones that vollesDokument
    // sets, its four empty lists among them. A further member set there raises this number and the
    // one jq counts below.
    EXPECT_EQ(zuJSON(d).asObject()->count(), 45u);
    // Pretty text reads back the same.
    EXPECT_EQ(CADDocumentJSON::lies(CADDocumentJSON::text(d, true)), d);
    // Each field changed alone breaks the equality after a round trip too.
    auto anders = zurueck;
    anders.nordwinkelGrad = 0;
    EXPECT_NE(anders, d);

    if (!hatJq()) KELVO_WERKZEUG_FEHLT("jq not installed");
    EXPECT_EQ(jq(text, "keys | length"), "45");
    EXPECT_EQ(jq(text, ".waende[0].id"), d.waende[0].id.uuidString());
    EXPECT_EQ(jq(text, ".waende[0].basisVersatz"), "-120.25");
    EXPECT_EQ(jq(text, ".waende[1] | has(\"zustand\")"), "false");
    EXPECT_EQ(jq(text, ".beschriftungen[0].text"), "Küche \"Nord\"");
    EXPECT_EQ(jq(text, ".bemassungen[0].anker[0].wandEndpunkt.ende"), "ende");
    // An anchor is written as an object with the name of its kind as the key; a value without a
    // name of its own goes under _0, so the point is found at punkt._0.
    EXPECT_EQ(jq(text, ".bemassungen[0].anker[2].punkt._0.y"), "4000");
    EXPECT_EQ(jq(text, ".raeume[0].gefaelle.richtung.y"), "1");
    EXPECT_EQ(jq(text, ".koerper[0].position.x"), "1500");
    EXPECT_EQ(jq(text, ".gelaende[0] | has(\"geschossId\")"), "false");
}

// Written member by member into a stream, the text is the tree's, each list entry seen once on the
// way, and an encoding failure names the same path.
TEST(CADDocumentJSON, GliederImStromWieDerBaum) {
    const auto d = vollesDokument();
    for (const bool lesbar : {true, false}) {
        std::string text;
        std::map<std::string, std::size_t, std::less<>> gesehen;
        kelvo::json::JSONStreamWriter w([&](std::string_view s) { text.append(s); }, lesbar, 64);
        // schreibeGlieder writes members only. The caller opens and closes the object around them
        // and calls finish before the collected text is compared.
        w.beginObject();
        CADDocumentJSON::schreibeGlieder(
            d, w, [&](std::string_view liste, kelvo::json::JSONValue&) { ++gesehen[std::string(liste)]; });
        w.endObject();
        w.finish();
        EXPECT_EQ(text, CADDocumentJSON::text(d, lesbar));
        EXPECT_EQ(gesehen["waende"], d.waende.size());
        EXPECT_EQ(gesehen["meshReferenzen"], d.meshReferenzen.size());
        // The callback is for list entries, so a plain member such as the title must not reach it.
        // contains is used because operator[] would add the key it asks for.
        EXPECT_FALSE(gesehen.contains("titel"));
    }

    auto w = CADDocument::neu("Unbenannt");
    // The same wall with an infinite end point is encoded through the tree in
    // NichtEndlicheZahlenWerdenNichtGeschrieben, and both ways have to report the same path. The
    // sink below drops the text, since the error alone matters.
    w.waende.push_back(wand({0, 0}, {std::numeric_limits<double>::infinity(), 0}));
    kelvo::json::JSONStreamWriter strom([](std::string_view) {});
    strom.beginObject();
    EXPECT_EQ(fehlerVon([&] { CADDocumentJSON::schreibeGlieder(w, strom, [](auto, auto&) {}); }).pfad,
              "waende[0].achseEnde.x");
}

// Long lists are encoded in parts on several threads: the same text, every entry seen once, and an
// entry that cannot be encoded in a later part named by its path.
TEST(CADDocumentJSON, LangeListenImStromWieDerBaum) {
    auto d = CADDocument::neu("Unbenannt");
    // The length is derived from the constant, so the list remains long enough to be split if that
    // constant changes, and the 5 extra entries leave an uneven rest. Coordinates depend on i, so
    // parts joined in the wrong order would change the text.
    const std::size_t n = 3 * cadjson::parallelAb + 5;
    for (std::size_t i = 0; i < n; ++i)
        d.linien.push_back(
            CADLinie{UUID::generate(), d.ebenen[0].id, {double(i), 0.5}, {1e6 / double(i + 1), -2}, 0});
    for (const bool lesbar : {true, false}) {
        std::string text;
        // The callback runs on several threads at once, so the counter has to be atomic. The text
        // above is a plain string without a lock: the pieces must reach the sink one after another
        // and in list order.
        std::atomic<std::size_t> gesehen{0};
        kelvo::json::JSONStreamWriter w([&](std::string_view s) { text.append(s); }, lesbar, 64);
        w.beginObject();
        CADDocumentJSON::schreibeGlieder(d, w, [&](std::string_view liste, kelvo::json::JSONValue&) {
            if (liste == "linien") ++gesehen;
        });
        w.endObject();
        w.finish();
        EXPECT_EQ(text, CADDocumentJSON::text(d, lesbar));
        EXPECT_EQ(gesehen.load(), n);
    }

    // The first bad entry in order is named, whichever part fails first.
    d.linien.bearbeiten(3 * cadjson::parallelAb).start.y = std::numeric_limits<double>::quiet_NaN();
    d.linien.bearbeiten(2 * cadjson::parallelAb + 7).ende.x = std::numeric_limits<double>::infinity();
    kelvo::json::JSONStreamWriter strom([](std::string_view) {});
    strom.beginObject();
    EXPECT_EQ(fehlerVon([&] { CADDocumentJSON::schreibeGlieder(d, strom, [](auto, auto&) {}); }).pfad,
              "linien[" + std::to_string(2 * cadjson::parallelAb + 7) + "].ende.x");
}

// The plan id is given in lower case and the storey id in upper case, with the same digits. They
// must compare equal after reading, and the writer settles on upper case.
TEST(CADDocumentJSON, UUIDsGrossGeschriebenInBeidenFaellenGelesen) {
    const auto d = CADDocumentJSON::lies(R"({"aktiverPlanId":"abcdef01-2345-4678-89ab-cdef01234567",
        "geschosse":[{"id":"ABCDEF01-2345-4678-89AB-CDEF01234567","name":"EG","hoehenlage":0,"geschosshoehe":1}]})");
    EXPECT_EQ(d.aktiverPlanId, d.geschosse[0].id);
    const auto j = zuJSON(d);
    EXPECT_EQ(*j.asObject()->get("aktiverPlanId")->asString(), "ABCDEF01-2345-4678-89AB-CDEF01234567");
}

// Each row is a text that must fail, with the kind of error and the member path expected. Paths
// join members with dots and give list positions in brackets, counted from 0.
TEST(CADDocumentJSON, FehlerNennenDenPfad) {
    struct Fall {
        const char* json;
        CADJSONFehler::Kind kind;
        const char* pfad;
    };
    // Some rows mark a boundary. Enum texts are case sensitive: "Grundriss" fails where
    // "grundriss" is read. Heights of 1e308 and -1.5e9 are finite doubles and still rejected as
    // values out of range, and 1e999, too large for a double, is reported the same way, not as a
    // syntax error. If the root is no object or the text breaks off, there is no member to name
    // and the path is empty.
    const Fall faelle[] = {
        {R"({"rasterMm":"5"})", CADJSONFehler::Kind::typFalsch, "rasterMm"},
        {R"({"zweck":"Grundriss"})", CADJSONFehler::Kind::wertUngueltig, "zweck"},
        {R"({"einheit":"km"})", CADJSONFehler::Kind::wertUngueltig, "einheit"},
        {R"({"waende":{}})", CADJSONFehler::Kind::typFalsch, "waende"},
        {R"({"waende":[{}]})", CADJSONFehler::Kind::schluesselFehlt, "waende[0].id"},
        {R"({"titel":5})", CADJSONFehler::Kind::typFalsch, "titel"},
        {R"({"smartWand":1})", CADJSONFehler::Kind::typFalsch, "smartWand"},
        {R"({"aktiverPlanId":"123"})", CADJSONFehler::Kind::wertUngueltig, "aktiverPlanId"},
        {R"({"treppen":[1]})", CADJSONFehler::Kind::typFalsch, "treppen[0]"},
        {R"({"benutzerKS":{"ursprung":{"x":1,"y":2}}})", CADJSONFehler::Kind::schluesselFehlt,
         "benutzerKS.ursprung.z"},
        {R"({"stifttabelle":[{"farbeHex":"#000"}]})", CADJSONFehler::Kind::schluesselFehlt,
         "stifttabelle[0].staerkeMm"},
        {R"({"raeume":[{"id":"00000000-0000-0000-0000-000000000001","geschossId":"00000000-0000-0000-0000-000000000001",
            "ebeneId":"00000000-0000-0000-0000-000000000001","umriss":[{"x":0,"y":0},{"x":1}]}]})",
         CADJSONFehler::Kind::schluesselFehlt, "raeume[0].umriss[1].y"},
        {R"({"geschosse":[{"id":"00000000-0000-0000-0000-000000000001","name":"EG","hoehenlage":1e308,
            "geschosshoehe":2800}]})",
         CADJSONFehler::Kind::wertUngueltig, "geschosse[0].hoehenlage"},
        {R"({"geschosse":[{"id":"00000000-0000-0000-0000-000000000001","name":"EG","hoehenlage":0,
            "geschosshoehe":-1.5e9}]})",
         CADJSONFehler::Kind::wertUngueltig, "geschosse[0].geschosshoehe"},
        {R"({"geschosse":[{"id":"00000000-0000-0000-0000-000000000001","name":"EG","hoehenlage":1e999,
            "geschosshoehe":2800}]})",
         CADJSONFehler::Kind::wertUngueltig, "geschosse[0].hoehenlage"},
        {R"([])", CADJSONFehler::Kind::typFalsch, ""},
        {R"({"titel":)", CADJSONFehler::Kind::syntaxFehler, ""},
    };
    for (const auto& f : faelle) {
        const auto e = fehlerVon([&] { CADDocumentJSON::lies(f.json); });
        EXPECT_EQ(e.kind, f.kind) << f.json;
        EXPECT_EQ(e.pfad, f.pfad) << f.json;
    }
    // The message carries the path for the log and the user.
    const auto e = fehlerVon([] {
        // The first wall has what decoding requires, so it passes and the index moves on to 1. The
        // second has a dicke of the wrong type and no id; the missing id is what gets reported.
        CADDocumentJSON::lies(R"({"waende":[{"id":"00000000-0000-0000-0000-000000000001",
          "geschossId":"00000000-0000-0000-0000-000000000001","ebeneId":"00000000-0000-0000-0000-000000000001",
          "achseStart":{"x":0,"y":0},"achseEnde":{"x":1,"y":0}},{"dicke":true}]})");
    });
    EXPECT_EQ(e.pfad, "waende[1].id");
    // rfind with start position 0 can match at the very beginning only, so this asks whether the
    // message starts with the path.
    EXPECT_EQ(std::string(e.what()).rfind("waende[1].id: ", 0), 0u);
}

// JSON has no notation for NaN or infinity, so encoding must fail with a path instead of writing a
// text that no reader accepts. The cases cover a member of the document, a point inside a list
// entry and a member that is normally left out.
TEST(CADDocumentJSON, NichtEndlicheZahlenWerdenNichtGeschrieben) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    auto d = CADDocument::neu("Unbenannt");
    d.rasterMm = nan;
    auto e = fehlerVon([&] { zuJSON(d); });
    EXPECT_EQ(e.kind, CADJSONFehler::Kind::nichtKodierbar);
    EXPECT_EQ(e.pfad, "rasterMm");

    auto w = CADDocument::neu("Unbenannt");
    w.waende.push_back(wand({0, 0}, {inf, 0}));
    EXPECT_EQ(fehlerVon([&] { CADDocumentJSON::text(w); }).pfad, "waende[0].achseEnde.x");
    auto r = CADDocument::neu("Unbenannt");
    Raum raum({}, {}, {}, {}, "Raum", {}, 2500, {}, std::nullopt, std::nullopt, std::nullopt,
              FlaechenErmittlung::licht, {}, {}, {}, nan, std::nullopt,
              std::nullopt); // written only when not 0: NaN is not 0
    r.raeume.push_back(raum);
    EXPECT_EQ(fehlerVon([&] { zuJSON(r); }).pfad, "raeume[0].fussbodenVersatz");
}

TEST(CADDocumentJSON, DateiEinerAnderenVersion) {
    std::ifstream in(std::string(KELVO_FIXTURES_DIR) + "/dokument-fremd.json");
    ASSERT_TRUE(in) << KELVO_FIXTURES_DIR;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto d = CADDocumentJSON::lies(text);
    EXPECT_EQ(d.titel, "Altbau Süd");
    ASSERT_EQ(d.geschosse.size(), 1u); // missing: the default storey
    EXPECT_EQ(d.geschosse[0].name, "EG");
    ASSERT_EQ(d.ebenen.size(), 2u);
    EXPECT_EQ(d.ebenen[1].linientyp, Linientyp::strich);
    EXPECT_FALSE(d.ebenen[1].strichstaerkeMm);
    ASSERT_EQ(d.waende.size(), 1u);
    const auto& w = d.waende[0];
    EXPECT_EQ(w.schnittstil, "vollwand");
    EXPECT_EQ(w.hoehe, 2800);
    EXPECT_FALSE(w.zustand);
    // Wall-end anchors name the wall in either case of its UUID.
    EXPECT_EQ(d.bemassungen[0].aktuellePunkte(d), (std::vector<CADPoint>{{0, 0}, {6240, 0}}));
    ASSERT_TRUE(d.treppen);
    EXPECT_EQ(d.treppen->size(), 1u);
    // Unset, which is different from set to false: the full document sets false and has it
    // written, whereas the jq check below expects no smartWand member here.
    EXPECT_FALSE(d.smartWand);
    EXPECT_EQ(d.nordwinkelGrad, 12.5);

    const auto neu = CADDocumentJSON::text(d);
    EXPECT_EQ(CADDocumentJSON::lies(neu), d);
    if (!hatJq()) KELVO_WERKZEUG_FEHLT("jq not installed");
    // Stairs are read typed: ids written upper case, unset optional members not written; members the
    // model does not know are not written.
    EXPECT_EQ(jq(neu, ".treppen[0].laufbreite"), "1000");
    EXPECT_EQ(jq(neu, ".treppen[0].id"), "CCCCCCCC-CCCC-4CCC-8CCC-CCCCCCCCCCCC");
    // The comma makes jq give one result per expression, each on its own line, hence the line
    // break in the expected text.
    EXPECT_EQ(jq(neu, ".treppen[0] | has(\"hoeheMm\"), has(\"auftrittMm\")"), "false\nfalse");
    EXPECT_EQ(jq(neu, "has(\"format\"), has(\"version\"), has(\"smartWand\"), .waende[0].id"),
              "false\nfalse\nfalse\nAAAAAAAA-BBBB-4CCC-8DDD-EEEEEEEEEEEE");
}

// Damaged files either read or fail with CADJSONFehler; nothing else escapes, nothing crashes.
TEST(CADDocumentJSON, BeschaedigteTexte) {
    const auto text = CADDocumentJSON::text(vollesDokument());
    // A fixed seed gives the same damage in each run, so a failing round can be repeated.
    std::mt19937 rng(4711);
    // Mostly characters with a meaning in JSON, so that damage hits structure, numbers, escapes
    // and the words true, false and null. "0-9" is no range here but the three characters 0, - and
    // 9.
    const std::string zeichen = "{}[]\",:0-9.eE ntfx\\";
    int gelesen = 0;
    for (int i = 0; i < 800; ++i) {
        std::string t = text;
        // One to three changes per round: i = 0 makes one, i = 1 two, i = 2 three, then it starts
        // over. At most three characters are removed from a long text, so the size used as divisor
        // below cannot become 0.
        for (int k = 0; k < 1 + i % 3; ++k) {
            const auto pos = rng() % t.size();
            switch (rng() % 3) {
            case 0:
                t.erase(pos, 1);
                break;
            case 1:
                t[pos] = zeichen[rng() % zeichen.size()];
                break;
            default:
                t.insert(pos, 1, zeichen[rng() % zeichen.size()]);
            }
        }
        try {
            const auto d = CADDocumentJSON::lies(t);
            // Whatever was read can be written again.
            EXPECT_EQ(CADDocumentJSON::lies(CADDocumentJSON::text(d)), d);
            ++gelesen;
        } catch (const CADJSONFehler&) {
        }
    }
    // If each damaged text were rejected, the comparison above would never have run and the test
    // would pass without having checked anything.
    EXPECT_GT(gelesen, 0);
}

// The members a save may drop are read off the field table; they must be those that decoding and
// encoding the tree again gives.
TEST(CADDocumentJSON, GeschriebeneSchluesselWieDekodiertUndWiederKodiert) {
    // Three kinds of input: nothing at all, a mix of null, an empty list and unknown members, and
    // the full document. An empty treppen has to stay in the result, a null smartWand has to drop
    // out, and titel is written even where the input has null.
    const auto voll = zuJSON(vollesDokument());
    for (const std::string& text : {std::string("{}"),
                                    std::string(R"({"rasterMm":5,"treppen":[],"smartWand":null,"zukunft":1,)"
                                                R"("titel":null,"format":"kelvocad","zweck":"grundriss"})"),
                                    voll.serialized()}) {
        // Cut to 80 characters, because the full document would otherwise flood the message of a
        // failure.
        SCOPED_TRACE(text.substr(0, 80));
        const auto baum = kelvo::json::JSONValue::parse(text);
        const auto wieder = zuJSON(ausJSON<CADDocument>(baum));
        const auto keys = wieder.asObject()->keys();
        // Compared as sets: which members are written matters here, not their order.
        EXPECT_EQ(CADDocumentJSON::geschriebeneSchluessel(*baum.asObject()),
                  (std::set<std::string, std::less<>>(keys.begin(), keys.end())));
    }
}

// Decoding the lists of a big document in ranges on several threads gives what the decode in order
// gives: the same document, and for a bad entry the same error (the first bad entry in document
// order, with its text and member path).
namespace verteilt {

using kelvo::json::JSONArray;
using kelvo::json::JSONValue;

// Ranges of one chunk on four threads, whatever the document's size.
struct InRangesAufThreads {
    // setzeAufteilung puts the new setting in place and returns the one before it, which the
    // destructor restores. The restoring also happens when decoding throws, and the error tests
    // below rely on that.
    InRangesAufThreads() { vorher = cadjson::setzeAufteilung({1, 1, 4, 1}); }
    ~InRangesAufThreads() { cadjson::setzeAufteilung(vorher); }
    cadjson::Aufteilung vorher;
};

CADDocument inFolge(const JSONValue& v) {
    auto a = cadjson::aufteilung();
    // No list can reach this many entries, so nothing is split and the document is decoded in
    // order. This result is the yardstick for the divided decode.
    a.abEintraegen = SIZE_MAX;
    const auto vorher = cadjson::setzeAufteilung(a);
    struct Zurueck {
        cadjson::Aufteilung a;
        ~Zurueck() { cadjson::setzeAufteilung(a); }
    } zurueck{vorher};
    // The document is built before zurueck is destroyed, so the whole decode still runs with the
    // setting above; an exception restores the earlier setting on its way out too.
    return ausJSON<CADDocument>(v);
}

CADDocument aufgeteilt(const JSONValue& v) {
    // Needs a name: an unnamed object would be destroyed at the end of this statement, and the
    // decode after it would run with the old setting again.
    const InRangesAufThreads aufteilung;
    return ausJSON<CADDocument>(v);
}

// The full document with every list, the empty ones filled too, repeated to n entries: several chunks
// per list, the last one part full.
JSONValue langesDokument(std::size_t n) {
    auto v = zuJSON(vollesDokument());
    auto& o = *v.asObject();
    const auto eins = [](const char* json) { return JSONArray{kelvo::json::JSONValue::parse(json)}; };
    // vollesDokument leaves these four lists empty, and the loop below skips empty lists. Without
    // a first entry they would stay out of the comparison.
    o.set("inventar", eins(R"({"id":"10000000-0000-4000-8000-000000000001"})"));
    o.set("baustellen", eins(R"({"id":"10000000-0000-4000-8000-000000000002"})"));
    o.set("patFuellungen", eins(R"({"name":"p"})"));
    o.set("gauben", JSONArray{zuJSON(
                        CADGaube(UUID(), UUID(), UUID(), "", CADGaube::Typ::schleppgaube, 0, 0, 0, 0, 0))});
    // Written once more, so that no entry leaves a member to a default made anew at each decode.
    v = zuJSON(inFolge(v));
    // Fetched again because v was replaced just above; the earlier reference o belongs to the old
    // tree.
    auto& o2 = *v.asObject();
    for (std::size_t k = 0; k < o2.count(); ++k) {
        auto* a = o2.valueAt(k).asArray();
        if (!a || a->empty()) continue;
        // The original length is kept before the list grows. Entry i repeats entry i % m: with two
        // walls, the even positions repeat wall 0 and the odd ones wall 1. Ids therefore occur
        // many times, which decoding accepts.
        const auto m = a->size();
        for (std::size_t i = m; i < n; ++i)
            a->push_back((*a)[i % m]);
    }
    return v;
}

// Puts kind, path and message into one string, so a single comparison covers all three and a
// failure shows both errors in full.
std::string fehlerBeschreibung(const CADJSONFehler& e) {
    return std::to_string(static_cast<int>(e.kind)) + " " + e.pfad + " | " + e.what();
}

} // namespace verteilt

TEST(CADDocumentJSONVerteilt, JedeListeWieInFolge) {
    using namespace verteilt;
    const auto v = langesDokument(400);
    const auto erwartet = inFolge(v);
    // Makes sure that the document really became long; two short documents would also be equal,
    // and the divided decode would hardly be tested.
    ASSERT_EQ(erwartet.waende.size(), 400u);
    ASSERT_EQ(erwartet.gauben->size(), 400u);
    const auto d = aufgeteilt(v);
    EXPECT_EQ(d, erwartet);
    EXPECT_EQ(zuJSON(d).serialized(), zuJSON(erwartet).serialized());
    // The lists are chunked as any other: one element edited copies one chunk.
    auto kopie = d;
    kopie.raeume.bearbeiten(250).name = "anders";
    // The 400 rooms lie in five chunks. Editing room 250 copies the chunk it is in, and the other
    // four stay shared between the copy and d.
    EXPECT_EQ(kopie.raeume.gemeinsameStuecke(d.raeume), 4u);
    EXPECT_NE(kopie, d);
}

TEST(CADDocumentJSONVerteilt, ErsterFehlerInDokumentFolge) {
    using namespace verteilt;
    struct Stelle {
        const char* liste;
        std::size_t index;
        bool innen; // a missing member inside the entry, else the entry is no object
    };
    struct Fall {
        // The entries to damage, in no particular order. Rows with innen set need a path that ends
        // in the member to remove, because that name is taken from the path and applied to each
        // such entry of the row.
        std::vector<Stelle> stellen;
        const char* pfad; // of the error the decode in order gives
        const char* andererTitel = nullptr;
    };
    // When two lists are damaged, the order of the document's members decides: waende comes before
    // raeume, so waende[390] wins over raeume[0], although a thread reaches the bad room much
    // sooner. Likewise raeume wins over gelaende and oeffnungen over symbole.
    const Fall faelle[] = {
        {{{"waende", 0, false}}, "waende[0]"},
        {{{"waende", 200, true}}, "waende[200].achseStart"},
        {{{"waende", 399, false}}, "waende[399]"},
        // The first bad entry of a list, wherever the later ones are.
        {{{"waende", 300, false}, {"waende", 100, true}, {"waende", 399, true}}, "waende[100].achseStart"},
        // The first list in the table, not the first one to fail on a thread.
        {{{"raeume", 0, false}, {"waende", 390, false}}, "waende[390]"},
        {{{"gelaende", 0, false}, {"raeume", 399, false}}, "raeume[399]"},
        {{{"symbole", 5, false}, {"oeffnungen", 388, true}}, "oeffnungen[388].breite"},
        // A plain member before the lists.
        {{{"waende", 0, false}}, "titel", "5"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.pfad);
        // Built anew for each row, since the row damages it.
        auto v = langesDokument(400);
        auto& o = *v.asObject();
        for (const auto& s : f.stellen) {
            auto& eintrag = (*o.get(s.liste)->asArray())[s.index];
            if (s.innen) {
                // Takes the name after the last dot: "waende[200].achseStart" gives "achseStart".
                // The entry remains an object, so the error comes from inside it and its path is
                // one step longer.
                eintrag.asObject()->remove(
                    std::string_view(f.pfad).substr(std::string_view(f.pfad).rfind('.') + 1));
            } else {
                // A number in place of the object makes the entry itself fail, so the path ends at
                // its index.
                eintrag = JSONValue::integer(7);
            }
        }
        if (f.andererTitel) o.set("titel", JSONValue::parse(f.andererTitel));
        // The decode in order is first held against the path in the table. Its complete error is
        // then the expectation for the divided decode, so kind and message need no columns of
        // their own.
        const auto erwartet = fehlerVon([&] { inFolge(v); });
        EXPECT_EQ(erwartet.pfad, f.pfad);
        EXPECT_EQ(fehlerBeschreibung(fehlerVon([&] { aufgeteilt(v); })), fehlerBeschreibung(erwartet));
    }
}

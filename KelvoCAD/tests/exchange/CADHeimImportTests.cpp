// Sweet Home 3D and Live Home 3D importers: archive and XML refusals, storeys, walls, the host-wall
// search, openings, rooms, symbols and the skipped kinds.
#include "KelvoArchiveKit/ZIPArchiveWriter.hpp"
#include "KelvoCAD/exchange/CADHeimplanerPlan.hpp"
#include "KelvoCAD/exchange/CADLH3DImport.hpp"
#include "KelvoCAD/exchange/CADSH3DImport.hpp"
#include "KelvoCAD/exchange/CADXMLLauf.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <type_traits>

using namespace kelvo::cad;

namespace {

// Neither result type can be default-constructed, so no code can declare an empty result and fill
// it in later. Both checks run at compile time: adding a default constructor stops the build
// before a test starts.
static_assert(!std::is_default_constructible_v<CADSH3DImport::Ergebnis>);
static_assert(!std::is_default_constructible_v<CADLH3DImport::Ergebnis>);

// Builds the archive in memory, with entries in the order given. RefusalsAndEntryChoice puts an
// image before two XML entries, so keep a sequence here and not a map, which would sort the paths.
std::vector<std::uint8_t> zip(const std::vector<std::pair<std::string, std::string>>& eintraege) {
    kelvo::archive::ZIPArchiveWriter w;
    for (const auto& [pfad, inhalt] : eintraege)
        w.addFile(pfad, std::string_view(inhalt), true);
    return w.finalize();
}

// Supplies the entry name and root element that the reader insists on, both case-sensitive:
// Refusals shows "home.xml" and "<Home/>" being turned away. The argument is raw XML, so a test
// can pass broken markup or bytes as they are.
CADSH3DImport::Ergebnis sh3d(const std::string& inhalt) {
    return CADSH3DImport::importieren(zip({{"Home.xml", "<home>" + inhalt + "</home>"}}));
}

// Puts the XML below a folder, so the reader has to look past the top level. The 10 scales
// lengths, x2='500' becoming 5000. The root "project" is itself a name the reader doesn't know,
// which is why uebersprungen holds {"project", 1} in the tests that use this helper.
CADLH3DImport::Ergebnis lhzd(const std::string& inhalt) {
    return CADLH3DImport::importieren(zip({{"Projekt/project.xml", "<project>" + inhalt + "</project>"}}),
                                      10);
}

// Runs f and returns the kind of the import error it throws as one int. Kinds of the second
// importer are shifted by 10, so an expectation for it must add 10 too; this keeps the two enums
// apart only while the first has at most ten values counted from 0. An exception of another type
// passes through and fails the test.
template <typename F> auto fehler(F&& f) {
    try {
        f();
    } catch (const CADSH3DImport::Fehler& e) {
        return static_cast<int>(e.kind);
    } catch (const CADLH3DImport::Fehler& e) {
        return 10 + static_cast<int>(e.kind);
    }
    // Reached only when f returned without throwing. ADD_FAILURE records that and lets the
    // function go on, so the -1 only satisfies the return type; the test has already failed.
    ADD_FAILURE() << "expected an error";
    return -1;
}

} // namespace

TEST(CADSH3DImport, Refusals) {
    using K = CADSH3DImport::Fehler::Kind;
    auto von = [](const std::vector<std::uint8_t>& d) {
        return fehler([&] { CADSH3DImport::importieren(d); });
    };
    // Two bytes that form no archive give a different kind from an archive whose content is
    // unusable, as in the cases below.
    EXPECT_EQ(von({'n', 'o'}), static_cast<int>(K::keinSH3D));
    EXPECT_EQ(von(zip({{"home.xml", "<home/>"}})), static_cast<int>(K::keinHomeXML));
    // The root name is compared with its case, although elements below it are not:
    // StoreysWallsAndNumbers reads a "WALL".
    EXPECT_EQ(von(zip({{"Home.xml", "<Home/>"}})), static_cast<int>(K::keinHomeXML));
    EXPECT_EQ(von(zip({{"Home.xml", "<home><wall></home>"}})), static_cast<int>(K::keinHomeXML));
    // The byte 0xFF occurs nowhere in UTF-8, and without a declaration XML is read as UTF-8, so
    // the whole text is refused and the byte is not replaced.
    EXPECT_EQ(von(zip({{"Home.xml", "<home>\xff</home>"}})), static_cast<int>(K::keinHomeXML));
    // An external entity is never fetched: the reference stays unresolved and the file is refused or
    // read without it, never with the secret.
    const std::string xxe =
        "<?xml version=\"1.0\"?><!DOCTYPE home [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
        "<home><level name=\"&x;\"/></home>";
    // Both outcomes pass. If the import returns, the storey's name must not contain "root:", as a
    // Unix passwd file normally does; if it throws, the kind must be keinHomeXML, the same as for
    // any other unreadable XML.
    try {
        const auto r = CADSH3DImport::importieren(zip({{"Home.xml", xxe}}));
        EXPECT_EQ(r.dokument.geschosse[0].name.find("root:"), std::string::npos);
    } catch (const CADSH3DImport::Fehler& e) {
        EXPECT_EQ(e.kind, K::keinHomeXML);
    }
}

TEST(CADSH3DImport, StoreysWallsAndNumbers) {
    // One wall with no level, thickness or height shows the defaults: a storey "EG" is created to
    // hold it, the thickness is 100 and the height 2500. The element name is matched without
    // regard to case.
    const auto leer = sh3d("<WALL xStart='0' yStart='50' xEnd='100' yEnd='0'/>");
    ASSERT_EQ(leer.dokument.geschosse.size(), 1u);
    EXPECT_EQ(leer.dokument.geschosse[0].name, "EG");
    ASSERT_EQ(leer.waende, 1);
    const Wand& w = leer.dokument.waende[0];
    // Lengths are multiplied by 10 and y changes sign, so yStart='50' becomes -500. The end's y
    // may come out as negative zero, which still compares equal to 0.
    EXPECT_EQ(w.achseStart, (CADPoint{0, -500}));
    EXPECT_EQ(w.achseEnde, (CADPoint{1000, 0}));
    EXPECT_EQ(w.dicke, 100);
    EXPECT_EQ(w.hoehe, 2500);
    EXPECT_EQ(w.ebeneId, leer.dokument.ebenen[0].id);

    // A leading space, a unit, a decimal comma, NaN, a number too large in millimetres or a capital
    // attribute name make it incomplete.
    for (const char* x : {"' 0'", "'0cm'", "'0,5'", "'nan'", "'1e999'", "'1e308'"})
        EXPECT_EQ(sh3d(std::string("<wall xStart=") + x + " yStart='0' xEnd='1' yEnd='0'/>").waende, 0) << x;
    // Attribute names, unlike element names, keep their case: "XStart" is not taken for xStart, so
    // the wall has no start and is dropped.
    EXPECT_EQ(sh3d("<wall XStart='0' yStart='0' xEnd='1' yEnd='0'/>").waende, 0);

    const auto r = sh3d("<level id='a' name='Keller' elevation='-250' height='240'/><level id='b'/>"
                        "<wall level='b' xStart='0' yStart='0' xEnd='1' yEnd='0'/>"
                        "<wall level='zz' xStart='0' yStart='0' xEnd='1' yEnd='0'/>");
    const auto& g = r.dokument.geschosse;
    ASSERT_EQ(g.size(), 2u);
    EXPECT_EQ(g[0].name, "Keller");
    EXPECT_EQ(g[0].hoehenlage, -2500);
    EXPECT_EQ(g[0].geschosshoehe, 2400);
    // The substitute name counts by position in the file, so the second level becomes "Geschoss 2"
    // although the first has a name of its own.
    EXPECT_EQ(g[1].name, "Geschoss 2");
    EXPECT_EQ(g[1].geschosshoehe, 2800);
    EXPECT_EQ(r.dokument.waende[0].geschossId, g[1].id);
    // A wall with an unknown level is kept and goes to the first storey; it is not dropped and
    // gets no storey of its own.
    EXPECT_EQ(r.dokument.waende[1].geschossId, g[0].id);
}

TEST(CADSH3DImport, OpeningsFindTheirWall) {
    // Two walls 100 cm apart; a door midway goes into the first.
    const std::string waende =
        "<level id='a'/><level id='b'/>"
        "<wall level='a' xStart='0' yStart='0' xEnd='500' yEnd='0' thickness='20'/>"
        "<wall level='b' xStart='0' yStart='100' xEnd='500' yEnd='100' thickness='20'/>";
    // Of the four openings only two are placed. The third repeats the first without a depth and
    // finds no wall 500 mm away, so the depth widens the reach. The fourth lies right on a wall
    // but has no width.
    const auto r =
        sh3d(waende + "<doorOrWindow x='100' y='50' width='90' depth='80'/>"
                      "<doorOrWindow level='b' x='510' y='10' width='90' depth='90' elevation='30'/>"
                      "<doorOrWindow x='100' y='50' width='90'/>"
                      "<doorOrWindow x='100' y='0' elevation='29.9'/>");
    ASSERT_EQ(r.oeffnungen, 2);
    const auto& d = r.dokument;
    const Oeffnung& tuer = d.oeffnungen[0];
    // The door's point is (1000, -500), 500 mm from each axis, at y 0 and y -1000. It names no
    // level, so both walls are candidates, and the tie goes to the wall that comes first.
    EXPECT_EQ(tuer.wandId, d.waende[0].id);
    EXPECT_EQ(tuer.art, OeffnungsArt::tuer);
    EXPECT_EQ(tuer.hoehe, 2000);
    EXPECT_EQ(tuer.bruestung, 0);
    EXPECT_NEAR(tuer.abstandAufAchse, 1000, 1e-9);
    // Only walls of its storey, though the other is nearer; past the end it sits at the wall's length.
    const Oeffnung& fenster = d.oeffnungen[1];
    // The point (5100, -100) is about 141 mm from the end of the wall on level a, but the opening
    // belongs to level b, whose wall runs at y -1000.
    EXPECT_EQ(fenster.wandId, d.waende[1].id);
    // Exactly 30 is already a window, as only values below it make a door. The same number times
    // 10 gives the sill height of 300, and with no height in the file a window gets 1200 where a
    // door gets 2000.
    EXPECT_EQ(fenster.art, OeffnungsArt::fenster);
    EXPECT_EQ(fenster.hoehe, 1200);
    EXPECT_EQ(fenster.bruestung, 300);
    // The point projects to 5100 along a wall 5000 long, so the distance is held at the wall's
    // end.
    EXPECT_NEAR(fenster.abstandAufAchse, 5000, 1e-9);
}

TEST(CADHeimImport, AnElevationThatIsNoFiniteNumberStillChoosesDoorOrWindow) {
    // Infinity and NaN are numbers: not below 30 they make a window, minus infinity a door.
    const std::vector<std::pair<std::string, OeffnungsArt>> faelle{{"inf", OeffnungsArt::fenster},
                                                                   {"nan", OeffnungsArt::fenster},
                                                                   {"1e999", OeffnungsArt::fenster},
                                                                   {"-inf", OeffnungsArt::tuer},
                                                                   {"29.9", OeffnungsArt::tuer}};
    // The opening sits on the axis with a valid width, so it is placed in each case and only its
    // kind varies. "1e999" overflows to infinity here and still decides the kind, whereas the same
    // text as a wall coordinate drops the wall.
    for (const auto& [hoehe, art] : faelle) {
        const auto s = sh3d("<wall xStart='0' yStart='0' xEnd='500' yEnd='0'/><doorOrWindow x='100' y='0' "
                            "width='90' elevation='" +
                            hoehe + "'/>");
        ASSERT_EQ(s.oeffnungen, 1) << hoehe;
        EXPECT_EQ(s.dokument.oeffnungen[0].art, art) << hoehe;
        // The element is called "window" in each case, yet "-inf" and "29.9" still make it a door:
        // for this element the elevation decides, not the name.
        const auto l =
            lhzd("<wall x1='0' y1='0' x2='500' y2='0'/><window x='100' y='0' width='90' elevation='" + hoehe +
                 "'/>");
        ASSERT_EQ(l.oeffnungen, 1) << hoehe;
        EXPECT_EQ(l.dokument.oeffnungen[0].art, art) << hoehe;
    }
}

TEST(CADSH3DImport, RoomsAndFurniture) {
    // Stray and nested elements test where points are collected: one point lies outside any room,
    // one room lies inside another, and one room is empty. The furniture sits inside a group,
    // which must not hide it, and the last piece has no x and is dropped.
    const auto r =
        sh3d("<point x='1' y='1'/><room name='Bad'><point x='0' y='0'/><point x='10' y='0'/></room>"
             "<room><point x='5' y='5'/><room><point x='0' y='0'/></room></room><room/>"
             "<furnitureGroup><pieceOfFurniture name='Sofa' x='10' y='20' angle='1.5707963267948966'"
             " width='200' depth='90' elevation='5'/></furnitureGroup>"
             "<light x='0' y='0' width='1' depth='1'/><pieceOfFurniture y='1'/>");
    ASSERT_EQ(r.raeume, 2);
    EXPECT_EQ(r.dokument.raeume[0].name, "Bad");
    // The point (1, 1) before the room is not picked up. Two points are enough for a room in this
    // importer, while the other one drops a room of two.
    EXPECT_EQ(r.dokument.raeume[0].umriss, (std::vector<CADPoint>{{0, 0}, {100, 0}}));
    EXPECT_EQ(r.dokument.raeume[1].name, "Raum");
    // For the nested pair only one room comes out, holding the inner point; the outer room's (5,
    // 5) is gone. The empty room adds nothing, so the count stays at two.
    EXPECT_EQ(r.dokument.raeume[1].umriss, (std::vector<CADPoint>{{0, 0}}));
    ASSERT_EQ(r.moebel, 2);
    const CADSymbol& sofa = r.dokument.symbole[0];
    EXPECT_EQ(sofa.symbolId, "Sofa");
    EXPECT_EQ(sofa.einfuegepunkt.x, 100);
    EXPECT_EQ(sofa.einfuegepunkt.y, -200);
    // The file's angle is in radians, and flipping y reverses the sense of rotation: pi/2 becomes
    // -90 degrees.
    EXPECT_NEAR(sofa.drehungGrad, -90, 1e-9);
    EXPECT_EQ(sofa.hoehe, 50);
    // Width and depth are given but no height, and two measurements alone produce no abmessung.
    // The sofa's elevation of 5 has gone to hoehe as 50.
    EXPECT_FALSE(sofa.abmessung);
    // A piece without a name still becomes a symbol, under a fixed substitute id. Here that is the
    // light, which is read like furniture.
    EXPECT_EQ(r.dokument.symbole[1].symbolId, "sh3d-moebel");
}

TEST(CADLH3DImport, RefusalsAndEntryChoice) {
    using K = CADLH3DImport::Fehler::Kind;
    auto von = [](const std::vector<std::uint8_t>& d) {
        return fehler([&] { CADLH3DImport::importieren(d, 10); });
    };
    EXPECT_EQ(von({1, 2, 3}), 10 + static_cast<int>(K::keinLH3D));
    // A readable archive without an XML entry and one whose XML is broken report the same kind;
    // only bytes that are no archive get keinLH3D.
    EXPECT_EQ(von(zip({{"a.txt", "<x/>"}})), 10 + static_cast<int>(K::keinXML));
    EXPECT_EQ(von(zip({{"a.xml", "<x>"}})), 10 + static_cast<int>(K::keinXML));
    const auto r = CADLH3DImport::importieren(
        zip({{"bild.png", "x"}, {"A.XML", "<p><wall x1='0' y1='0' x2='1' y2='0'/></p>"}, {"b.xml", "<q/>"}}),
        10);
    EXPECT_EQ(r.waende, 1);
    // Shows which entry was read: "p" is the root of A.XML, and "q" from b.xml is not counted. So
    // the suffix is matched in any case, and the second XML entry is left unread.
    EXPECT_EQ(r.uebersprungen, (std::map<std::string, int>{{"p", 1}}));
    EXPECT_EQ(r.einheitFaktor, 10);
}

TEST(CADLH3DImport, ElementsByTheirAlternativeNames) {
    // Each element spells its attributes in a different way, and some carry a flaw that must drop
    // just that element. The expectations below index into the results, so a new element has to go
    // after the others of its kind or shift them.
    const auto r =
        lhzd("<Floors><story key='s1' height='280'/><Floor id='s2' title='OG' floorHeight='300'/></Floors>"
             "<wall x1='0' y1='0' x2='500' y2='0'/>"
             "<wall xStart='a' x1='0' yStart='0' xEnd='1' yEnd='0'/>"
             "<wall storyId='s2' startX='0' startY='100' endX='500' endY='100' width='30' height='250'/>"
             "<opening x='100' y='0' width='90'/><window x='200' y='0' width='100' elevation='90'/>"
             "<door x='300' y='0' width='90' elevation='90'/><window floor='s2' x='100' y='100' width='10'/>"
             "<room><point x='0' y='0'/><point x='1' y='0'/></room>"
             "<area label='Flur'><vertex x='0' y='0'/><corner x='1' y='0'/><point x='1' y='1'/></area>"
             "<room><polygon><point x='0' y='0'/><point x='1' y='0'/><point x='1' y='1'/></polygon></room>"
             "<room><point/><point x='a' y='0'/></room>"
             "<item type='Lampe' x='1' y='2' angle='x'/><object x='1'/><furniture/>");
    ASSERT_EQ(r.geschosse, 2);
    const auto& d = r.dokument;
    EXPECT_EQ(d.geschosse[0].name, "Geschoss 1");
    EXPECT_EQ(d.geschosse[0].hoehenlage, 2800);
    EXPECT_EQ(d.geschosse[0].geschosshoehe, 2800);
    EXPECT_EQ(d.geschosse[1].name, "OG");
    EXPECT_EQ(d.geschosse[1].geschosshoehe, 3000);

    // The second of the three walls is missing: its xStart='a' is present but unreadable, and the
    // reader does not fall back to the valid x1='0' beside it.
    ASSERT_EQ(r.waende, 2);
    EXPECT_EQ(d.waende[0].achseEnde, (CADPoint{5000, 0}));
    // Without thickness or height a wall gets 200 and 2800 here, not the 100 and 2500 of the other
    // importer.
    EXPECT_EQ(d.waende[0].dicke, 200);
    EXPECT_EQ(d.waende[0].hoehe, 2800);
    EXPECT_EQ(d.waende[1].geschossId, d.geschosse[1].id);
    // On a wall "width" is read as the thickness, so 30 becomes 300.
    EXPECT_EQ(d.waende[1].dicke, 300);

    ASSERT_EQ(r.oeffnungen, 4);
    // An "opening" without an elevation is taken as a door, with a door's default height.
    EXPECT_EQ(d.oeffnungen[0].art, OeffnungsArt::tuer);
    EXPECT_EQ(d.oeffnungen[0].hoehe, 2000);
    EXPECT_EQ(d.oeffnungen[1].art, OeffnungsArt::fenster);
    EXPECT_EQ(d.oeffnungen[1].bruestung, 900);
    EXPECT_EQ(d.oeffnungen[1].hoehe, 1200);
    // A "door" stays a door at elevation 90, although the same elevation makes the "window" before
    // it a window.
    EXPECT_EQ(d.oeffnungen[2].art, OeffnungsArt::tuer);
    EXPECT_EQ(d.oeffnungen[3].wandId, d.waende[1].id);

    // Only the "area" survives, its outline mixing vertex, corner and point. The first room has
    // two points where three are needed, the second keeps its points inside a "polygon", which is
    // not searched, and the third has no readable point.
    ASSERT_EQ(r.raeume, 1);
    EXPECT_EQ(d.raeume[0].name, "Flur");
    EXPECT_EQ(d.raeume[0].umriss.size(), 3u);
    ASSERT_EQ(r.symbole, 1);
    EXPECT_EQ(d.symbole[0].symbolId, "Lampe");
    // An unreadable angle costs the lamp only its rotation. A missing coordinate is different: the
    // "object" without y and the "furniture" without either are dropped.
    EXPECT_EQ(d.symbole[0].drehungGrad, 0);

    // The wall and the object lacking a number are left out without a count: only kinds of no
    // known name are listed.
    EXPECT_EQ(r.uebersprungen, (std::map<std::string, int>{{"floors", 1}, {"polygon", 1}, {"project", 1}}));

    // Numbers that overflow once scaled count as absent: no wall, the default height, no turn.
    const auto gross =
        lhzd("<wall x1='1e308' y1='0' x2='1' y2='0'/><wall x1='0' y1='0' x2='1' y2='0' height='1e308'/>"
             "<item x='1' y='1' angle='1e308'/><room><point x='0' y='0'/><point x='1e308' y='0'/>"
             "<point x='1' y='0'/><point x='1' y='1'/></room>");
    ASSERT_EQ(gross.waende, 1);
    EXPECT_EQ(gross.dokument.waende[0].hoehe, 2800);
    ASSERT_EQ(gross.symbole, 1);
    EXPECT_EQ(gross.dokument.symbole[0].drehungGrad, 0);
    EXPECT_EQ(gross.raeume, 0);
    // Only elements that were dropped are counted. The second wall and the item lost a number too,
    // but a default took its place and they were kept, so they don't appear here.
    EXPECT_EQ(gross.verluste, (std::map<std::string, int>{{"room", 1}, {"wall", 1}}));
}

// Bytes that are no UTF-8 in a text that declares no other encoding are no XML; a declared Latin-1
// text arrives as UTF-8.
TEST(CADLH3DImport, TextsInTheirDeclaredEncodingArriveAsUTF8) {
    EXPECT_EQ(fehler([] { lhzd("<story id='s1' name='E\xFFG'/>"); }),
              10 + static_cast<int>(CADLH3DImport::Fehler::Kind::keinXML));
    // The literal is split after \xFC because a hex escape takes in every hex digit that follows,
    // and the "c" of "che" is one. In "\xFFG" no split is needed, as G is no hex digit.
    const auto r = CADLH3DImport::importieren(
        zip({{"p.xml", "<?xml version='1.0' encoding='ISO-8859-1'?><project><story id='s1' name='E\xFFG'/>"
                       "<room name='K\xFC"
                       "che' story='s1'><vertex x='0' y='0'/><vertex x='400' y='0'/>"
                       "<vertex x='400' y='300'/></room></project>"}}),
        10);
    ASSERT_EQ(r.dokument.geschosse.size(), 1u);
    // Latin-1 bytes equal the code points: 0xFF is U+00FF, which UTF-8 writes as C3 BF, and 0xFC
    // further down becomes C3 BC.
    EXPECT_EQ(r.dokument.geschosse[0].name, "E\xC3\xBFG");
    ASSERT_EQ(r.dokument.raeume.size(), 1u);
    EXPECT_EQ(r.dokument.raeume[0].name, "K\xC3\xBC"
                                         "che");
}

// What is no well-formed XML is refused by both readers, however a tree parser would read it, and so
// is text that would need a file from outside; a declaration, a byte order mark and an internal
// document type declaration are XML like any other.
TEST(CADHeimImport, XMLThatIsNotWellFormedIsRefused) {
    // Both importers understand these attribute names, so one wall serves either root. It is put
    // into the cases below so that each holds something readable; the refusal then comes from the
    // flaw and not from an empty plan.
    const std::string wand = "<wall xStart='0' yStart='0' xEnd='100' yEnd='0'/>";
    // Builds the list for a given root name, because each reader is tried with its own root and a
    // document type declaration has to name the same one.
    const auto faelle = [&](const std::string& r) {
        const std::string auf = "<" + r + ">", zu = "</" + r + ">";
        return std::vector<std::pair<const char*, std::string>>{
            {"two roots", auf + wand + zu + "<" + r + "/>"},
            {"repeated attribute", auf + "<wall xStart='0' xStart='1' yStart='0' xEnd='100' yEnd='0'/>" + zu},
            {"undefined entity", auf + "<level name='&fehlt;'/>" + wand + zu},
            {"bare ampersand", auf + "<level name='A & B'/>" + wand + zu},
            {"'<' in an attribute", auf + "<level name='a<b'/>" + wand + zu},
            {"control character", auf + "<level name='a\x01b'/>" + wand + zu},
            {"text before the root", "Plan" + auf + wand + zu},
            {"text after the root", auf + wand + zu + "Plan"},
            {"external entity", "<!DOCTYPE " + r + " [<!ENTITY x SYSTEM 'file:///etc/hostname'>]>" + auf +
                                    "<level>&x;</level>" + wand + zu},
            {"external subset", "<!DOCTYPE " + r + " SYSTEM 'file:///etc/hostname'>" + auf + wand + zu},
            // The tree would keep "&ort;" as the level's name.
            {"entity of the document type",
             "<!DOCTYPE " + r + " [<!ENTITY ort 'K&#252;che'>]>" + auf + "<level name='&ort;'/>" + wand + zu},
            {"external parameter entity",
             "<!DOCTYPE " + r + " [<!ENTITY % p SYSTEM 'file:///etc/hostname'> %p;]>" + auf + wand + zu},
        };
    };
    for (const auto& [fall, text] : faelle("home"))
        EXPECT_EQ(fehler([&] {
                      CADSH3DImport::importieren(zip({{"Home.xml", text}}));
                  }),
                  static_cast<int>(CADSH3DImport::Fehler::Kind::keinHomeXML))
            << fall;
    for (const auto& [fall, text] : faelle("project"))
        EXPECT_EQ(fehler([&] {
                      CADLH3DImport::importieren(zip({{"p.xml", text}}), 10);
                  }),
                  10 + static_cast<int>(CADLH3DImport::Fehler::Kind::keinXML))
            << fall;

    // The byte order mark must be the first bytes and the XML declaration must follow at once.
    // "ort" is declared but appears only inside CDATA, where "&ort;" and "<x>" are plain text; a
    // real reference to it is refused above.
    const auto gut = [&](const std::string& r) {
        return "\xEF\xBB\xBF<?xml version='1.0' encoding='UTF-8' standalone='no'?>\n<!DOCTYPE " + r +
               " [\n"
               "<!ELEMENT " +
               r +
               " ANY>\n<!ATTLIST wall xStart CDATA #REQUIRED>\n<!ENTITY ort 'K&#252;che'>]>\n"
               "<!-- plan -->\n<" +
               r + "><level name='K&#252;che &amp; Bad'/><![CDATA[<x>&ort;]]>" + wand + "</" + r + ">\n";
    };
    // This local hides the helper function sh3d for the rest of the test, so later calls here have
    // to name the importer.
    const auto sh3d = CADSH3DImport::importieren(zip({{"Home.xml", gut("home")}}));
    EXPECT_EQ(sh3d.waende, 1);
    ASSERT_FALSE(sh3d.dokument.geschosse.empty());
    // The character reference and "&amp;" are resolved even though declared entities are refused:
    // both are built into XML and need no declaration.
    EXPECT_EQ(sh3d.dokument.geschosse[0].name, "K\u00fcche & Bad");
    EXPECT_EQ(CADLH3DImport::importieren(zip({{"p.xml", gut("project")}}), 10).waende, 1);
}

// Elements nested deeper than any plan: refused with their own error; as deep as allowed still reads.
TEST(CADHeimImport, NestingBeyondTheLimitIsRefused) {
    // Wraps the content in the given number of "g" elements: depth 2 around a wall gives
    // <g><g><wall/></g></g>. The loops keep this helper free of recursion at a depth of 100000.
    const auto verschachtelt = [](std::size_t tiefe, const std::string& innen) {
        std::string text;
        for (std::size_t i = 0; i < tiefe; ++i)
            text += "<g>";
        text += innen;
        for (std::size_t i = 0; i < tiefe; ++i)
            text += "</g>";
        return text;
    };
    const std::string wand = "<wall xStart='0' yStart='0' xEnd='100' yEnd='0'/>";
    const std::size_t erlaubt = CADXMLLauf::maxTiefe;
    // <project> and <home> are one level, the wall another.
    EXPECT_EQ(lhzd(verschachtelt(erlaubt - 2, wand)).waende, 1);
    // Root, erlaubt - 2 wrappers and the wall add up to exactly maxTiefe. The next check adds one
    // wrapper and is the first depth to be refused, so the two together pin down the limit.
    EXPECT_EQ(sh3d(verschachtelt(erlaubt - 2, wand)).waende, 1);
    EXPECT_EQ(fehler([&] { lhzd(verschachtelt(erlaubt - 1, wand)); }),
              10 + static_cast<int>(CADLH3DImport::Fehler::Kind::zuTief));
    // Far beyond the limit the same error must come, which a reader that only measured depth after
    // descending all the way would risk missing.
    EXPECT_EQ(fehler([&] { sh3d(verschachtelt(100000, wand)); }),
              static_cast<int>(CADSH3DImport::Fehler::Kind::zuTief));
}

// The host of each opening found through the walls' index is the one a pass over all the storey's
// walls finds, ties (the first wall) and odd tolerances included.
TEST(CADHeimImport, HostsThroughTheIndexAreThoseOfTheWholeSearch) {
    CADHeimplanerPlan::Plan plan;
    plan.geschosse = {{"eg", "EG", 0, 2800}, {"og", "OG", 2800, 2800}};
    // A fixed start value makes each run build the same plan, so a failing index can be
    // reproduced.
    std::uint64_t zustand = 12345;
    const auto zufall = [&](double bis) {
        // Unsigned arithmetic wraps by definition, so the sequence is the same on each platform.
        // Shifting by 11 leaves 53 bits, which a double holds exactly; dividing by 2^53 gives a
        // value from 0 up to but not including 1.
        zustand = zustand * 6364136223846793005ull + 1442695040888963407ull;
        return bis * static_cast<double>(zustand >> 11) / 9007199254740992.0;
    };
    for (int i = 0; i < 3000; ++i) {
        const CADPoint a{zufall(60000), zufall(60000)};
        // Every seventh wall is horizontal and up to 40000 long, the others reach at most 3000
        // each way, so the index has to cope with long and short walls together. Braces evaluate
        // their parts from left to right, which keeps the random sequence in a fixed order.
        const CADPoint b = i % 7 == 0 ? CADPoint{a.x + zufall(40000), a.y}
                                      : CADPoint{a.x + zufall(3000), a.y + zufall(3000)};
        plan.waende.push_back(
            {i % 3 == 0 ? std::optional<std::string>("og") : std::optional<std::string>("eg"), a, b,
             50 + zufall(400), 2500});
        // Six walls are doubled, at i = 0, 500 and so on up to 2500. Both copies are equally far
        // from any point, so only the id shows whether the first was chosen.
        if (i % 500 == 0) plan.waende.push_back(plan.waende.back()); // the same wall twice
    }
    plan.waende.push_back({"eg", {0, 0}, {0, 0}, 300, 2500}); // no length: never a host
    // Besides ordinary reaches there are a negative one, an infinite one and NaN, for which every
    // ordering comparison is false. An index that turns the reach into a search area must still
    // agree with the plain search on these.
    const double toleranzen[] = {
        0, 150, -40, 1e6, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
    for (int i = 0; i < 3000; ++i) {
        const auto& w = plan.waende[static_cast<std::size_t>(i) % plan.waende.size()];
        const double t = zufall(1);
        // Picks a point along the wall and moves it by up to 300 each way, so many openings lie
        // close enough to a host. Every eleventh is then thrown anywhere in the plan, where there
        // may be no wall at all.
        CADPoint p{w.start.x + t * (w.ende.x - w.start.x) + zufall(600) - 300,
                   w.start.y + t * (w.ende.y - w.start.y) + zufall(600) - 300};
        if (i % 11 == 0) p = {zufall(60000), zufall(60000)};
        // One opening in five names no storey and one an unknown storey; the rest take their
        // wall's. As 5 and 6 share no factor, each of these cases meets each of the six
        // tolerances.
        const std::optional<std::string> geschoss = i % 5 == 0   ? std::nullopt
                                                    : i % 5 == 1 ? std::optional<std::string>("unbekannt")
                                                                 : w.geschoss;
        plan.oeffnungen.push_back({geschoss, p, toleranzen[i % 6], 800, 2000, 0, OeffnungsArt::tuer});
    }
    const CADDocument d = CADHeimplanerPlan::dokument(plan, "T");

    // Relies on the document keeping the storeys in the plan's order, because the plan's short ids
    // are not looked up in it.
    std::map<std::string, kelvo::UUID> geschossIds{{"eg", d.geschosse[0].id}, {"og", d.geschosse[1].id}};
    std::vector<std::pair<kelvo::UUID, double>> erwartet;
    for (const auto& o : plan.oeffnungen) {
        // A missing storey and an unknown one both end at end(), and then all walls are
        // candidates.
        const auto g = o.geschoss ? geschossIds.find(*o.geschoss) : geschossIds.end();
        std::vector<const Wand*> alle;
        for (const auto& w : d.waende)
            if (g == geschossIds.end() || w.geschossId == g->second) alle.push_back(&w);
        // The candidates are passed in the document's order, so the first wall wins a tie here as
        // well. An opening without a host is left out, which is why the results can be compared
        // position by position.
        if (const auto wirt = CADSH3DImport::naechsteWand(o.punkt, alle, o.toleranz))
            erwartet.emplace_back(wirt->wand->id, wirt->abstand);
    }
    // Makes sure that enough openings found a host; two empty lists would agree as well.
    ASSERT_GT(erwartet.size(), 1000u);
    ASSERT_EQ(d.oeffnungen.size(), erwartet.size());
    for (std::size_t i = 0; i < erwartet.size(); ++i) {
        EXPECT_EQ(d.oeffnungen[i].wandId, erwartet[i].first) << i;
        // Compared exactly, with no tolerance: the index may only narrow down the candidates and
        // must not change how the distance is worked out.
        EXPECT_EQ(d.oeffnungen[i].abstandAufAchse, erwartet[i].second) << i;
    }
}

// A small archive whose XML would inflate to gigabytes, or whose text is so dense with elements that
// the tree would, is refused as too large before it costs that memory; within the limits it reads.
TEST(CADHeimImport, EntriesBeyondTheReadLimitsAreRefusedAsTooLarge) {
    const std::string wand = "<wall xStart='0' yStart='0' xEnd='100' yEnd='0'/>";
    // Claims 2 GiB inflated in the local header and the directory alike.
    const auto riese = [](std::vector<std::uint8_t> z) {
        // Writes the bytes 00 00 00 80, lowest first as ZIP stores its numbers, which is
        // 0x80000000 or 2147483648.
        const auto setze = [&](std::size_t at) {
            for (int i = 0; i < 4; ++i)
                z[at + i] = i == 3 ? 0x80 : 0;
        };
        // In a ZIP the inflated size stands 22 bytes after the start of a local header and 24
        // after that of a directory entry. The last byte written is at i + 27, so the bound of 30
        // keeps each write inside the vector.
        for (std::size_t i = 0; i + 30 < z.size(); ++i) {
            if (z[i] == 'P' && z[i + 1] == 'K' && z[i + 2] == 3 && z[i + 3] == 4) setze(i + 22);
            if (z[i] == 'P' && z[i + 1] == 'K' && z[i + 2] == 1 && z[i + 3] == 2) setze(i + 24);
        }
        return z;
    };
    using L = CADLH3DImport::Fehler::Kind;
    using S = CADSH3DImport::Fehler::Kind;
    EXPECT_EQ(fehler([&] {
                  CADLH3DImport::importieren(riese(zip({{"p.xml", "<p>" + wand + "</p>"}})), 10);
              }),
              10 + static_cast<int>(L::zuGross));
    EXPECT_EQ(fehler([&] {
                  CADSH3DImport::importieren(riese(zip({{"Home.xml", "<home>" + wand + "</home>"}})));
              }),
              static_cast<int>(S::zuGross));

    kelvo::interop::ContainerReadLimits grenzen;
    // 1 MiB, low enough to be crossed with little test data; limits not set here keep their
    // defaults.
    grenzen.maxEntrySize = 1 << 20;
    std::string dicht;
    for (int i = 0; i < 10000; ++i)
        dicht += "<a/>";
    const std::string lang(2 << 20, ' ');
    // The two texts meet different limits. dicht is 10000 times 4 bytes, 40000 in all and far
    // below 1 MiB, so only its number of elements can be the reason; lang is 2 MiB of blanks with
    // no element in it.
    for (const auto& innen : {dicht, lang}) {
        EXPECT_EQ(fehler([&] {
                      CADLH3DImport::importieren(zip({{"p.xml", "<p>" + innen + "</p>"}}), 10, grenzen);
                  }),
                  10 + static_cast<int>(L::zuGross));
        EXPECT_EQ(fehler([&] {
                      CADSH3DImport::importieren(zip({{"Home.xml", "<home>" + innen + "</home>"}}), grenzen);
                  }),
                  static_cast<int>(S::zuGross));
    }
    // Two entries are now too many, although both are tiny and Home.xml is valid. The archives
    // below hold one entry each and are read under the same limits, which shows that the limits
    // refuse nothing that fits.
    grenzen.maxEntryCount = 1;
    EXPECT_EQ(fehler([&] {
                  CADSH3DImport::importieren(zip({{"a", ""}, {"Home.xml", "<home/>"}}), grenzen);
              }),
              static_cast<int>(S::zuGross));
    EXPECT_EQ(CADLH3DImport::importieren(zip({{"p.xml", "<p>" + wand + "</p>"}}), 10, grenzen).waende, 1);
    EXPECT_EQ(CADSH3DImport::importieren(zip({{"Home.xml", "<home>" + wand + "</home>"}}), grenzen).waende,
              1);
    EXPECT_STREQ(CADLH3DImport::Fehler(L::zuGross).what(), "XML-Datei zu groß");
}

// A room with one point beyond the model, or written as a number that is not finite, is left out whole
// and counted, never reshaped without that point.
TEST(CADHeimImport, ARoomWithOnePointBeyondTheModelIsLeftOutWhole) {
    // Only the third corner varies, so three good points are left in each case. That would be
    // enough for a room in either importer, and a triangle would come out if the bad point were
    // just skipped.
    const auto quadrat = [](const std::string& x) {
        return "<room><point x='0' y='0'/><point x='100' y='0'/><point x='" + x +
               "' y='100'/><point x='0' y='100'/></room>";
    };
    // "1e9" and "-2e8" are finite but too large for the model once multiplied by 10; "1e400"
    // overflows a double and counts like "inf".
    for (const char* x : {"1e9", "-2e8", "inf", "nan", "1e400"}) {
        const auto s = sh3d(quadrat(x));
        EXPECT_EQ(s.raeume, 0) << x;
        EXPECT_EQ(s.verluste, (std::map<std::string, int>{{"room", 1}})) << x;
        const auto l = lhzd(quadrat(x));
        EXPECT_EQ(l.raeume, 0) << x;
        EXPECT_EQ(l.verluste, (std::map<std::string, int>{{"room", 1}})) << x;
        EXPECT_EQ(l.uebersprungen, (std::map<std::string, int>{{"project", 1}})) << x;
    }
    // The same square with an ordinary corner is the counter-check. It also fixes the order of the
    // points and the change of sign in y.
    const std::vector<CADPoint> ganz{{0, 0}, {1000, 0}, {1000, -1000}, {0, -1000}};
    const auto s = sh3d(quadrat("100"));
    ASSERT_EQ(s.raeume, 1);
    EXPECT_EQ(s.dokument.raeume[0].umriss, ganz);
    EXPECT_TRUE(s.verluste.empty());
    const auto l = lhzd(quadrat("100"));
    ASSERT_EQ(l.raeume, 1);
    EXPECT_EQ(l.dokument.raeume[0].umriss, ganz);
}

// Finite numbers beyond the model's limits are no numbers either: the element is left out and
// counted by name, beside elements that read.
TEST(CADHeimImport, ElementsBeyondTheModelAreLeftOutAndCounted) {
    const std::string gut = "<wall xStart='0' yStart='0' xEnd='100' yEnd='0'/>";
    const auto s = sh3d(gut + "<wall xStart='1e300' yStart='0' xEnd='1' yEnd='0'/>"
                              "<doorOrWindow x='50' y='0' width='1e9'/>"
                              "<room><point x='1e9' y='0'/><point x='0' y='-2e8'/></room>"
                              "<pieceOfFurniture x='1' y='-1e300'/>");
    EXPECT_EQ(s.waende, 1);
    // The counts cannot be negative, so a sum of 0 means that each is 0.
    EXPECT_EQ(s.oeffnungen + s.raeume + s.moebel, 0);
    // Names are kept in lower case, so doorOrWindow is found under "doororwindow". The room has
    // two bad points and still counts once: elements are counted, not numbers.
    EXPECT_EQ(s.verluste, (std::map<std::string, int>{
                              {"doororwindow", 1}, {"pieceoffurniture", 1}, {"room", 1}, {"wall", 1}}));
    EXPECT_TRUE(sh3d(gut).verluste.empty());

    const auto l = lhzd(gut + "<wall x1='0' y1='1e300' x2='1' y2='0'/><door x='50' y='0' width='-1e9'/>"
                              "<room><point x='0' y='0'/><point x='1e9' y='0'/><point x='1' y='1'/></room>"
                              "<item x='1e200' y='1'/>");
    EXPECT_EQ(l.waende, 1);
    EXPECT_EQ(l.oeffnungen + l.raeume + l.symbole, 0);
    EXPECT_EQ(l.verluste, (std::map<std::string, int>{{"door", 1}, {"item", 1}, {"room", 1}, {"wall", 1}}));
    // Losses are not kinds of no known name: those stay the file's own.
    EXPECT_EQ(l.uebersprungen, (std::map<std::string, int>{{"project", 1}}));

    // A non-finite number is one the model cannot hold; a missing or unreadable one is no loss.
    const std::string ohneZahl = "<wall xStart='0' yStart='0' xEnd='a' yEnd='0' thickness='5'/>"
                                 "<doorOrWindow x='50' width='90'/><pieceOfFurniture x='1' y='1,5'/>";
    // None of the elements in ohneZahl is counted: their numbers are "a", missing or "1,5", so the
    // file never gave a value that could be lost. The one loss is the wall with "inf", which is a
    // number.
    EXPECT_EQ(sh3d(gut + ohneZahl + "<wall xStart='0' yStart='inf' xEnd='1' yEnd='0'/>").verluste,
              (std::map<std::string, int>{{"wall", 1}}));
    EXPECT_EQ(lhzd(gut + ohneZahl + "<wall x1='0' y1='0' x2='nan' y2='0'/><door x='1' width='9'/>").verluste,
              (std::map<std::string, int>{{"wall", 1}}));
}

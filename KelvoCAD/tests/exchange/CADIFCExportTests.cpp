// IFC writer: strings, numbers, GlobalIds, the fixed frame, walls with layers and openings, stairs,
// spaces; web-ifc opens the file and counts what it finds.
#include "KelvoCAD/exchange/CADIFCExport.hpp"
#include "KelvoCAD/materials/CADMaterialKatalog.hpp"
#include "KelvoCAD/tests/exchange/DXFTestHilfen.hpp"
#include "KelvoCAD/tests/model/DokumentVorgaben.hpp"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace cad_ifc_export_tests {

using namespace kelvo;
using namespace kelvo::cad;

namespace {

// Returns what follows the "=" of each line starting with "#", so header lines drop out. The
// writer numbers from #1 without gaps, which puts #n at index n - 1: e[22] is #23. The index
// expectations below depend on this.
std::vector<std::string> daten(const std::string& ifc) {
    std::vector<std::string> out;
    std::istringstream ein(ifc);
    for (std::string z; std::getline(ein, z);)
        if (!z.empty() && z[0] == '#') out.push_back(z.substr(z.find('=') + 1));
    return out;
}

// Counts entries that begin with the text; rfind at position 0 looks nowhere else. Pass the
// opening bracket too, or "IFCMATERIAL" would also count IFCMATERIALLAYER and its relatives.
std::size_t zaehle(const std::vector<std::string>& e, const std::string& anfang) {
    std::size_t n = 0;
    for (const auto& z : e)
        n += z.rfind(anfang, 0) == 0;
    return n;
}

// True if one entry contains the text. Two calls joined by && may be satisfied by two different
// entries.
bool enthaelt(const std::vector<std::string>& e, const std::string& teil) {
    for (const auto& z : e)
        if (z.find(teil) != std::string::npos) return true;
    return false;
}

// The new document already has the storey and layer at index 0 that the helper wand refers to.
CADDocument einGeschoss() {
    return CADDocument::neu("Haus");
}

// A wall 2800 high on the first storey, centred on its axis, with no material and no type. Tests
// change single fields afterwards, and must do so before the wall is copied into the document.
Wand wand(const CADDocument& d, CADPoint a, CADPoint e, double dicke) {
    Wand w(UUID::generate(), d.geschosse[0].id, d.ebenen[0].id, a, e, dicke, 2800, WandAusrichtung::mittig,
           "", "vollwand");
    return w;
}

// Sits 1000 along the axis with a sill of 900. It is tied to the wall by id, so the wall in the
// document must be a copy of the one passed here.
Oeffnung oeffnung(const Wand& w, double breite, double hoehe, OeffnungsArt art) {
    Oeffnung o(UUID::generate(), w.id, w.ebeneId, 1000, breite, hoehe, 900, art, AnschlagSeite::links, false,
               std::nullopt, std::nullopt);
    return o;
}

} // namespace

TEST(CADIFCExport, StepStrings) {
    const std::pair<const char*, const char*> faelle[] = {
        {"Müller's Haus", "'Mueller''s Haus'"}, {"Straße…", "'StraSSe...'"},
        {"C:\\Pfad", "'C:\\\\Pfad'"},           {"Café Noël", "'Caf\\X2\\00E9\\X0\\ No\\X2\\00EB\\X0\\l'"},
        {"a\tb", "'a\\X2\\0009\\X0\\b'"},       {"\xF0\x9F\x8F\xA0", "'\\X2\\D83CDFE0\\X0\\'"},
        {"x\xFFy", "'x\\X2\\FFFD\\X0\\y'"},     {"", "''"},
    };
    for (const auto& [ein, aus] : faelle)
        EXPECT_EQ(CADIFCExport::text(ein), aus) << ein;
}

TEST(CADIFCExport, Numbers) {
    // Numbers are rounded to three decimals and keep a decimal point, which STEP requires of a
    // real: 3 becomes "3.0" and 1e16 "1.E+16". A small negative value keeps its sign, so "-0.0" is
    // expected output, and the stair test meets it again.
    const std::pair<double, const char*> faelle[] = {
        {1.2345678, "1.235"},   {-0.0004, "-0.0"}, {3, "3.0"},       {0.25, "0.25"},          {0, "0.0"},
        {1000000, "1000000.0"}, {-2.5, "-2.5"},    {1e16, "1.E+16"}, {-1.5e300, "-1.5E+300"},
    };
    for (const auto& [wert, text] : faelle)
        EXPECT_EQ(CADIFCExport::zahl(wert), text) << wert;
}

TEST(CADIFCExport, GlobalIdsAreFreshAndWellFormed) {
    const std::string alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_$";
    std::set<std::string> gesehen;
    for (int i = 0; i < 200; ++i) {
        const auto g = CADIFCExport::globalId();
        // 22 characters and the two quotes around them, so the id's own characters are g[1] to
        // g[22].
        ASSERT_EQ(g.size(), 24u);
        EXPECT_EQ(g.front(), '\'');
        EXPECT_EQ(g.back(), '\'');
        // 22 characters of 6 bits make 132, four more than the 128 bits of an id, so the first can
        // only be one of four.
        EXPECT_NE(std::string("0123").find(g[1]), std::string::npos) << g;
        // In the alphabet above these four stand at positions 0, 16, 32 and 48, so the last
        // character varies only in its upper two bits.
        EXPECT_NE(std::string("0GWm").find(g[22]), std::string::npos) << g;
        EXPECT_EQ(g.substr(1, 22).find_first_not_of(alphabet), std::string::npos) << g;
        gesehen.insert(g);
    }
    // The set drops repeats, so 200 entries mean that no two calls gave the same id.
    EXPECT_EQ(gesehen.size(), 200u);
}

TEST(CADIFCExport, EmptyDocumentIsTheFrameOnly) {
    CADDocument d = testhilfen::leeresDokument();
    d.titel = "Müller's Haus";
    const auto ifc = CADIFCExport::ifc(d);
    // The header is checked in two pieces because FILE_NAME has a time stamp between them that
    // changes from run to run.
    EXPECT_EQ(
        ifc.rfind("ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('ViewDefinition [CoordinationView]'),'2;1');\n"
                  "FILE_NAME('kelvocad-export.ifc','",
                  0),
        0u);
    EXPECT_NE(ifc.find("',('KelvoCAD'),('KelvoCREATE'),'KelvoCAD','KelvoCAD','');\nFILE_SCHEMA(('IFC4'));\n"
                       "ENDSEC;\nDATA;\n#1=IFCPERSON($,$,'KelvoCAD',$,$,$,$,$);\n"),
              std::string::npos);
    EXPECT_EQ(ifc.find('\r'), std::string::npos);
    EXPECT_TRUE(ifc.ends_with(";\nENDSEC;\nEND-ISO-10303-21;\n"));
    const auto e = daten(ifc);
    // The frame takes #1 to #22, so in a document with a storey the first line of its own is #23.
    ASSERT_EQ(e.size(), 22u);
    EXPECT_EQ(e[3], "IFCAPPLICATION(#2,'0.7.5-alpha','KelvoCAD','KelvoCAD');");
    // Fixed lines write "0." and "1.", while values that pass through zahl come out as "0.0".
    // Expected texts have to match the spelling of their source.
    EXPECT_EQ(e[9], "IFCDIRECTION((0.,1.));");
    EXPECT_EQ(e[10], "IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-05,#9,#10);");
    // Compared from the end because the entry begins with a GlobalId that is new on each export.
    EXPECT_TRUE(e[15].ends_with(",#5,'Mueller''s Haus',$,$,$,$,(#11),#15);")) << e[15];
    EXPECT_TRUE(e[17].ends_with(",#5,'Grundstueck',$,$,#17,$,$,.ELEMENT.,$,$,$,$,$);")) << e[17];
    EXPECT_TRUE(e[19].ends_with(",#5,'Mueller''s Haus',$,$,#19,$,$,.ELEMENT.,$,$,$);")) << e[19];
}

TEST(CADIFCExport, StoreysWithElevation) {
    auto d = einGeschoss();
    d.geschosse.bearbeiten()[0].hoehenlage = 2800;
    // A copy of the first storey, which needs an id of its own so that the document holds two
    // different storeys.
    auto keller = d.geschosse[0];
    keller.id = UUID::generate();
    keller.name = "KG";
    keller.hoehenlage = -2500;
    d.geschosse.bearbeiten().push_back(keller);
    const auto e = daten(CADIFCExport::ifc(d));
    // 2800 mm are written as 2.8, in metres. Each storey takes four lines, point, axes, placement
    // and the storey itself: #23 to #26 and #27 to #30.
    EXPECT_EQ(e[22], "IFCCARTESIANPOINT((0.0,0.0,2.8));");
    EXPECT_EQ(e[23], "IFCAXIS2PLACEMENT3D(#23,#7,#6);");
    EXPECT_EQ(e[24], "IFCLOCALPLACEMENT(#19,#24);");
    EXPECT_TRUE(e[25].ends_with(",#5,'EG',$,$,#25,$,$,.ELEMENT.,2.8);")) << e[25];
    EXPECT_TRUE(e[29].ends_with(",#5,'KG',$,$,#29,$,$,.ELEMENT.,-2.5);")) << e[29];
    // One relation, #31, places both storeys under #20, after the last of them has been written.
    EXPECT_TRUE(e[30].ends_with(",#5,$,$,#20,(#26,#30));")) << e[30];
    EXPECT_EQ(e.size(), 31u);
}

TEST(CADIFCExport, WallBodyPlacementAndContainment) {
    auto d = einGeschoss();
    // Four walls for four cases: an ordinary one, one with its body beside the axis, one whose
    // storey is not in the document, and one without length.
    auto w = wand(d, {1000, 0}, {6000, 0}, 240);
    auto links = wand(d, {0, 0}, {0, 4000}, 300);
    links.ausrichtung = WandAusrichtung::links;
    auto fremd = wand(d, {0, 0}, {1000, 0}, 100);
    fremd.geschossId = UUID::generate();
    auto nullLang = wand(d, {5, 5}, {5, 5}, 100);
    d.waende = {w, links, fremd, nullLang};
    const auto e = daten(CADIFCExport::ifc(d));
    // After the storey (#23–#26) and its aggregation (#27).
    const std::vector<std::string> erwartet = {
        "IFCDIRECTION((1.0,0.0,0.));",
        "IFCCARTESIANPOINT((1.0,0.0,0.0));",
        "IFCAXIS2PLACEMENT3D(#29,#7,#28);",
        "IFCLOCALPLACEMENT(#25,#30);",
        "IFCCARTESIANPOINT((2.5,0.0));",
        "IFCAXIS2PLACEMENT2D(#32,$);",
        "IFCRECTANGLEPROFILEDEF(.AREA.,$,#33,5.0,0.24);",
        "IFCCARTESIANPOINT((0.0,0.0,0.0));",
        "IFCAXIS2PLACEMENT3D(#35,#7,#6);",
        "IFCEXTRUDEDAREASOLID(#34,#36,#7,2.8);",
        "IFCSHAPEREPRESENTATION(#11,'Body','SweptSolid',(#37));",
        "IFCPRODUCTDEFINITIONSHAPE($,$,(#38));",
    };
    // Index 27 is #28, the first line of the first wall. It starts at x = 1.0 and is 5.0 long, so
    // the profile's centre lies at 2.5 in the wall's own coordinates.
    for (std::size_t i = 0; i < erwartet.size(); ++i)
        EXPECT_EQ(e[27 + i], erwartet[i]) << i;
    EXPECT_TRUE(e[39].rfind("IFCWALLSTANDARDCASE('", 0) == 0 &&
                e[39].ends_with(",#5,'Wand 1',$,$,#31,#39,$,$);"))
        << e[39];
    // A wall aligned to its left keeps its body left of the axis: centre 0.15 to the left.
    EXPECT_TRUE(enthaelt(e, "IFCCARTESIANPOINT((2.0,0.15));"));
    // The wall of an unknown storey is still exported, but with "$" for a parent placement and
    // without a place in the containment below.
    EXPECT_TRUE(enthaelt(e, ",#5,'Wand 3',$,$,"));
    // The wall without length is skipped. Names count the position in the document, so a skipped
    // wall would leave a gap in the numbering.
    EXPECT_FALSE(enthaelt(e, "'Wand 4'"));
    EXPECT_TRUE(enthaelt(e, "IFCLOCALPLACEMENT($,"));
    ASSERT_EQ(zaehle(e, "IFCRELCONTAINEDINSPATIALSTRUCTURE("), 1u);
    // Only #40 and #58, the two walls of the storey, are contained in #26.
    EXPECT_TRUE(e.back().ends_with(",#5,$,$,(#40,#58),#26);")) << e.back();
}

TEST(CADIFCExport, WallTypeLayersShareOneSetAndUsage) {
    auto d = einGeschoss();
    CADWandTyp typ(UUID::generate(), "Außenwand", {{"Ziegel", 240, {}}, {"", 120, {}}});
    d.wandtypen = CADListe<CADWandTyp>{typ};
    auto a = wand(d, {0, 0}, {5000, 0}, 360);
    a.wandtypId = typ.id;
    auto b = wand(d, {5000, 0}, {5000, 4000}, 360);
    b.wandtypId = typ.id;
    b.ausrichtung = WandAusrichtung::rechts;
    d.waende = {a, b};
    const auto e = daten(CADIFCExport::ifc(d));
    EXPECT_EQ(zaehle(e, "IFCWALLSTANDARDCASE("), 2u);
    EXPECT_EQ(zaehle(e, "IFCMATERIAL("), 2u);
    // The second layer has no material name and takes the name of the wall type, with ß written as
    // SS.
    EXPECT_TRUE(enthaelt(e, "IFCMATERIAL('AuSSenwand',$,$);"));
    EXPECT_EQ(zaehle(e, "IFCMATERIALLAYER("), 2u);
    EXPECT_TRUE(enthaelt(e, ",0.24,$,$,$,$,$);"));
    EXPECT_EQ(zaehle(e, "IFCMATERIALLAYERSET("), 1u);
    EXPECT_EQ(zaehle(e, "IFCMATERIALLAYERSETUSAGE("), 2u);
    // The layer set is shared, but the offset depends on the alignment, so each wall has its own
    // usage. The centred wall of 360 starts 0.18 from its axis, the one aligned to the right at
    // 0.0.
    EXPECT_TRUE(enthaelt(e, ",.AXIS2.,.NEGATIVE.,0.18,$);"));
    EXPECT_TRUE(enthaelt(e, ",.AXIS2.,.NEGATIVE.,0.0,$);"));
    EXPECT_EQ(zaehle(e, "IFCRELASSOCIATESMATERIAL("), 2u);
}

TEST(CADIFCExport, WallsWithoutTypeGetOneLayerOfTheirMaterial) {
    auto d = einGeschoss();
    auto ziegel = wand(d, {0, 0}, {5000, 0}, 240);
    ziegel.material = "Ziegel";
    auto ziegel2 = wand(d, {5000, 0}, {5000, 4000}, 240);
    ziegel2.material = "Ziegel";
    auto dick = wand(d, {0, 4000}, {5000, 4000}, 365);
    dick.material = "Ziegel";
    auto holz = wand(d, {0, 0}, {0, 4000}, 100);
    holz.materialId = CADMaterialKatalog::holz().id;
    auto leer = wand(d, {1000, 0}, {1000, 4000}, 115);
    // Five walls with three materials: two alike in Ziegel 240, one in Ziegel 365, one that names
    // its material by id only, and one with none, which is written as "ohne Angabe".
    d.waende = {ziegel, ziegel2, dick, holz, leer};
    const auto e = daten(CADIFCExport::ifc(d));
    EXPECT_EQ(zaehle(e, "IFCWALLSTANDARDCASE("), 5u);
    EXPECT_EQ(zaehle(e, "IFCMATERIAL("), 3u);
    EXPECT_TRUE(enthaelt(e, "IFCMATERIAL('Ziegel',$,$);"));
    EXPECT_TRUE(enthaelt(e, "IFCMATERIAL('Holz',$,$);"));
    EXPECT_TRUE(enthaelt(e, "IFCMATERIAL('ohne Angabe',$,$);"));
    // One set per material and thickness, shared by the walls that have both alike.
    EXPECT_EQ(zaehle(e, "IFCMATERIALLAYERSET("), 4u);
    EXPECT_TRUE(enthaelt(e, ",0.24,$,$,$,$,$);") && enthaelt(e, ",0.365,$,$,$,$,$);"));
    EXPECT_EQ(zaehle(e, "IFCMATERIALLAYERSETUSAGE("), 5u);
    EXPECT_EQ(zaehle(e, "IFCRELASSOCIATESMATERIAL("), 5u);
}

TEST(CADIFCExport, OpeningsVoidAndFillTheirWall) {
    auto d = einGeschoss();
    d.geschosse.bearbeiten()[0].hoehenlage = 3000;
    auto w = wand(d, {0, 0}, {5000, 0}, 365);
    d.waende = {w};
    // A window, a passage and a door of width 0. The last is left out altogether, so the one
    // IFCDOOR is the passage, which is filled like a door.
    d.oeffnungen = {oeffnung(w, 1010, 1260, OeffnungsArt::fenster),
                    oeffnung(w, 900, 2100, OeffnungsArt::durchgang),
                    oeffnung(w, 0, 2100, OeffnungsArt::tuer)};
    const auto e = daten(CADIFCExport::ifc(d));
    EXPECT_EQ(zaehle(e, "IFCWINDOW("), 1u);
    EXPECT_EQ(zaehle(e, "IFCDOOR("), 1u);
    EXPECT_EQ(zaehle(e, "IFCOPENINGELEMENT("), 2u);
    EXPECT_EQ(zaehle(e, "IFCRELVOIDSELEMENT("), 2u);
    EXPECT_EQ(zaehle(e, "IFCRELFILLSELEMENT("), 2u);
    EXPECT_TRUE(enthaelt(e, ",1.26,1.01,.NOTDEFINED.,$,$);"));
    // The cut is 0.385 deep in a wall of 0.365, 20 mm more than the wall, so it doesn't end flush
    // with the wall's faces.
    EXPECT_TRUE(enthaelt(e, "IFCRECTANGLEPROFILEDEF(.AREA.,$,#") && enthaelt(e, ",1.01,0.385);"));
    // 1000 along the axis gives 1.0; the height is the storey's 3000 plus the sill of 900, so 3.9.
    EXPECT_TRUE(enthaelt(e, "IFCCARTESIANPOINT((1.0,0.0,3.9));"));
}

TEST(CADIFCExport, StairDirectionsAndProfile) {
    auto d = einGeschoss();
    CADTreppe t(UUID::generate(), d.geschosse[0].id, d.ebenen[0].id, "Treppe", {1000, 2000}, 90, 1000, 16,
                2800, std::nullopt);
    d.treppen = CADListe<CADTreppe>{t};
    const auto e = daten(CADIFCExport::ifc(d));
    EXPECT_TRUE(enthaelt(e, "IFCDIRECTION((0.0,1.0,0.));"));
    // At 90 degrees the cosine is not exactly 0 in floating point, and the rounded rest appears as
    // "-0.0".
    EXPECT_TRUE(enthaelt(e, "IFCDIRECTION((1.0,-0.0,0.));"));
    // The stair's point (1000, 2000) is moved by half the width of 1000 against the cross
    // direction, which gives x = 0.5.
    EXPECT_TRUE(enthaelt(e, "IFCCARTESIANPOINT((0.5,2.0,0.0));"));
    // All 16 steps are drawn in a single profile, not as one body each.
    EXPECT_EQ(zaehle(e, "IFCPOLYLINE("), 1u);
    EXPECT_EQ(zaehle(e, "IFCSTAIR("), 1u);
    EXPECT_TRUE(enthaelt(e, ",#5,'Treppe',$,$,"));
    EXPECT_TRUE(enthaelt(e, ",$,.STRAIGHT_RUN_STAIR.);"));
}

TEST(CADIFCExport, RoofsAreTessellatedAndSkippedWithoutMesh) {
    auto d = einGeschoss();
    CADDach dach(UUID::generate(), d.geschosse[0].id, d.ebenen[0].id, "Dach", CADDach::Form::krueppelwalm,
                 {5000, 4000}, 10000, 8000, 0, 40, 3000, 0, std::nullopt, std::nullopt);
    auto flach = dach; // no pitch: no mesh
    flach.id = UUID::generate();
    flach.neigungGrad = 0;
    flach.name = "Flach";
    d.daecher = CADListe<CADDach>{dach, flach};
    const auto e = daten(CADIFCExport::ifc(d));
    // Only the pitched roof arrives. With a pitch of 0 there is no mesh, and the roof is dropped
    // whole, name included, with no empty body left behind.
    EXPECT_EQ(zaehle(e, "IFCROOF("), 1u);
    EXPECT_TRUE(enthaelt(e, ",#5,'Dach',$,$,"));
    EXPECT_TRUE(enthaelt(e, ",$,.HIPPED_GABLE_ROOF.);"));
    EXPECT_EQ(zaehle(e, "IFCTRIANGULATEDFACESET("), 1u);
    EXPECT_TRUE(enthaelt(e, ",'Body','Tessellation',(#"));
    EXPECT_FALSE(enthaelt(e, "'Flach'"));
}

TEST(CADIFCExport, RoomsAreSpacesAggregatedUnderTheirStorey) {
    auto d = einGeschoss();
    Raum r(UUID::generate(), d.geschosse[0].id, d.ebenen[0].id, {{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}},
           "Raum", {}, 2500, {}, std::nullopt, std::nullopt, std::nullopt, FlaechenErmittlung::licht, {}, {},
           {}, 0, std::nullopt, std::nullopt);
    auto leer = r;
    leer.id = UUID::generate();
    leer.name = "";
    leer.umriss = {};
    // The same room twice and one with neither name nor outline. None is filtered out: the last is
    // written with fewer lines and named "Raum 3" after its position.
    d.raeume = {r, r, leer};
    const auto e = daten(CADIFCExport::ifc(d));
    EXPECT_EQ(zaehle(e, "IFCSPACE("), 3u);
    EXPECT_TRUE(enthaelt(e, ",#5,'Raum 3',$,$,"));
    // 4000 by 3000 mm gives 12.0 square metres.
    EXPECT_TRUE(enthaelt(e, "IFCQUANTITYAREA('GrossFloorArea',$,$,12.0,$);"));
    EXPECT_TRUE(enthaelt(e, "IFCLOCALPLACEMENT(#25,#9);"));
    // Spaces hang below their storey by aggregation, so without walls or other elements there is
    // no containment relation at all.
    EXPECT_EQ(zaehle(e, "IFCRELCONTAINEDINSPATIALSTRUCTURE("), 0u);
    EXPECT_TRUE(e.back().rfind("IFCRELAGGREGATES(", 0) == 0 && e.back().ends_with(",#26,(#31,#38,#43));"))
        << e.back();
}

TEST(CADIFCExport, WebIfcCountsWallsOpeningsAndSpaces) {
    auto d = einGeschoss();
    CADWandTyp typ(UUID::generate(), "Innenwand", {{"Kalksandstein", 115, {}}});
    d.wandtypen = CADListe<CADWandTyp>{typ};
    auto a = wand(d, {0, 0}, {5000, 0}, 240);
    auto b = wand(d, {5000, 0}, {5000, 4000}, 115);
    b.wandtypId = typ.id;
    // One wall without a type and one with, so both ways to a layer set are covered.
    d.waende = {a, b};
    d.oeffnungen = {oeffnung(a, 1010, 1260, OeffnungsArt::fenster),
                    oeffnung(b, 900, 2100, OeffnungsArt::tuer)};
    Raum r(UUID::generate(), d.geschosse[0].id, d.ebenen[0].id, {{0, 0}, {5000, 0}, {5000, 4000}, {0, 4000}},
           "Küche", {}, 2500, {}, std::nullopt, std::nullopt, std::nullopt, FlaechenErmittlung::licht, {}, {},
           {}, 0, std::nullopt, std::nullopt);
    d.raeume = {r};
    CADDach dach(UUID::generate(), d.geschosse[0].id, d.ebenen[0].id, "Dach", CADDach::Form::satteldach,
                 {2500, 2000}, 6000, 5000, 0, 35, 2800, 0, std::nullopt, std::nullopt);
    d.daecher = CADListe<CADDach>{dach};
    dxftest::TempOrdner ordner;
    const auto pfad = ordner.schreibe("m.ifc", CADIFCExport::ifc(d));
    const std::string zaehler = KELVO_FIXTURES_DIR "/../../../../scripts/node/ifc-zaehlen.js";
    // Needs node on the machine. The output is added to the message, as the exit status alone
    // wouldn't say what the script disliked.
    const auto [status, aus] = dxftest::ausfuehren("node " + zaehler + " " + pfad);
    ASSERT_EQ(status, 0) << aus;
    // The blank after each number belongs to the text: without it "IFCDOOR=1" would also match a
    // count of 10 or more. IFCWALL is 0 because the walls are written as IFCWALLSTANDARDCASE.
    for (const char* erwartet :
         {"IFCPROJECT=1 ", "IFCBUILDINGSTOREY=1 ", "IFCWALL=0 ", "IFCWALLSTANDARDCASE=2 ",
          "IFCOPENINGELEMENT=2 ", "IFCDOOR=1 ", "IFCWINDOW=1 ", "IFCSPACE=1 ",
          "IFCRELCONTAINEDINSPATIALSTRUCTURE=1 ", "IFCMATERIALLAYERSETUSAGE=2 ", "IFCROOF=1 "})
        EXPECT_NE(aus.find(erwartet), std::string::npos) << erwartet << "\n" << aus;
    // Both walls, the door, the window and the tessellated roof stream geometry.
    EXPECT_NE(aus.find("geometrie=5"), std::string::npos) << aus;
    // Each wall reaches a layer set through its association: the type's, or its own single layer.
    const std::string materialien = KELVO_FIXTURES_DIR "/../../../../scripts/node/ifc-materialien.js";
    const auto [s2, m] = dxftest::ausfuehren("node " + materialien + " " + pfad);
    ASSERT_EQ(s2, 0) << m;
    EXPECT_NE(m.find("waende=2 mitSchichtsatz=2"), std::string::npos) << m;
    // The typed wall must carry the type's name and its layer of 115 mm, read back in metres.
    EXPECT_NE(m.find("Innenwand Kalksandstein:0.115"), std::string::npos) << m;
}

} // namespace cad_ifc_export_tests

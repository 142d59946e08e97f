// Reloading a mesh reference through the controller with a stand-in Blender: refusals reach the
// completion and change nothing, a reload replaces the reference with its id as one undo step.
#include "KelvoCAD/blender/CADBlenderFormate.hpp"
#include "KelvoCAD/blender/CADMeshReferenzAnbindung.hpp"
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/tests/blender/BlenderTestHilfen.hpp"
#include "KelvoReactiveKit/MainExecutor.hpp"
#include "KelvoReactiveKit/SerialQueue.hpp"

#include <gtest/gtest.h>

#include <chrono>

using namespace kelvo;
using namespace kelvo::cad;
using namespace kelvo::cad::blendertest;
namespace BF = kelvo::cad::CADBlenderFormate;

// The controller reads and cuts meshes through the services the blender library fills.
const bool nachladenMeshDienste = (kelvo::cad::CADMeshReferenzAnbindung::alsStandardAnbinden(), true);

namespace {

// Starts the reload and pumps the main queue until its completion ran.
std::optional<CADNachladenErgebnis> nachladen(CADWerkzeugController& c, const UUID& id, double massstab,
                                              const std::optional<std::string>& blender) {
    reactive::MainExecutor haupt;
    reactive::SerialQueue hintergrund("nachladen-test");
    std::optional<CADNachladenErgebnis> ergebnis;
    c.meshReferenzNachladen(id, massstab, blender, hintergrund, haupt,
                            [&](const CADNachladenErgebnis& e) { ergebnis = e; });
    EXPECT_FALSE(ergebnis); // never inside the call
    haupt.runUntil([&] { return ergebnis.has_value(); }, std::chrono::seconds(60));
    return ergebnis;
}

std::optional<BF::Fehler::Kind> fehlerArt(const std::optional<CADNachladenErgebnis>& e) {
    if (!e) return std::nullopt;
    try {
        e->wert();
    } catch (const BF::Fehler& f) {
        return f.kind;
    }
    return std::nullopt;
}

CADMeshReferenz referenz(const std::string& quelle, const std::optional<std::string>& url) {
    CADMeshReferenz r(UUID::generate(), "Alt " + quelle, quelle, {0, 0, 0, 1, 0, 0, 0, 1, 0},
                      {0, 0, 1, 0, 0, 1, 0, 0, 1}, std::nullopt, url, std::nullopt, "CC BY");
    return r;
}

// A Blender that answers with one triangle scaled by its last argument (the scale) and records its
// arguments.
std::string antwortenderBlender(const fs::path& ordner) {
    return falscherBlender(ordner, "echo \"$@\" > '" + (ordner / "argumente.txt").string() + "'\n" +
                                       R"(for a; do m=$a; done
echo "KELVOCAD_MESCH {\"objekte\":1,\"positionen\":[0,0,0,$m,0,0,0,$m,0],\"normalen\":[0,0,1,0,0,1,0,0,1]}")");
}

} // namespace

TEST(MeshReferenzNachladen, RefusalsReachTheCompletionAndChangeNothing) {
    using K = BF::Fehler::Kind;
    const auto ordner = frischerOrdner("nachladen");
    schreibe(ordner / "haus.glb", "glb");
    const std::string blender = antwortenderBlender(ordner);
    CADWerkzeugController c;
    const auto ohneURL = c.meshReferenzEinlesen(referenz("a.glb", std::nullopt));
    const auto leereURL = c.meshReferenzEinlesen(referenz("b.glb", ""));
    const auto glb = c.meshReferenzEinlesen(referenz("haus.glb", (ordner / "haus.glb").string()));
    const auto obj = c.meshReferenzEinlesen(referenz("haus.obj", (ordner / "haus.obj").string()));
    const auto fehlt = c.meshReferenzEinlesen(referenz("weg.glb", (ordner / "weg.glb").string()));
    schreibe(ordner / "flucht.glb", glbMit(R"({"buffers":[{"uri":"/etc/passwd"}]})"));
    const auto flucht = c.meshReferenzEinlesen(referenz("flucht.glb", (ordner / "flucht.glb").string()));
    const auto vorher = c.dokument();
    const int schritte = c.anzahlUndoSchritte();
    const auto stumm = frischerOrdner("stumm");
    const struct {
        UUID id;
        double massstab;
        std::optional<std::string> blender;
        K erwartet;
    } faelle[] = {
        {UUID::generate(), 1000, blender, K::referenzNichtImDokument},
        {ohneURL.id, 1000, blender, K::referenzOhneQuelle},
        {leereURL.id, 1000, blender, K::referenzOhneQuelle},
        {glb.id, 0, blender, K::massstabUngueltig},
        {glb.id, -5, blender, K::massstabUngueltig},
        {obj.id, 1000, blender, K::ungueltigeQuelle},
        {fehlt.id, 1000, blender, K::ungueltigeQuelle},
        {glb.id, 1000, (ordner / "haus.glb").string(), K::blenderNichtGefunden},
        {glb.id, 1000, falscherBlender(stumm, "exit 0"), K::leserZeileFehlt},
        {flucht.id, 1000, blender, K::verweisAusserhalb},
        // The stand-in answers with corners at the scale: beyond the model's limit.
        {glb.id, 2e9, blender, K::ausserhalbDesModells},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(fehlerArt(nachladen(c, f.id, f.massstab, f.blender)), f.erwartet)
            << static_cast<int>(f.erwartet);
        EXPECT_EQ(c.dokument(), vorher);
        EXPECT_EQ(c.anzahlUndoSchritte(), schritte);
    }
}

TEST(MeshReferenzNachladen, ReplacesTheReferenceWithItsId) {
    const auto ordner = frischerOrdner("nachladen");
    schreibe(ordner / "haus.glb", "glb");
    const std::string blender = antwortenderBlender(ordner);
    const std::string url = (ordner / "haus.glb").string();
    // Two references of one file name: the second is reloaded, the first stays as it was.
    const auto erste = referenz("haus.glb", url);
    auto zweite = referenz("haus.glb", url);
    zweite.name = "Zweite";
    zweite.fremddatei = std::vector<std::uint8_t>{7};
    CADDocument d = CADWerkzeugController::standardDokument();
    d.meshReferenzen = {erste, zweite};
    CADWerkzeugController c(d);
    const int schritte = c.anzahlUndoSchritte();

    const auto e = nachladen(c, zweite.id, 25.4, blender);
    ASSERT_TRUE(e);
    const CADMeshReferenz neu = e->wert();
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 1);
    const auto& liste = c.dokument().meshReferenzen;
    ASSERT_EQ(liste.size(), 2u);
    EXPECT_EQ(liste[0], erste);
    EXPECT_EQ(liste[1], neu);
    EXPECT_EQ(neu.id, zweite.id);
    EXPECT_EQ(neu.name, "Zweite");
    EXPECT_EQ(neu.quelle, "haus.glb");
    EXPECT_EQ(neu.massstab, 25.4);
    EXPECT_EQ(neu.positionen[3], 25.4);
    EXPECT_FALSE(neu.lizenz);
    EXPECT_FALSE(neu.fremddatei);
    // Outside files never run their scripts.
    EXPECT_NE(lies(ordner / "argumente.txt").find("--disable-autoexec"), std::string::npos);

    // Deleted while Blender reads (by undoing its taking in): it comes back as a new reference at the end.
    const auto dritte = c.meshReferenzEinlesen(referenz("dritte.glb", url));
    reactive::MainExecutor haupt;
    reactive::SerialQueue hintergrund("nachladen-test");
    std::optional<CADNachladenErgebnis> ergebnis;
    c.meshReferenzNachladen(dritte.id, 10, blender, hintergrund, haupt,
                            [&](const CADNachladenErgebnis& x) { ergebnis = x; });
    c.rueckgaengig();
    ASSERT_EQ(c.dokument().meshReferenzen.size(), 2u);
    ASSERT_TRUE(haupt.runUntil([&] { return ergebnis.has_value(); }, std::chrono::seconds(60)));
    ASSERT_EQ(c.dokument().meshReferenzen.size(), 3u);
    EXPECT_EQ(c.dokument().meshReferenzen[2], ergebnis->wert());
    EXPECT_NE(ergebnis->wert().id, dritte.id);
    EXPECT_EQ(ergebnis->wert().name, "Alt dritte.glb");
    EXPECT_EQ(ergebnis->wert().quelle, "haus.glb"); // the file's own name

    // A controller gone before the reading ends is left alone.
    auto kurz = std::make_unique<CADWerkzeugController>(c.dokument());
    bool gerufen = false;
    kurz->meshReferenzNachladen(zweite.id, 10, blender, hintergrund, haupt, [&](auto&) { gerufen = true; });
    kurz.reset();
    // The queue is serial: once this marker is back, so is the reload's continuation.
    bool marke = false;
    hintergrund.post([&] { haupt.post([&] { marke = true; }); });
    ASSERT_TRUE(haupt.runUntil([&] { return marke; }, std::chrono::seconds(60)));
    EXPECT_FALSE(gerufen);
}

// Linked Blender outputs: placement, one link per target program, staleness and the re-render loop.
#include "KelvoCAD/blender/BlenderAblageLogik.hpp"
#include "KelvoCAD/tests/blender/BlenderTestHilfen.hpp"
#include "KelvoCAD/tests/model/DokumentVorgaben.hpp"
#include "KelvoInteropKit/linked/LinkedObjectService.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>

using namespace kelvo;
using namespace kelvo::cad;
using namespace kelvo::cad::blendertest;
namespace AL = kelvo::cad::BlenderAblageLogik;

namespace {

// Checks the path from a document's file name to its render folder, on to the registered links and
// the loop that renders due ones again. Short text files stand for the models and lambdas for the
// render, so no Blender runs. Each test that links builds its own Verknuepfung, which keeps its
// registry and monitor apart from those of other tests. Staleness rests on file times, so the
// tests set them by hand instead of relying on how fast two writes follow each other.
struct Verknuepfung {
    std::shared_ptr<interop::LinkedObjectRegistry> registry =
        std::make_shared<interop::LinkedObjectRegistry>();
    // Members initialise in declaration order, so registry must stay above monitor, which is
    // created from it.
    std::shared_ptr<interop::LinkedObjectMonitor> monitor =
        interop::LinkedObjectMonitor::create(registry, 3600, false);
};

} // namespace

TEST(BlenderAblage, OrtDerAusgaben) {
    // A document without a path has no place to derive a folder from, so the answer is to save
    // first.
    EXPECT_EQ(AL::vorbereiten(std::nullopt), AL::Vorbereitung(AL::ErstSichern{}));
    EXPECT_EQ(AL::vorbereiten(fs::path("/p/Haus.qvcad")), AL::Vorbereitung(AL::Rendern{"/p/Haus-render"}));
    // Only the last extension is dropped: Haus.v2.qvcad keeps its .v2 in the folder name.
    EXPECT_EQ(AL::vorbereiten(fs::path("/p/Haus.v2.qvcad")),
              AL::Vorbereitung(AL::Rendern{"/p/Haus.v2-render"}));
    EXPECT_EQ(AL::glbZiel("/p/Haus.qvcad", "Haus 2"), fs::path("/p/Haus-render/Haus 2.glb"));
    // Each slash in the title becomes an underscore and one more goes in front, so ../../x ends as
    // the single file name _.._.._x inside the render folder.
    EXPECT_EQ(AL::glbZiel("/p/Haus.qvcad", "../../x"), fs::path("/p/Haus-render/_.._.._x.glb"));
}

TEST(BlenderAblage, EinLinkJeZielprogramm) {
    Verknuepfung v;
    const auto ordner = frischerOrdner("ablage");
    const fs::path qvcad = ordner / "Haus.qvcad", glb = ordner / "Haus.glb";
    schreibe(glb, "glb");
    const auto d = haus();
    // Three calls but two links: the second for app.a does not add another, because the house's
    // first storey supplies the same target object id both times.
    AL::verknuepfen(d, qvcad, glb, v.registry, "app.a", v.monitor);
    const auto zweiter = AL::verknuepfen(d, qvcad, glb, v.registry, "app.a", v.monitor);
    AL::verknuepfen(d, qvcad, glb, v.registry, "app.b", v.monitor);
    const auto links = v.registry->linksForDocument(qvcad.string());
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(v.registry->linksForApp("app.a").size(), 1u);
    EXPECT_EQ(zweiter.targetObjectID, d.geschosse[0].id);
    EXPECT_EQ(zweiter.sourcePath, glb.string());
    EXPECT_EQ(zweiter.updatePolicy, interop::LinkedUpdatePolicy::manual);
    // Without storeys every link gets a fresh target object id.
    CADDocument leer = testhilfen::leeresDokument();
    EXPECT_NE(AL::verknuepfen(leer, qvcad, glb, v.registry, "app.c", v.monitor).targetObjectID,
              AL::verknuepfen(leer, qvcad, glb, v.registry, "app.c", v.monitor).targetObjectID);
}

TEST(BlenderAblage, VeraltetNurWennDasDokumentJuengerIst) {
    const auto ordner = frischerOrdner("ablage");
    const fs::path qvcad = ordner / "Haus.qvcad", glb = ordner / "Haus.glb";
    schreibe(qvcad, "d");
    EXPECT_FALSE(AL::renderVeraltet(qvcad, glb));
    // With either file missing there is nothing to compare, so neither case counts as stale.
    EXPECT_FALSE(AL::renderVeraltet(ordner / "fehlt.qvcad", qvcad));
    schreibe(glb, "g");
    const auto jetzt = fs::file_time_type::clock::now();
    // Equal times are the boundary: the document must be strictly newer, so 0 s apart is fresh and
    // 5 s apart is stale.
    fs::last_write_time(qvcad, jetzt);
    fs::last_write_time(glb, jetzt);
    EXPECT_FALSE(AL::renderVeraltet(qvcad, glb));
    fs::last_write_time(glb, jetzt - std::chrono::seconds(5));
    EXPECT_TRUE(AL::renderVeraltet(qvcad, glb));
}

TEST(BlenderAblage, AktualisierenRendertDieFaelligenNacheinander) {
    Verknuepfung v;
    const auto ordner = frischerOrdner("ablage");
    const fs::path qvcad = ordner / "Haus.qvcad";
    schreibe(qvcad, "d");
    int aufrufe = 0;
    // With no links registered the result is 0 and the render callback is never reached.
    EXPECT_EQ(AL::aktualisieren(
                  qvcad, v.registry, "app.a",
                  [&](const fs::path& o) {
                      ++aufrufe;
                      return o / "Haus.glb";
                  },
                  v.monitor),
              0);
    EXPECT_EQ(aufrufe, 0);
    interop::LinkedObjectService dienst(v.registry, v.monitor);
    for (const char* name : {"a", "b", "c"}) {
        fs::create_directories(ordner / name);
        const fs::path glb = ordner / name / "Haus.glb";
        schreibe(glb, name);
        // A fresh target id for each glb gives one document three separate links for the same app.
        dienst.placeLinkedAsset(glb.string(), interop::LinkedSourceType::file, "file://" + glb.string(),
                                "app.a", qvcad.string(), UUID::generate(), std::nullopt,
                                interop::LinkedUpdatePolicy::manual);
    }
    std::vector<fs::path> ordnerListe;
    const int fertig = AL::aktualisieren(
        qvcad, v.registry, "app.a",
        [&](const fs::path& o) {
            ordnerListe.push_back(o);
            // The folder is recorded before the throw, so the list holds three entries while the
            // result is 2: a failed render is not counted and does not stop the third.
            if (ordnerListe.size() == 2) throw std::runtime_error("kaputt");
            return o / "Haus.glb";
        },
        v.monitor);
    EXPECT_EQ(fertig, 2);
    ASSERT_EQ(ordnerListe.size(), 3u);
}

TEST(BlenderAblage, NachTitelwechselErhaeltDieQuelleDasNeueModell) {
    Verknuepfung v;
    const auto ordner = frischerOrdner("ablage");
    const fs::path qvcad = ordner / "Haus.qvcad", glb = ordner / "Haus.glb";
    schreibe(glb, "alt");
    AL::verknuepfen(haus(), qvcad, glb, v.registry, "app.a", v.monitor);
    schreibe(qvcad, "d");
    // Sets the glb 5 s behind the document so that the link is due for rendering.
    fs::last_write_time(glb, fs::last_write_time(qvcad) - std::chrono::seconds(5));
    // The render names its glb after the new title; the link's own file is what counts.
    EXPECT_EQ(AL::aktualisieren(
                  qvcad, v.registry, "app.a",
                  [&](const fs::path& o) {
                      schreibe(o / "Villa.glb", "neu");
                      return o / "Villa.glb";
                  },
                  v.monitor),
              1);
    // The link still points at Haus.glb, so that file must now hold the content the callback wrote
    // to Villa.glb.
    std::ifstream in(glb);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "neu");
    // Nothing changed since: the next refresh renders nothing.
    int wieder = 0;
    EXPECT_EQ(AL::aktualisieren(
                  qvcad, v.registry, "app.a",
                  [&](const fs::path& o) {
                      ++wieder;
                      return o / "Villa.glb";
                  },
                  v.monitor),
              0);
    EXPECT_EQ(wieder, 0);
    // A render that reports a glb it did not write rewrote nothing and is not counted.
    fs::last_write_time(glb, fs::last_write_time(qvcad) - std::chrono::seconds(5));
    EXPECT_EQ(AL::aktualisieren(
                  qvcad, v.registry, "app.a", [&](const fs::path& o) { return o / "Fehlt.glb"; }, v.monitor),
              0);
}

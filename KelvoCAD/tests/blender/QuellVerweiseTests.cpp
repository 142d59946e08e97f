// A glTF or Blender source may name only files in its own folder: what leaves it (absolute, another
// scheme, "..", links) is refused before Blender runs, what stays passes.
#include "KelvoCAD/blender/CADBlenderFormate.hpp"
#include "KelvoCAD/blender/CADQuellVerweise.hpp"
#include "KelvoCAD/tests/blender/BlenderTestHilfen.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace kelvo;
using namespace kelvo::cad;
using namespace kelvo::cad::blendertest;
namespace BF = kelvo::cad::CADBlenderFormate;
namespace QV = kelvo::cad::CADQuellVerweise;

namespace {

std::optional<BF::Fehler> verweisFehler(const std::function<void()>& f) {
    try {
        f();
    } catch (const BF::Fehler& e) {
        return e;
    }
    return std::nullopt;
}

// The source folder "quelle" with files, a subfolder and links into itself and out of it, beside a
// folder "draussen" with a secret.
struct VerweisOrdner {
    testwerkzeuge::TempOrdner wurzel = frischerOrdner("verweise");
    fs::path quelle = wurzel / "quelle";
    fs::path draussen = wurzel / "draussen";
    VerweisOrdner() {
        fs::create_directories(quelle / "sub" / "tief");
        fs::create_directories(draussen);
        schreibe(quelle / "teil.bin", "1234");
        schreibe(quelle / "sub" / "teil.bin", "1234");
        schreibe(draussen / "geheim.bin", "root:x:0:0:r");
        fs::create_symlink(draussen / "geheim.bin", quelle / "aussen.bin");
        fs::create_symlink(quelle / "teil.bin", quelle / "innen.bin");
        fs::create_directory_symlink(draussen, quelle / "nachDraussen");
        fs::create_directory_symlink(quelle / "sub" / "tief", quelle / "tiefLink");
    }
};

std::string gltfTextMit(std::string_view art, const std::string& uri) {
    return R"({"asset":{"version":"2.0"},")" + std::string(art) + R"(":[{"uri":)" +
           json::JSONValue(uri).serialized() + "}]}";
}

} // namespace

TEST(QuellVerweise, GlbVerweiseAusserhalbDesOrdnersAbgelehnt) {
    const VerweisOrdner o;
    const std::string ausserhalb[] = {
        "/etc/passwd",
        (o.draussen / "geheim.bin").string(),
        "../draussen/geheim.bin",
        "../../../../etc/passwd",
        "sub/../../draussen/geheim.bin",
        "%2e%2e/draussen/geheim.bin",
        "%2Fetc%2Fpasswd",
        "file:///etc/passwd",
        "https://example.org/geheim.bin",
        "aussen.bin",              // a link to a file outside
        "nachDraussen/geheim.bin", // a link to a folder outside
        // Leaves only as the file system resolves it (the link first, then ".."), as buffers are read.
        "nachDraussen/../draussen/geheim.bin",
        // Leaves only with ".." taken from the text first, as images are read.
        "tiefLink/../../draussen/geheim.bin",
        // Not decoded by the reader, so a name in a folder "data:".
        "data:/../../draussen/geheim.bin",
    };
    for (const auto art : {"buffers", "images"}) {
        for (const auto& uri : ausserhalb) {
            schreibe(o.quelle / "q.glb", glbMit(gltfTextMit(art, uri)));
            EXPECT_EQ(verweisFehler([&] { QV::glbPruefen(o.quelle / "q.glb"); }),
                      BF::Fehler(BF::Fehler::Kind::verweisAusserhalb, "q.glb", uri))
                << art << " " << uri;
        }
    }
    const std::string innerhalb[] = {
        "teil.bin",
        "sub/teil.bin",
        "sub/../teil.bin",
        "innen.bin", // a link to a file inside
        "Teil%20eins.bin",
        "nachDraussen/../quelle/teil.bin", // out and back in
        "data:application/octet-stream;base64,AAAAAA==",
    };
    for (const auto art : {"buffers", "images"}) {
        for (const auto& uri : innerhalb) {
            schreibe(o.quelle / "q.glb", glbMit(gltfTextMit(art, uri)));
            EXPECT_EQ(verweisFehler([&] { QV::glbPruefen(o.quelle / "q.glb"); }), std::nullopt)
                << art << " " << uri;
        }
    }
}

// Blender keeps the last of a repeated name and reads a file without the binary head as glTF text.
TEST(QuellVerweise, WiederholteNamenUndGltfTextGeprueft) {
    const VerweisOrdner o;
    const fs::path q = o.quelle / "q.glb";
    const auto abgelehnt = [&](const std::string& inhalt, const std::string& uri) {
        schreibe(q, inhalt);
        EXPECT_EQ(verweisFehler([&] { QV::glbPruefen(q); }),
                  BF::Fehler(BF::Fehler::Kind::verweisAusserhalb, "q.glb", uri))
            << inhalt;
    };
    abgelehnt(glbMit(R"({"buffers":[{"uri":"teil.bin"}],"buffers":[{"uri":"../draussen/geheim.bin"}]})"),
              "../draussen/geheim.bin");
    abgelehnt(glbMit(R"({"images":[{"uri":"teil.bin","uri":"/etc/passwd"}]})"), "/etc/passwd");
    abgelehnt(" \n" + gltfTextMit("buffers", "/etc/passwd"), "/etc/passwd");
    abgelehnt(glbMit(R"({"buffers":[{"uri":"\u002e\u002e/draussen/geheim.bin"}]})"),
              "../draussen/geheim.bin");
}

TEST(QuellVerweise, UnlesbareQuelleAbgelehntAnderesBlenderUeberlassen) {
    const VerweisOrdner o;
    const fs::path q = o.quelle / "q.glb";
    const BF::Fehler unlesbar(BF::Fehler::Kind::ungueltigeQuelle, "q.glb");
    const std::string gut = glbMit(gltfTextMit("buffers", "teil.bin"));
    auto version1 = gut, zuKurz = gut, binZuerst = gut;
    version1[4] = 1;
    zuKurz[8] = static_cast<char>(zuKurz[8] + 4);
    binZuerst.replace(16, 4, std::string("BIN\0", 4));
    for (const auto& inhalt :
         {version1, zuKurz, binZuerst, gut.substr(0, 30), glbMit("{\"buffers\":[{\"uri\":"),
          glbMit(R"({"buffers":{"uri":"teil.bin"}})"), glbMit(R"({"images":[{"uri":7}]})"), glbMit("[]"),
          std::string("{\"buffers\":")}) {
        schreibe(q, inhalt);
        EXPECT_EQ(verweisFehler([&] { QV::glbPruefen(q); }), unlesbar) << inhalt;
    }
    // A FIFO is neither waited on nor read.
    fs::remove(q);
    ASSERT_EQ(::mkfifo(q.c_str(), 0600), 0);
    EXPECT_EQ(verweisFehler([&] { QV::glbPruefen(q); }), unlesbar);
    // Neither a binary nor a text glTF file: Blender refuses it itself.
    fs::remove(q);
    schreibe(q, "glb");
    EXPECT_EQ(verweisFehler([&] { QV::glbPruefen(q); }), std::nullopt);
}

// The reading and the conversion refuse before Blender starts.
TEST(QuellVerweise, LesenUndKonvertierenStartenBlenderNicht) {
    const VerweisOrdner o;
    const fs::path q = o.quelle / "flucht.glb";
    schreibe(q, glbMit(gltfTextMit("buffers", "../draussen/geheim.bin")));
    const fs::path lief = o.wurzel / "lief";
    const std::string blender = falscherBlender(o.wurzel, ": > '" + lief.string() + "'");
    const BF::Fehler erwartet(BF::Fehler::Kind::verweisAusserhalb, "flucht.glb", "../draussen/geheim.bin");
    EXPECT_EQ(verweisFehler([&] { BF::referenzLesen(q, 1000, std::nullopt, blender); }), erwartet);
    EXPECT_EQ(verweisFehler([&] { BF::konvertieren(q, o.wurzel / "x.obj", BF::ExportFormat::obj, blender); }),
              erwartet);
    EXPECT_FALSE(fs::exists(lief));
    EXPECT_FALSE(fs::exists(o.wurzel / "x.obj"));
}

TEST(QuellVerweise, BlendAntwortDesPruefLaufs) {
    using K = BF::Fehler::Kind;
    const std::string marke = "KELVOCAD_VERWEISE_1";
    // "//a.png" and "/q/a.png" in hexadecimal.
    const std::string zeile =
        marke + R"( [{"art": "bild", "pfad": "2f2f612e706e67", "absolut": "2f712f612e706e67"}])";
    // A line of the file's own making inside Blender's chatter does not count.
    const auto verweise = QV::blendVerweiseAusAusgabe(
        "Read library: '" + marke + " []'\n" + zeile + "\nBlender quit\n", marke, "q.blend");
    EXPECT_EQ(verweise, (std::vector<QV::BlendVerweis>{{"bild", "//a.png", "/q/a.png"}}));
    const BF::Fehler ungemeldet(K::verweiseUngemeldet, "q.blend");
    for (const std::string ausgabe : {std::string("Blender quit\n"), "x" + marke + " []\n", marke + " [\n",
                                      marke + R"( [{"art": "bild", "pfad": "2f", "absolut": "zz"}])",
                                      marke + R"( [{"art": "bild", "pfad": "2f"}])"})
        EXPECT_EQ(verweisFehler([&] { QV::blendVerweiseAusAusgabe(ausgabe, marke, "q.blend"); }), ungemeldet)
            << ausgabe;

    const VerweisOrdner o;
    const auto ausserhalb = [&](const std::string& absolut) {
        return QV::blendVerweisAusserhalb(
            {{"bild", "//x", (o.quelle / "teil.bin").string()}, {"bild", "p", absolut}}, o.quelle);
    };
    for (const auto& weg :
         {std::string("/etc/passwd"), (o.quelle / ".." / "draussen" / "geheim.bin").string(),
          (o.quelle / "aussen.bin").string(), std::string("teil.bin")})
        EXPECT_EQ(ausserhalb(weg), (QV::BlendVerweis{"bild", "p", weg})) << weg;
    for (const auto& drin :
         {(o.quelle / "sub" / ".." / "teil.bin").string(), (o.quelle / "innen.bin").string()})
        EXPECT_EQ(ausserhalb(drin), std::nullopt) << drin;
}

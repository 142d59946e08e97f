// The ".qvcad" store: file layout, merge-save, version errors, assets, plan PDF and failed saves.
#include "KelvoCAD/tests/store/StoreTestHilfen.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include "KelvoCAD/store/CADDocumentStore.hpp"
#include "KelvoInteropKit/formats/DocumentFormatError.hpp"
#include "KelvoInteropKit/formats/DocumentFormatMigration.hpp"
#include "KelvoPlatform/AtomicFile.hpp"
#include "KelvoUI/documentlock/KelvoDokumentSperre.hpp"

#include "KelvoCAD/store/CADDokumentDienste.hpp"
#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <regex>
#include <set>

using namespace kelvo::cad;
using namespace kelvo::cad::test;
using kelvo::UUID;
using kelvo::interop::DocumentFormatError;
using kelvo::interop::KelvoContainer;
using kelvo::json::JSONObject;
using kelvo::json::JSONValue;

namespace {

// Drives the document store against real files in a scratch folder and judges it by entry order,
// JSON text, bytes and log messages. A test writes a file with save or packs one by hand, opens it
// to get the document, its container and the skipped entries, edits the document and saves with
// that container as the base; save returns the container for the next round. The log recorder is
// shared and reading it takes the messages out, so tests also empty it after steps whose messages
// they do not compare.
JSONObject parse(std::string_view text) {
    return *JSONValue::parse(text).asObject();
}

CADRohElement roh(std::string_view text) {
    return CADRohElement{JSONValue::parse(text)};
}

std::string quoted(const std::filesystem::path& p) {
    return "'" + p.string() + "'";
}

// The version goes in as raw JSON text, so a caller can pass null, a fraction or a quoted string
// as well as a number. The unknown members stand first and last to show that a save keeps both
// ends of the object.
std::string metaText(std::string_view version) {
    return std::string(R"({"x_vorne":1,"version":)") + std::string(version) +
           R"(,"app":"Fremd","app_version":"0.1","document_id":"abc","title":"Alt","author":"A",)"
           R"("color_profile":"sRGB","created_at":"2020-01-01T00:00:00Z",)"
           R"("modified_at":"2020-01-02T00:00:00Z","x_hinten":{"b":[1,2]}})";
}

struct FakeRenderer : CADPlanRenderer {
    // Mutable because the renderer's method is const. Each call replaces the content, so index 0
    // is the first plan of the latest call and not of the first one.
    mutable std::vector<JSONObject> gesehen;
    bool scheitert = false;
    Bytes pdfSeiten(const CADDocument&, const std::vector<JSONObject>& einstellungen) const override {
        // Recorded before the throw, so the settings of a failing call can be read as well.
        gesehen = einstellungen;
        if (scheitert) throw std::runtime_error("kein PDF-Kontext");
        return bytes("%PDF-1.4 neu");
    }
};

class CADDocumentStoreTest : public ::testing::Test {
protected:
    // Takes out what earlier tests left in the shared recorder; otherwise the comparisons with
    // complete message lists would depend on the order in which tests run.
    void SetUp() override { LogMitschnitt::shared().neueMeldungen(); }
    ScratchFolder dir;
};

} // namespace

TEST_F(CADDocumentStoreTest, NewFileHasTheFixedLayoutAndPassesIndependentReaders) {
    const auto path = dir / "Haus.qvcad";
    auto d = CADDocument::neu("Haus");
    // Without a base container the save makes a new file. The extra asset is passed by its bare
    // name and ends up under assets/.
    const auto written =
        CADDocumentStore::save(d, path, nullptr, CADVersion::current, {{"unterlage-1.png", bytes("png")}});

    EXPECT_EQ(entryNames(path),
              (std::vector<std::string>{"meta.json", "document.json", "assets/unterlage-1.png"}));
    const auto meta = entryObject(path, "meta.json");
    EXPECT_EQ(meta.keys(),
              (std::vector<std::string>{"version", "app", "app_version", "document_id", "title", "author",
                                        "color_profile", "created_at", "modified_at"}));
    // Compared as JSON text, so a version written as the string "1" would fail here.
    EXPECT_EQ(meta.get("version")->serialized(), "1");
    EXPECT_EQ(*meta.get("app")->stringValue(), "KelvoCAD");
    // The literal has to follow CADVersion::current: raising the version means changing this line
    // too.
    EXPECT_EQ(*meta.get("app_version")->stringValue(), "0.7.5-alpha");
    EXPECT_EQ(*meta.get("title")->stringValue(), "Haus");
    const auto id = *meta.get("document_id")->stringValue();
    ASSERT_TRUE(UUID::parse(id));
    // The document id is written in lower case, while the ids of plans and the names of mesh
    // entries elsewhere in these tests use the upper case spelling.
    EXPECT_EQ(id, UUID::parse(id)->lowercaseString());
    EXPECT_TRUE(std::regex_match(*meta.get("created_at")->stringValue(),
                                 std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)")));
    const auto doc = entryObject(path, "document.json");
    EXPECT_EQ(doc.keys().back(), "format");
    EXPECT_EQ(*doc.get("format")->stringValue(), "kelvocad");
    // The returned container must carry the metadata that was really written, because the next
    // save builds on it and not on the file.
    EXPECT_EQ(written.meta, meta);

    const auto reopened = CADDocumentStore::open(path);
    EXPECT_EQ(reopened.dokument, d);
    EXPECT_EQ(*reopened.container.asset("unterlage-1.png"), bytes("png"));

    // The store's own reading has been checked by now, so a machine without the tools still gets
    // those results. The tools then judge the archive without using any of the program's ZIP code.
    if (!std::filesystem::exists("/usr/bin/unzip")) KELVO_WERKZEUG_FEHLT("unzip not installed");
    EXPECT_EQ(run("/usr/bin/unzip -t " + quoted(path)).first, 0);
    if (!std::filesystem::exists("/usr/bin/python3")) KELVO_WERKZEUG_FEHLT("python3 not installed");
    // testzip returns None when the checksum of each entry matches. The two printed lines also
    // show that another JSON parser can read the model.
    const auto [rc, out] =
        run("/usr/bin/python3 -c \"import zipfile,sys,json; z=zipfile.ZipFile(sys.argv[1]); "
            "assert z.testzip() is None; print(','.join(z.namelist())); "
            "print(json.loads(z.read('document.json'))['format'])\" " +
            quoted(path));
    EXPECT_EQ(rc, 0) << out;
    EXPECT_EQ(out, "meta.json,document.json,assets/unterlage-1.png\nkelvocad\n");
}

TEST_F(CADDocumentStoreTest, SaveOverAFileKeepsUnknownMembersMetaAndEntryOrder) {
    const auto path = dir / "Alt.qvcad";
    const UUID plan = UUID::generate();
    // The file is laid out in an order the store would not choose itself: the model between two
    // assets, a thumbnail outside assets/, unknown members at the front and the end, and one more
    // inside a nested object.
    writeFile(path, zipOf({{"meta.json", metaText("1")},
                           {"assets/b.png", "B"},
                           {"document.json",
                            R"({"zukunft":{"a":1},"titel":"Alt","aktiverPlanId":")" + plan.uuidString() +
                                R"(","benutzerKS":{"ursprung":{"x":1,"y":2,"z":0},"drehungGrad":0,)"
                                R"("neu":true},"format":"kelvocad","ende":[1]})"},
                           {"assets/a.png", "A"},
                           {"thumbnail.png", "T"}}));

    auto geoeffnet = CADDocumentStore::open(path);
    ASSERT_TRUE(geoeffnet.dokument.aktiverPlanId);
    geoeffnet.dokument.aktiverPlanId.reset(); // an optional member the user cleared
    geoeffnet.dokument.titel = "Neu";
    // A copy for comparison: save takes the container by pointer and must hand its changes back
    // only through the return value.
    const auto base = geoeffnet.container;
    // The version passed here is not written: the file already has an app_version of 0.1, and a
    // save over a base keeps it. Of the metadata, the modification time is what changes.
    CADDocumentStore::save(geoeffnet.dokument, path, &geoeffnet.container, "9.9");
    EXPECT_EQ(geoeffnet.container.meta, base.meta) << "the caller's base is not changed";

    EXPECT_EQ(entryNames(path), (std::vector<std::string>{"meta.json", "document.json", "assets/b.png",
                                                          "assets/a.png", "thumbnail.png"}));
    const auto meta = entryObject(path, "meta.json");
    EXPECT_EQ(meta.keys(), parse(metaText("1")).keys());
    for (const char* key :
         {"x_vorne", "app", "app_version", "document_id", "title", "author", "created_at", "x_hinten"})
        EXPECT_EQ(*meta.get(key), *parse(metaText("1")).get(key)) << key;
    EXPECT_NE(*meta.get("modified_at")->stringValue(), "2020-01-02T00:00:00Z");

    const auto doc = entryObject(path, "document.json");
    // The lower bound only protects the index reads below. Members the old file did not have may
    // be added, so the exact number is left open.
    ASSERT_GE(doc.keys().size(), 4u);
    EXPECT_EQ(doc.keys()[0], "zukunft");
    EXPECT_EQ(doc.keys()[1], "titel");
    EXPECT_EQ(*doc.get("titel")->stringValue(), "Neu");
    EXPECT_EQ(doc.get("zukunft")->serialized(), R"({"a":1})");
    EXPECT_FALSE(doc.contains("aktiverPlanId"));
    EXPECT_EQ(doc.get("benutzerKS")->asObject()->keys().back(), "neu") << "nested unknown member kept";
    // In the old file this member stood at index 3. The cleared plan id before it is gone, so it
    // moves up to 2 and the format to 3, without changing the order of the rest.
    EXPECT_EQ(doc.keys()[2], "benutzerKS");
    EXPECT_EQ(doc.keys()[3], "format");
    EXPECT_EQ(doc.get("ende")->serialized(), "[1]");
    EXPECT_EQ(*entryBytes(path, "thumbnail.png"), bytes("T"));
}

TEST_F(CADDocumentStoreTest, BadFilesGiveTheContainersErrorsAndAreLogged) {
    using K = DocumentFormatError::Kind;
    const std::string doc = "{}";
    struct Fall {
        std::string name;
        Bytes data;
        K kind;
    };
    const std::vector<Fall> faelle{
        {"ohne", zipOf({{"meta.json", R"({"app":"KelvoCAD"})"}, {"document.json", doc}}),
         K::missingMigration},
        {"null", zipOf({{"meta.json", metaText("null")}, {"document.json", doc}}), K::missingMigration},
        {"null2", zipOf({{"meta.json", metaText("0")}, {"document.json", doc}}), K::missingMigration},
        {"neuer", zipOf({{"meta.json", metaText("2")}, {"document.json", doc}}), K::fileIsNewer},
        {"negativ", zipOf({{"meta.json", metaText("-1")}, {"document.json", doc}}), K::invalidVersionField},
        {"bruch", zipOf({{"meta.json", metaText("1.5")}, {"document.json", doc}}), K::invalidVersionField},
        {"text", zipOf({{"meta.json", metaText("\"1\"")}, {"document.json", doc}}), K::invalidVersionField},
        {"keinmeta", zipOf({{"document.json", doc}}), K::missingMetaFile},
        {"keinzip", bytes("{\"version\":1}"), K::unreadableContainer},
        {"kaputt", zipOf({{"meta.json", metaText("1")}, {"document.json", "{\"a\":"}}), K::corruptJSON},
        {"array", zipOf({{"meta.json", metaText("1")}, {"document.json", "[]"}}), K::corruptJSON},
    };
    // The cases share one check: open throws the expected kind and leaves exactly one log entry.
    // Because the entries are taken out in each round, a message too many is charged to the case
    // that caused it.
    for (const auto& f : faelle) {
        const auto path = dir / (f.name + ".qvcad");
        writeFile(path, f.data);
        try {
            CADDocumentStore::open(path);
            ADD_FAILURE() << f.name << " opened";
        } catch (const DocumentFormatError& e) {
            EXPECT_EQ(e.kind(), f.kind) << f.name << ": " << e.what();
            // An absent version, null and 0 are treated alike, as version 0 that would need a step
            // to version 1. A negative number, a fraction or a string is an invalid field instead,
            // and 2 is a newer file.
            if (f.kind == K::missingMigration) {
                EXPECT_EQ(e.version(), 0);
                EXPECT_EQ(e.toVersion(), 1);
            }
        }
        const auto eintraege = LogMitschnitt::shared().neueEintraege();
        ASSERT_EQ(eintraege.size(), 1u) << f.name;
        EXPECT_EQ(*eintraege[0].get("message")->stringValue(), "cad_load_failed");
        EXPECT_EQ(*eintraege[0].get("level")->stringValue(), "error");
        const auto& details = *eintraege[0].get("details")->asObject();
        EXPECT_EQ(*details.get("format")->stringValue(), "qvcad");
        EXPECT_FALSE(details.get("reason")->stringValue()->empty());
    }
    try {
        CADDocumentStore::open(dir / "fehlt.qvcad");
        ADD_FAILURE();
    } catch (const DocumentFormatError& e) {
        // A path without a file is reported like bytes that are no ZIP, so callers have one kind
        // to handle for both.
        EXPECT_EQ(e.kind(), K::unreadableContainer);
    }
    EXPECT_EQ(LogMitschnitt::shared().neueMeldungen(), std::vector<std::string>{"error cad_load_failed"});

    // A model that does not decode.
    const auto path = dir / "modell.qvcad";
    // The container is sound here and the wall lacks required members. That gives the store's own
    // error type and a log message of its own, and the text names the wall by list and index.
    writeFile(path, zipOf({{"meta.json", metaText("1")}, {"document.json", R"({"waende":[{"dicke":1}]})"}}));
    try {
        CADDocumentStore::open(path);
        ADD_FAILURE();
    } catch (const CADStoreError& e) {
        EXPECT_EQ(e.kind, CADStoreError::Kind::ungueltigesDokument);
        EXPECT_NE(e.text.find("waende[0]"), std::string::npos) << e.text;
    }
    EXPECT_EQ(LogMitschnitt::shared().neueMeldungen(), std::vector<std::string>{"error cad_decode_failed"});
}

TEST_F(CADDocumentStoreTest, ABadSavedViewIsSkippedAndReported) {
    const auto path = dir / "Ansichten.qvcad";
    // Numbers, strings and null cannot be a view or a photo point. Three bad entries are spread
    // over two lists to show that decoding goes on after each of them.
    writeFile(path, zipOf({{"meta.json", metaText("1")},
                           {"document.json", R"({"ansichtszustaende":[{"name":"A"},7,{"name":"B"},"x"],)"
                                             R"("fotoPunkte":[{"assetName":"foto-1.jpg"},null]})"}}));
    const auto geoeffnet = CADDocumentStore::open(path);
    ASSERT_EQ(geoeffnet.dokument.ansichtszustaende.size(), 2u);
    EXPECT_EQ(geoeffnet.dokument.ansichtszustaende[1].json.serialized(), R"({"name":"B"})");
    ASSERT_EQ(geoeffnet.uebersprungen.size(), 3u);
    EXPECT_EQ(geoeffnet.uebersprungen[0].liste, "ansichtszustaende");
    // The index is the position in the file, not in the decoded list: view B is now at 1 in the
    // document but stood at 2 in the file, between the skipped 1 and 3.
    EXPECT_EQ(geoeffnet.uebersprungen[0].index, 1u);
    EXPECT_EQ(geoeffnet.uebersprungen[1].index, 3u);
    EXPECT_EQ(geoeffnet.uebersprungen[2].liste, "fotoPunkte");
    EXPECT_EQ(geoeffnet.dokument.fotoPunkte->size(), 1u);
    EXPECT_EQ(
        LogMitschnitt::shared().neueMeldungen(),
        (std::vector<std::string>{"warning cad_decode_entry_skipped", "warning cad_decode_entry_skipped",
                                  "warning cad_decode_entry_skipped"}));
}

// The record lists are read typed: an entry of the wrong shape is still skipped, not fatal.
TEST_F(CADDocumentStoreTest, ABadRecordEntryIsSkippedAndReported) {
    // The lists are optional in the document; an absent one counts as 0.
    const auto anzahl = [](const auto& liste) { return liste ? liste->size() : 0; };
    for (const char* liste :
         {"fotoPunkte", "aktenEintraege", "inventar", "fortschrittsStaende", "baustellen"}) {
        SCOPED_TRACE(liste);
        const auto path = dir / "Akte.qvcad";
        // The empty object is a valid entry whose members take defaults, the number as id is the
        // bad one, and the last entry shows that reading continues behind it.
        writeFile(path, zipOf({{"meta.json", metaText("1")},
                               {"document.json",
                                std::string(R"({")") + liste +
                                    R"(":[{},{"id":5},{"id":"10000000-0000-4000-8000-000000000001"}]})"}}));
        const auto geoeffnet = CADDocumentStore::open(path);
        ASSERT_EQ(geoeffnet.uebersprungen.size(), 1u);
        EXPECT_EQ(geoeffnet.uebersprungen[0].liste, liste);
        EXPECT_EQ(geoeffnet.uebersprungen[0].index, 1u);
        // The path in the reason reads [0].id although the entry is number 1 of its list. Take the
        // position from the index member and not from this text.
        EXPECT_NE(geoeffnet.uebersprungen[0].grund.find("[0].id"), std::string::npos)
            << geoeffnet.uebersprungen[0].grund;
        const auto& d = geoeffnet.dokument;
        // Adding up all five lists lets one check serve each round: the list under test gives 2,
        // the others must give 0.
        EXPECT_EQ(anzahl(d.fotoPunkte) + anzahl(d.aktenEintraege) + anzahl(d.inventar) +
                      anzahl(d.fortschrittsStaende) + anzahl(d.baustellen),
                  2u);
        EXPECT_EQ(LogMitschnitt::shared().neueMeldungen(),
                  std::vector<std::string>{"warning cad_decode_entry_skipped"});
    }
}

TEST_F(CADDocumentStoreTest, ABadElementEntryIsSkippedNotFatal) {
    struct Fall {
        const char* liste;
        const char* eintraege; // the second entry is the damaged one
    };
    // The polyhedron's loop names vertex 3 while its vertex list is empty, so its JSON types are
    // right and only the content is wrong. The body has text where a number belongs.
    for (const Fall& f : {Fall{"polyeder", R"([{},{"vertices":[],"facetten":[{"schleife":[3]}]}])"},
                          Fall{"koerper", R"([{},{"breite":"breit"}])"}}) {
        SCOPED_TRACE(f.liste);
        const auto path = dir / "Teile.qvcad";
        writeFile(path,
                  zipOf({{"meta.json", metaText("1")},
                         {"document.json", std::string(R"({")") + f.liste + R"(":)" + f.eintraege + "}"}}));
        const auto geoeffnet = CADDocumentStore::open(path);
        ASSERT_EQ(geoeffnet.uebersprungen.size(), 1u);
        EXPECT_EQ(geoeffnet.uebersprungen[0].liste, f.liste);
        EXPECT_EQ(geoeffnet.uebersprungen[0].index, 1u);
        // Only one of the two lists is filled in each round, so the sum is the one entry that was
        // read.
        EXPECT_EQ(geoeffnet.dokument.polyeder.size() + geoeffnet.dokument.koerper.size(), 1u);
        LogMitschnitt::shared().neueMeldungen();
    }
}

namespace langeListen {

// `n` entries of a list whose entries need only an id; those at `schlecht` have a number as id.
std::string eintraege(std::size_t n, const std::vector<std::size_t>& schlecht) {
    std::string t = "[";
    for (std::size_t i = 0; i < n; ++i) {
        if (i) t += ",";
        const bool fehlerhaft = std::find(schlecht.begin(), schlecht.end(), i) != schlecht.end();
        // A number has the wrong JSON type for an id, which makes the entry fail while the text
        // stays valid JSON.
        t += fehlerhaft ? std::string(R"({"id":5})") : R"({"id":")" + UUID::generate().uuidString() + R"("})";
    }
    return t + "]";
}

// Walls without defaults for their references: one id serves as wall, storey and layer. The end
// point takes x = i, so each wall differs from its neighbours and a mixed-up order shows in the
// comparison. The wall at the bad index gets no start point; with no index given, the comparison
// with i is false for each wall.
std::string waende(std::size_t n, std::optional<std::size_t> schlecht = std::nullopt) {
    std::string t = "[";
    for (std::size_t i = 0; i < n; ++i) {
        if (i) t += ",";
        const auto id = UUID::generate().uuidString();
        t += R"({"id":")" + id + R"(","geschossId":")" + id + R"(","ebeneId":")" + id + R"(",)" +
             (schlecht == i ? "" : R"("achseStart":{"x":0,"y":0},)") + R"("achseEnde":{"x":)" +
             std::to_string(i) + R"(,"y":0}})";
    }
    return t + "]";
}

// The open with every list decoded in order, or in ranges of one chunk on four threads.
CADGeoeffnetesDokument oeffne(const std::filesystem::path& path, bool aufgeteilt) {
    // With SIZE_MAX as the first value the lists of this test stay in one piece, with 1 they are
    // split. The setting is global, and setting it returns the former one.
    cadjson::Aufteilung a{aufgeteilt ? 1 : SIZE_MAX, 1, 4, 1};
    const auto vorher = cadjson::setzeAufteilung(a);
    // Restores the former setting in the destructor, so it also happens when open throws, as it
    // does for the bad wall. Without that the splitting would leak into the tests that run
    // afterwards.
    struct Zurueck {
        cadjson::Aufteilung a;
        ~Zurueck() { cadjson::setzeAufteilung(a); }
    } zurueck{vorher};
    return CADDocumentStore::open(path);
}

} // namespace langeListen

// An open that decodes the lists on several threads skips and reports the same bad entries, and
// fails with the same error, as one that decodes them in order.
TEST_F(CADDocumentStoreTest, LongListsOnThreadsSkipAndFailAsInOrder) {
    using namespace langeListen;
    const auto path = dir / "Lang.qvcad";
    // Bad entries sit near the start, in the middle and at the very end of the photo list, so that
    // they fall into different ranges when the list is split.
    writeFile(path, zipOf({{"meta.json", metaText("1")},
                           {"document.json", R"({"waende":)" + waende(400) + R"(,"fotoPunkte":)" +
                                                 eintraege(400, {3, 200, 399}) + R"(,"aktenEintraege":)" +
                                                 eintraege(300, {150}) + "}"}}));
    const auto inFolge = oeffne(path, false);
    // Three bad photo points and one bad record entry. They are reported list by list and by
    // rising index, and 400 - 3 leaves 397 photo points.
    ASSERT_EQ(inFolge.uebersprungen.size(), 4u);
    EXPECT_EQ(inFolge.uebersprungen[0].liste, "fotoPunkte");
    EXPECT_EQ(inFolge.uebersprungen[2].index, 399u);
    EXPECT_EQ(inFolge.uebersprungen[3].liste, "aktenEintraege");
    EXPECT_EQ(inFolge.dokument.fotoPunkte->size(), 397u);
    const auto aufgeteilt = oeffne(path, true);
    // Threads may finish in any order, so this equality is what shows that the reports are put
    // back into list order.
    EXPECT_EQ(aufgeteilt.uebersprungen, inFolge.uebersprungen);
    // Members left out take defaults made anew at each decode (storeys, ids): the lists compare by id.
    const auto ids = [](const auto& liste) {
        std::vector<UUID> v;
        for (const auto& e : *liste)
            v.push_back(e.id);
        return v;
    };
    // The walls have all their ids in the file and can be compared whole, unlike the other two
    // lists.
    EXPECT_EQ(aufgeteilt.dokument.waende, inFolge.dokument.waende);
    EXPECT_EQ(aufgeteilt.dokument.waende.size(), 400u);
    EXPECT_EQ(ids(aufgeteilt.dokument.fotoPunkte), ids(inFolge.dokument.fotoPunkte));
    EXPECT_EQ(ids(aufgeteilt.dokument.aktenEintraege), ids(inFolge.dokument.aktenEintraege));
    LogMitschnitt::shared().neueMeldungen();

    // A bad wall fails the file, with the same text either way.
    writeFile(path, zipOf({{"meta.json", metaText("1")},
                           {"document.json", R"({"waende":)" + waende(400, 250) + R"(,"fotoPunkte":)" +
                                                 eintraege(400, {3}) + "}"}}));
    // Collects the error text of both runs, the one in order first, so that the second can be
    // compared with it word for word.
    std::vector<std::string> texte;
    for (const bool mitThreads : {false, true}) {
        try {
            oeffne(path, mitThreads);
            ADD_FAILURE();
        } catch (const CADStoreError& e) {
            EXPECT_EQ(e.kind, CADStoreError::Kind::ungueltigesDokument);
            texte.push_back(e.text);
        }
    }
    // Both opens must have thrown before the texts are read by index.
    ASSERT_EQ(texte.size(), 2u);
    // Walls are not skipped like photo points: one that cannot be read fails the whole file. The
    // bad photo point at index 3 does not change the error.
    EXPECT_NE(texte[0].find("waende[250].achseStart"), std::string::npos) << texte[0];
    EXPECT_EQ(texte[1], texte[0]);
    LogMitschnitt::shared().neueMeldungen();
}

TEST_F(CADDocumentStoreTest, RefusedAndFailedSavesLeaveFileAndBaseUnchanged) {
    const auto path = dir / "Haus.qvcad";
    auto d = CADDocument::neu("Haus");
    // This container is the base of each later attempt and is const, so a refused save cannot
    // alter it.
    const auto base = CADDocumentStore::save(d, path, nullptr, CADVersion::current);
    const auto vorher = readFile(path);
    // The document now differs from the file, so a save that went through in spite of its error
    // would show in the bytes.
    d.titel = "Anders";

    // A name that could leave the container never becomes an entry.
    for (const std::string name : {"../x.png", "assets/a/../../b.png", "assets/..", "", "a\\b.png"}) {
        // A good asset goes along with the bad one in each attempt. The whole save must be
        // refused, not just the bad entry left out.
        try {
            CADDocumentStore::save(d, path, &base, CADVersion::current,
                                   {{"ok.png", bytes("1")}, {name, bytes("2")}});
            ADD_FAILURE() << name;
        } catch (const CADStoreError& e) {
            EXPECT_EQ(e.kind, CADStoreError::Kind::ungueltigerAssetName);
        }
        EXPECT_EQ(LogMitschnitt::shared().neueMeldungen(), std::vector<std::string>{"error cad_save_failed"});
    }
    EXPECT_EQ(readFile(path), vorher);

    // Failing midway in the atomic write.
    using Kind = kelvo::platform::AtomicFileError::Kind;
    // Each step of replacing the file is made to fail once. The bytes at the path must stay the
    // same even if the last step, the rename, fails, and the platform's error reaches the caller
    // as a DocumentFormatError.
    for (auto step : {Kind::createTemporary, Kind::write, Kind::sync, Kind::rename}) {
        kelvo::platform::AtomicFile::setFailureForTesting(step);
        EXPECT_THROW(CADDocumentStore::save(d, path, &base, CADVersion::current), DocumentFormatError);
        // Takes the failure out again, so that the next round and the later parts of the test do
        // not fail for the wrong reason.
        kelvo::platform::AtomicFile::setFailureForTesting(std::nullopt);
        EXPECT_EQ(readFile(path), vorher);
        EXPECT_EQ(LogMitschnitt::shared().neueMeldungen(), std::vector<std::string>{"error cad_save_failed"});
    }

    // A lock held by another live holder, once the program's lock check is installed.
    installiereDokumentDienste();
    using Sperre = kelvo::ui::KelvoDokumentSperre;
    const auto jetzt = std::chrono::system_clock::now();
    // Host, process and user are made up, and both times are the present, so that the holder does
    // not look like one that has long gone.
    Sperre::Inhaber fremd{
        "anderer-rechner", 4242, "jemand", jetzt, jetzt, "00000000-0000-4000-8000-000000000001",
        std::nullopt};
    ASSERT_TRUE(Sperre::shared().schreibe(fremd, path));
    try {
        CADDocumentStore::save(d, path, &base, CADVersion::current);
        ADD_FAILURE();
    } catch (const Sperre::Fehler& e) {
        // The lock's own error type passes through save unchanged, with the file name ready for a
        // message. It is logged like the other failed saves.
        EXPECT_EQ(e.dateiname, "Haus.qvcad");
    }
    EXPECT_EQ(readFile(path), vorher);
    EXPECT_EQ(LogMitschnitt::shared().neueMeldungen(), std::vector<std::string>{"error cad_save_failed"});
    // With the lock file left behind, the saves below would fail at the lock and not reach the
    // JSON encoding.
    std::filesystem::remove(Sperre::sperrdatei(path));

    // A number the JSON cannot hold fails before anything is written; in a list, whose entries are
    // encoded only as the text is written, it fails that write.
    d.rasterMm = std::numeric_limits<double>::quiet_NaN();
    EXPECT_THROW(CADDocumentStore::save(d, path, &base, CADVersion::current), CADJSONFehler);
    EXPECT_EQ(readFile(path), vorher);
    LogMitschnitt::shared().neueMeldungen();
    // The first bad number has to go, or it would hide the one in the wall.
    d.rasterMm.reset();
    Wand w(UUID::generate(), d.geschosse[0].id, d.ebenen[0].id, CADPoint(), {1000, 0},
           std::numeric_limits<double>::quiet_NaN(), 2800, WandAusrichtung::mittig, "", "vollwand");
    d.waende.push_back(w);
    try {
        CADDocumentStore::save(d, path, &base, CADVersion::current);
        ADD_FAILURE();
    } catch (const CADJSONFehler& e) {
        // The path names list, index and member even though the entry is encoded late, while the
        // text is being written. The file stays as it was, since the half-written text never takes
        // its place.
        EXPECT_EQ(e.pfad, "waende[0].dicke");
    }
    EXPECT_EQ(readFile(path), vorher);
    EXPECT_EQ(LogMitschnitt::shared().neueMeldungen(), std::vector<std::string>{"error cad_save_failed"});
}

TEST_F(CADDocumentStoreTest, MeshPhotoAndUnderlayAssetsFollowTheDocument) {
    const auto path = dir / "Assets.qvcad";
    Bytes obj;
    // Since 7 and 256 have no common factor, the multiples cut to 8 bits run through each byte
    // value: i = 37 gives 259 and so 3. A reader or writer that treats some values specially would
    // be noticed.
    for (int i = 0; i < 3000; ++i)
        obj.push_back(static_cast<uint8_t>(i * 7));
    const Bytes ohneEndung = bytes("\x00\x01roh");
    const UUID m1 = UUID::generate(), m2 = UUID::generate(), m3 = UUID::generate();
    JSONObject r1 = parse(R"({"name":"Haus","quelle":"Haus.OBJ"})");
    r1.set("id", m1.lowercaseString()); // read in either case, named in upper case
    // The source name has no extension, so no entry name can be formed for it. Its bytes take the
    // other way, inside the JSON.
    JSONObject r2 = parse(R"({"quelle":"ohne"})");
    r2.set("id", m2.uuidString());
    JSONObject r3 = parse(R"({"quelle":"weg.stl"})");
    r3.set("id", m3.uuidString());

    auto d = CADDocument::neu("Assets");
    {
        // Source bytes in memory, as the model holds them.
        auto mit = [](const JSONObject& o, const Bytes& b) {
            auto m = ausJSON<CADMeshReferenz>(JSONValue(o));
            m.fremddatei = b;
            return m;
        };
        d.meshReferenzen =
            CADListe<CADMeshReferenz>({mit(r1, obj), mit(r2, ohneEndung), mit(r3, bytes("stl"))});
    }
    const auto foto = [](const char* name) {
        return CADFotoPunkt(UUID::generate(), UUID::generate(), std::nullopt, {}, 0, "", "", name);
    };
    d.fotoPunkte = CADListe<CADFotoPunkt>({foto("foto-A.jpg"), foto("foto-B.jpg")});
    const Bytes fotoA = bytes("JPEG-A\x00\xff"), fotoB = bytes("JPEG-B");
    // The assets are passed with and without the folder in front, and both land under assets/. The
    // photo that no photo point names is left out, whereas the underlay is kept without anything
    // in the document naming it.
    auto c = CADDocumentStore::save(d, path, nullptr, CADVersion::current,
                                    {{"foto-A.jpg", fotoA},
                                     {"assets/foto-B.jpg", fotoB},
                                     {"foto-C.jpg", bytes("nobody")},
                                     {"unterlage-U.png", bytes("U")}});

    // The expected name uses the id in upper case, although the JSON gave it in lower case, and
    // the extension in lower case, although the source is called Haus.OBJ.
    const std::string n1 = "assets/fremd-" + m1.uuidString() + ".obj";
    const std::string n3 = "assets/fremd-" + m3.uuidString() + ".stl";
    // Extra assets in the order of their names as passed, then the mesh sources.
    EXPECT_EQ(entryNames(path),
              (std::vector<std::string>{"meta.json", "document.json", "assets/foto-B.jpg",
                                        "assets/foto-A.jpg", "assets/unterlage-U.png", n1, n3}));
    EXPECT_EQ(*entryBytes(path, n1), obj);
    const auto doc = entryObject(path, "document.json");
    const auto& refs = *doc.get("meshReferenzen")->asArray();
    EXPECT_FALSE(refs[0].asObject()->contains("fremddatei")) << "kept only as its entry";
    EXPECT_TRUE(refs[1].asObject()->contains("fremddatei")) << "no extension: stays in the JSON";

    // Reopened, the references get their bytes back from the entries.
    auto geoeffnet = CADDocumentStore::open(path);
    // Absent bytes read as empty here, so a lost source shows up as a mismatch instead of an
    // access to an empty optional.
    const auto bytesOf = [](const CADMeshReferenz& r) { return r.fremddatei.value_or(Bytes{}); };
    EXPECT_EQ(bytesOf(geoeffnet.dokument.meshReferenzen[0]), obj);
    EXPECT_EQ(bytesOf(geoeffnet.dokument.meshReferenzen[1]), ohneEndung);
    EXPECT_EQ(*geoeffnet.container.asset("foto-A.jpg"), fotoA);
    EXPECT_EQ(*geoeffnet.container.asset("unterlage-U.png"), bytes("U"));

    // Photo B and mesh 3 go, mesh 1 loses its bytes in memory, the underlay is no longer named.
    auto& d2 = geoeffnet.dokument;
    d2.fotoPunkte = CADListe<CADFotoPunkt>({foto("foto-A.jpg")});
    // Makes a plain vector of the references that can be edited; it goes back into the document as
    // a new list.
    auto refs2 = d2.meshReferenzen.flach();
    // Losing the bytes in memory is not the same as losing the reference. The reference still
    // names its entry, so the save takes the bytes from the base container; the last reference,
    // removed next, takes its entry with it.
    refs2[0].fremddatei.reset();
    refs2.pop_back();
    d2.meshReferenzen = CADListe<CADMeshReferenz>(refs2);
    CADDocumentStore::save(d2, path, &geoeffnet.container, CADVersion::current);
    // The entry of the second photo has gone with its photo point and the entry of the third mesh
    // with its reference. What remains keeps its former order.
    EXPECT_EQ(entryNames(path), (std::vector<std::string>{"meta.json", "document.json", "assets/foto-A.jpg",
                                                          "assets/unterlage-U.png", n1}));
    EXPECT_EQ(*entryBytes(path, n1), obj);
    EXPECT_EQ(*entryBytes(path, "assets/foto-A.jpg"), fotoA);
    EXPECT_EQ(bytesOf(CADDocumentStore::load(path).meshReferenzen[0]), obj);
}

// A new file's model is written from the records as it is made; its text and its deflated bytes
// (several pieces here) are those of the same model merged into an empty tree, and the container
// returned without that tree saves again to the same text.
TEST_F(CADDocumentStoreTest, ANewFileIsWrittenFromTheRecordsAsTheTreeWouldBe) {
    auto d = CADDocument::neu("Gross");
    // The number of walls is there for the size: the text must exceed 4 MiB, checked below, which
    // 12000 walls reach at about 350 bytes each.
    for (int i = 0; i < 12000; ++i) {
        Wand w(UUID::generate(), d.geschosse[0].id, d.ebenen[0].id, {i * 10.5, 0}, {i * 10.5, 3000}, 200,
               2800, WandAusrichtung::mittig, "", "vollwand");
        d.waende.push_back(w);
    }
    JSONObject quelle = parse(R"({"quelle":"Haus.obj"})");
    quelle.set("id", UUID::generate().uuidString());
    auto ref = ausJSON<CADMeshReferenz>(JSONValue(quelle));
    ref.fremddatei = bytes("v 0 0 0");
    d.meshReferenzen.push_back(ref);

    const auto neu = dir / "neu.qvcad", baum = dir / "baum.qvcad";
    const auto zurueck = CADDocumentStore::save(d, neu, nullptr, CADVersion::current);
    // An empty base container sends the second save through the merge into a tree, while the null
    // base above writes straight from the records.
    const auto leer = KelvoContainer::make(CADFormat::make(), "KelvoCAD", std::string(CADVersion::current),
                                           d.titel, UUID::generate());
    CADDocumentStore::save(d, baum, &leer, CADVersion::current);

    // Returns the model both unpacked and as stored in the archive. The stored bytes are copied,
    // so the result does not depend on the reader, which ends with the call. If there is no model
    // entry both parts are empty, and the size check below fails.
    const auto gespeichert = [](const std::filesystem::path& p) {
        const kelvo::archive::ZIPArchiveReader reader(readFile(p));
        for (const auto& e : reader.entries())
            if (e.path == "document.json") {
                const auto stored = reader.storedData(e);
                return std::pair{reader.extract(e), Bytes(stored.begin(), stored.end())};
            }
        return std::pair{Bytes{}, Bytes{}};
    };
    const auto [text, deflated] = gespeichert(neu);
    ASSERT_GT(text.size(), 4u << 20);
    EXPECT_TRUE(text == gespeichert(baum).first);
    // Equal text alone would not give this. The pieces in which the text is compressed have to be
    // cut in the same way on both paths.
    EXPECT_TRUE(deflated == gespeichert(baum).second);
    EXPECT_EQ(entryNames(neu), entryNames(baum));
    EXPECT_EQ(CADDocumentStore::load(neu), d);

    // The container comes back with an empty model tree. The next save has to build the whole text
    // from the document again, and it must not take the empty tree for a file that has no members.
    EXPECT_TRUE(zurueck.document.isEmpty());
    CADDocumentStore::save(d, neu, &zurueck, CADVersion::current);
    EXPECT_TRUE(gespeichert(neu).first == text);
}

TEST_F(CADDocumentStoreTest, PlanPDFComesFromTheRendererAndAFailureKeepsTheOldOne) {
    const auto path = dir / "Plan.qvcad";
    auto d = CADDocument::neu("Planhaus");

    // No renderer: no plan PDF, never a placeholder.
    auto c = CADDocumentStore::save(d, path, nullptr, CADVersion::current);
    EXPECT_FALSE(c.asset("plan.pdf"));

    FakeRenderer renderer;
    // The container from the save without a plan is the base here, and the returned one takes its
    // place, as in a row of saves by a user.
    c = CADDocumentStore::save(d, path, &c, CADVersion::current, {}, &renderer);
    ASSERT_EQ(renderer.gesehen.size(), 1u);
    const auto heute = CADDocumentStore::heutigesDatum();
    EXPECT_TRUE(std::regex_match(heute, std::regex(R"(\d\d\.\d\d\.\d{4})")));
    // With no plans in the document the renderer still gets one set of default settings, titled
    // like the document. The text comparison fixes the order of the members as well as their
    // values.
    EXPECT_EQ(JSONValue(renderer.gesehen[0]).serialized(),
              R"({"blattformat":"a4","ausrichtung":"quer","massstab":50,"einpassen":false,)"
              R"("titel":"Planhaus","projekt":"","zeichner":"","datum":")" +
                  heute +
                  R"(","nordpfeilAnzeigen":true,"nordpfeilWinkelGrad":0,"planArt":"grundriss",)"
                  R"("ansichtRichtung":"n"})");
    EXPECT_EQ(*entryBytes(path, "assets/plan.pdf"), bytes("%PDF-1.4 neu"));

    // The active plan's settings, with today's date.
    const UUID a = UUID::generate(), b = UUID::generate();
    // Two plans with different sheet sizes, of which the second is the active one. Only a2 in the
    // result shows that the active id is followed and not the first plan taken.
    d.plaene = CADListe<CADRohElement>(
        {roh(R"({"id":")" + a.uuidString() + R"(","einstellungen":{"blattformat":"a3"}})"),
         roh(R"({"id":")" + b.uuidString() +
             R"(","einstellungen":{"blattformat":"a2","datum":"1.1.2000"}})")});
    d.aktiverPlanId = b;
    c = CADDocumentStore::save(d, path, &c, CADVersion::current, {}, &renderer);
    // The stored date of 1.1.2000 is replaced at its place. The other settings are passed on as
    // stored: what the plan leaves out is not filled with defaults.
    EXPECT_EQ(JSONValue(renderer.gesehen[0]).serialized(),
              R"({"blattformat":"a2","datum":")" + heute + "\"}");

    // An active plan stored without settings has the default ones, titled with the plan's name.
    d.plaene = CADListe<CADRohElement>({roh(R"({"id":")" + a.uuidString() + R"(","name":"Erdgeschoss"})")});
    d.aktiverPlanId = a;
    c = CADDocumentStore::save(d, path, &c, CADVersion::current, {}, &renderer);
    EXPECT_EQ(renderer.gesehen[0].get("titel")->asString()->str(), "Erdgeschoss");
    EXPECT_EQ(renderer.gesehen[0].get("blattformat")->asString()->str(), "a4");

    // A failing renderer: the save succeeds, the old PDF stays and the failure is logged.
    LogMitschnitt::shared().neueMeldungen();
    // From here each call throws, while the base container still holds the PDF of the save before.
    renderer.scheitert = true;
    c = CADDocumentStore::save(d, path, &c, CADVersion::current, {}, &renderer);
    // The old plan may no longer match the document, but a save must not be lost over a drawing
    // that fails.
    EXPECT_EQ(*entryBytes(path, "assets/plan.pdf"), bytes("%PDF-1.4 neu"));
    EXPECT_EQ(LogMitschnitt::shared().neueMeldungen(),
              std::vector<std::string>{"error cad_plan_render_failed"});
}

// Where a file saved again gets its drawn plan: in the old one's place, else after its entries but
// before those the save adds.
TEST_F(CADDocumentStoreTest, ADrawnPlanKeepsItsPlaceInAFileSavedAgain) {
    const auto path = dir / "Folge.qvcad";
    const auto d = CADDocument::neu("Folge");
    FakeRenderer renderer;
    const std::vector<std::string> vorn{"meta.json", "document.json", "assets/a.png"};
    const auto mit = [&](std::vector<std::string> danach) {
        auto namen = vorn;
        namen.insert(namen.end(), danach.begin(), danach.end());
        return namen;
    };
    // The second round writes over the file of the first. With a null base the store starts from
    // nothing, so the entries already at that path do not come back.
    for (const bool dazu : {false, true}) {
        SCOPED_TRACE(dazu);
        auto c = CADDocumentStore::save(d, path, nullptr, CADVersion::current, {{"a.png", bytes("a")}});
        std::map<std::string, Bytes> zusatz;
        if (dazu) zusatz["b.png"] = bytes("b");
        c = CADDocumentStore::save(d, path, &c, CADVersion::current, zusatz, &renderer);
        // The plan goes in front of b.png although both are new in this save: entries already in
        // the base come first, then the plan, then the extra assets.
        const auto erst = dazu ? mit({"assets/plan.pdf", "assets/b.png"}) : mit({"assets/plan.pdf"});
        EXPECT_EQ(entryNames(path), erst);
        c = CADDocumentStore::save(d, path, &c, CADVersion::current, {{"c.png", bytes("c")}}, &renderer);
        // Now the plan has a place of its own, so drawing it again must not move it; only c.png is
        // added at the end.
        auto dann = erst;
        dann.push_back("assets/c.png");
        EXPECT_EQ(entryNames(path), dann);
        EXPECT_EQ(*entryBytes(path, "assets/plan.pdf"), bytes("%PDF-1.4 neu"));
    }
}

TEST_F(CADDocumentStoreTest, ANewFileGetsItsPlanDrawnBesideTheTextOrNoneWhenDrawingFails) {
    const auto path = dir / "Neu.qvcad";
    auto d = CADDocument::neu("Neu");
    FakeRenderer renderer;
    auto c = CADDocumentStore::save(d, path, nullptr, CADVersion::current, {{"skizze.png", bytes("\x89PNG")}},
                                    &renderer);
    ASSERT_EQ(renderer.gesehen.size(), 1u);
    // The plan is the first asset a save writes, the extra assets come after it.
    EXPECT_EQ(entryNames(path), (std::vector<std::string>{"meta.json", "document.json", "assets/plan.pdf",
                                                          "assets/skizze.png"}));
    EXPECT_EQ(*entryBytes(path, "assets/plan.pdf"), bytes("%PDF-1.4 neu"));
    EXPECT_EQ(*c.asset("plan.pdf"), bytes("%PDF-1.4 neu"));
    // The returned container must be complete. The plan is drawn while the model text is being
    // made, and nothing may be left waiting once save has returned.
    EXPECT_TRUE(c.lateEntries.empty());
    EXPECT_TRUE(LogMitschnitt::shared().neueMeldungen().empty());
    // Without other assets the plan is still drawn beside the text and written last.
    const auto allein = dir / "Allein.qvcad";
    CADDocumentStore::save(d, allein, nullptr, CADVersion::current, {}, &renderer);
    EXPECT_EQ(entryNames(allein),
              (std::vector<std::string>{"meta.json", "document.json", "assets/plan.pdf"}));

    // Saved again over its container: the plan is drawn anew, in its place.
    d.titel = "Neu 2";
    // The base holds the plan already, so this save takes the path of a redrawn plan and not that
    // of a new one.
    c = CADDocumentStore::save(d, path, &c, CADVersion::current, {}, &renderer);
    EXPECT_EQ(*entryBytes(path, "assets/plan.pdf"), bytes("%PDF-1.4 neu"));

    // A failing renderer on a new file: the save succeeds without a plan, and the failure is logged.
    renderer.scheitert = true;
    // A fresh path and a null base, so there is no earlier PDF to fall back on. The file then has
    // no plan entry at all, not an empty one.
    const auto ohne = dir / "Ohne.qvcad";
    c = CADDocumentStore::save(d, ohne, nullptr, CADVersion::current, {}, &renderer);
    EXPECT_EQ(entryNames(ohne), (std::vector<std::string>{"meta.json", "document.json"}));
    EXPECT_FALSE(c.asset("plan.pdf"));
    EXPECT_EQ(LogMitschnitt::shared().neueMeldungen(),
              std::vector<std::string>{"error cad_plan_render_failed"});
    // The failed drawing must not harm the model in the file, which is opened to show that it is
    // complete.
    EXPECT_EQ(CADDocumentStore::open(ohne).dokument.titel, "Neu 2");
}

TEST_F(CADDocumentStoreTest, ASkippedEntryIsWrittenBackUnchangedAtItsPlace) {
    const auto path = dir / "Teile.qvcad";
    // Besides the value that fails, the entry has a member the model does not know. Both must come
    // back letter by letter, which works only if the raw JSON is kept.
    const std::string kaputt = R"({"breite":"breit","x_fremd":[1,2]})";
    writeFile(path,
              zipOf({{"meta.json", metaText("1")},
                     {"document.json", R"({"koerper":[{},)" + kaputt + R"(,{}],"ansichtszustaende":[7]})"}}));
    auto geoeffnet = CADDocumentStore::open(path);
    // One body and one view are skipped, and the two good bodies close up in the document. The
    // save has to find the place between them from the positions in the base container.
    ASSERT_EQ(geoeffnet.uebersprungen.size(), 2u);
    ASSERT_EQ(geoeffnet.dokument.koerper.size(), 2u);
    geoeffnet.dokument.titel = "Geändert";
    CADDocumentStore::save(geoeffnet.dokument, path, &geoeffnet.container, CADVersion::current);

    const auto wieder = CADDocumentStore::open(path);
    EXPECT_EQ(wieder.dokument.titel, "Geändert");
    EXPECT_EQ(wieder.dokument.koerper.size(), 2u);
    ASSERT_EQ(wieder.uebersprungen.size(), 2u);
    // The list of views is reported before the bodies, though it stands after them in the text
    // packed above, so the body is number 1 of the reports.
    EXPECT_EQ(wieder.uebersprungen[1].liste, "koerper");
    EXPECT_EQ(wieder.uebersprungen[1].index, 1u);
    const auto* liste = wieder.container.document.get("koerper")->asArray();
    // Two bodies from the document and the raw one between them.
    ASSERT_EQ(liste->size(), 3u);
    EXPECT_EQ((*liste)[1].serialized(), kaputt);
    EXPECT_EQ(wieder.container.document.get("ansichtszustaende")->serialized(), "[7]");
    LogMitschnitt::shared().neueMeldungen();
}

// Saves from the container the last save returned skip decoding the old tree; each must write what a
// save from the freshly opened file writes: skipped entries at their place, cleared members gone.
// A tree changed in between is decoded again.
TEST_F(CADDocumentStoreTest, SavesFromTheReturnedContainerWriteWhatASaveAfterOpeningWrites) {
    const auto path = dir / "Folge.qvcad";
    // The second file takes the same edits but is opened anew before each save, which makes it the
    // measure for the chain of saves on the first.
    const auto vergleich = dir / "Vergleich.qvcad";
    const auto plan = UUID::generate();
    const std::string kaputt = R"({"breite":"breit"})";
    writeFile(path, zipOf({{"meta.json", metaText("1")},
                           {"document.json", R"({"zukunft":1,"aktiverPlanId":")" + plan.uuidString() +
                                                 R"(","koerper":[{},{},)" + kaputt +
                                                 R"(,{}],"ansichtszustaende":[7]})"}}));
    auto geoeffnet = CADDocumentStore::open(path);
    ASSERT_EQ(geoeffnet.uebersprungen.size(), 2u);
    auto dokument = geoeffnet.dokument;
    auto container = CADDocumentStore::save(dokument, path, &geoeffnet.container, CADVersion::current);

    // Each step changes the document, the held container or nothing but a title. The bodies start
    // as good, good, bad, good: the second step removes the first, the third leaves only the bad
    // one, and the fourth plants a second bad one.
    const auto schritte = std::vector<std::function<void(CADDocument&, KelvoContainer&)>>{
        [](CADDocument& d, KelvoContainer&) { d.titel = "Eins"; },
        [](CADDocument& d, KelvoContainer&) {
            d.aktiverPlanId.reset();
            const auto erster = d.koerper[0].id;
            d.koerper.entferneWenn([&](const auto& k) { return k.id == erster; });
        },
        [](CADDocument& d, KelvoContainer&) { d.koerper.entferneWenn([](const auto&) { return true; }); },
        [&](CADDocument&, KelvoContainer& c) {
            // Changed behind the store's back: another bad entry the next save must keep.
            auto liste = *c.document.get("koerper")->asArray();
            liste.push_back(JSONValue::parse(kaputt));
            c.document.set("koerper", std::move(liste));
        },
        [](CADDocument& d, KelvoContainer&) { d.titel = "Ende"; },
    };
    for (std::size_t i = 0; i < schritte.size(); ++i) {
        SCOPED_TRACE(i);
        // Copied before the step, so both files start the round from the result of the save
        // before.
        std::filesystem::copy_file(path, vergleich, std::filesystem::copy_options::overwrite_existing);
        schritte[i](dokument, container);
        auto frisch = CADDocumentStore::open(vergleich);
        // The planted entry exists only in memory and not in the copied file. The measure has to
        // get the same tree, or the two saves would start from different bases.
        if (i == 3) frisch.container.document = container.document;
        CADDocumentStore::save(dokument, vergleich, &frisch.container, CADVersion::current);
        container = CADDocumentStore::save(dokument, path, &container, CADVersion::current);
        auto geschrieben = entryObject(path, "document.json");
        auto erwartet = entryObject(vergleich, "document.json");
        // The model is compared as text, so a different order of members fails too. The metadata
        // is left out because it holds the time of each save.
        EXPECT_EQ(JSONValue(geschrieben).serialized(), JSONValue(erwartet).serialized());
    }
    const auto ende = CADDocumentStore::open(path);
    EXPECT_FALSE(ende.container.document.contains("aktiverPlanId"));
    EXPECT_EQ(ende.container.document.get("koerper")->serialized(), "[" + kaputt + "," + kaputt + "]");
    EXPECT_EQ(ende.container.document.get("ansichtszustaende")->serialized(), "[7]");
    LogMitschnitt::shared().neueMeldungen();
}

// The container an open or save holds keeps its lists of records empty; saves from it write what a
// save over the whole tree as read writes: unknown members at their place, a list with a bad entry
// whole, the walls as edited, also when the held tree was changed behind the store's back.
TEST_F(CADDocumentStoreTest, TheHeldTreeWithoutItsRecordListsSavesAsTheWholeTree) {
    const auto path = dir / "Gehalten.qvcad";
    const auto vergleich = dir / "Ganz.qvcad";
    auto d = CADDocument::neu("Alt");
    const auto wand = [&](double x) {
        Wand w(UUID::generate(), d.geschosse[0].id, d.ebenen[0].id, {x, 0}, {x, 1000}, 200, 2800,
               WandAusrichtung::mittig, "", "vollwand");
        return w;
    };
    for (int i = 0; i < 3; ++i)
        d.waende.push_back(wand(i * 400.0));
    JSONObject baum;
    // An unknown list of objects looks like a list of records but has no place in the document. It
    // has to stay in the held tree, because nothing else could write it back.
    baum.set("zukunft", JSONValue::parse(R"([{"a":1}])"));
    const auto kodiert = kodiereJSON(d, JSONPfad{});
    for (const auto& key : kodiert.asObject()->keys())
        baum.set(key, *kodiert.asObject()->get(key));
    baum.set("koerper", JSONValue::parse(R"([{},{"breite":"breit"}])"));
    baum.set("ende", JSONValue::parse(R"([{"b":2}])"));
    writeFile(path, zipOf({{"meta.json", metaText("1")}, {"document.json", JSONValue(baum).serialized()}}));
    std::filesystem::copy_file(path, vergleich);

    auto geoeffnet = CADDocumentStore::open(path);
    // The walls were all read and the document can write them again, so the held list is empty.
    // The body list has a bad entry and stays whole, with 2 entries.
    EXPECT_TRUE(geoeffnet.container.document.get("waende")->asArray()->empty());
    EXPECT_EQ(geoeffnet.container.document.get("koerper")->asArray()->size(), 2u);
    auto dokument = geoeffnet.dokument;
    ASSERT_EQ(dokument.waende.size(), 3u);
    auto container = geoeffnet.container;

    // The steps cover an edit outside the lists, one record added and another removed, a change to
    // the held tree itself, and a list that ends up empty.
    const auto schritte = std::vector<std::function<void(CADDocument&, KelvoContainer&)>>{
        [](CADDocument& d, KelvoContainer&) { d.titel = "Eins"; },
        [&](CADDocument& d, KelvoContainer&) {
            d.waende.push_back(wand(5000));
            const auto erste = d.waende[0].id;
            d.waende.entferneWenn([&](const auto& w) { return w.id == erste; });
        },
        [](CADDocument&, KelvoContainer& c) { c.document.set("dazu", JSONValue::integer(1)); },
        [](CADDocument& d, KelvoContainer&) { d.waende.entferneWenn([](const auto&) { return true; }); },
    };
    for (std::size_t i = 0; i < schritte.size(); ++i) {
        SCOPED_TRACE(i);
        schritte[i](dokument, container);
        // Reads the file through the container class and not through the store, so the tree still
        // has its record lists in full.
        auto ganz = KelvoContainer::read(vergleich, CADFormat::make(),
                                         kelvo::interop::DocumentFormatMigrator::shared());
        // The member is planted in the held tree in memory, so the tree read from disk needs it as
        // well. Setting it again in the last round changes nothing.
        if (container.document.contains("dazu")) ganz.document.set("dazu", JSONValue::integer(1));
        CADDocumentStore::save(dokument, vergleich, &ganz, CADVersion::current);
        container = CADDocumentStore::save(dokument, path, &container, CADVersion::current);
        // The unpacked bytes of the whole model must agree, which includes spacing and number
        // format as well as the order.
        EXPECT_EQ(*entryBytes(path, "document.json"), *entryBytes(vergleich, "document.json"));
        // The container a save returns has the list emptied as after an open, so the next round
        // starts under the same condition.
        EXPECT_TRUE(container.document.get("waende")->asArray()->empty());
    }
    const auto ende = entryObject(path, "document.json");
    EXPECT_EQ(ende.keys().front(), "zukunft");
    const auto* koerper = ende.get("koerper")->asArray();
    ASSERT_EQ(koerper->size(), 2u);
    EXPECT_EQ((*koerper)[1].serialized(), R"({"breite":"breit"})");
    EXPECT_EQ(ende.get("ende")->serialized(), R"([{"b":2}])");
    LogMitschnitt::shared().neueMeldungen();
}

// A save over an opened file takes the old tree's members from the open, not from decoding the tree
// again: a member planted after the open that would not decode is still seen as the model's own.
TEST_F(CADDocumentStoreTest, ASaveOverAnOpenedFileDoesNotDecodeTheOldTree) {
    const auto path = dir / "Raster.qvcad";
    writeFile(path,
              zipOf({{"meta.json", metaText("1")}, {"document.json", R"({"rasterMm":50,"zukunft":1})"}}));
    auto geoeffnet = CADDocumentStore::open(path);
    ASSERT_EQ(geoeffnet.dokument.rasterMm, 50.0);
    // Text where a number belongs: decoding this tree a second time would meet a member that
    // cannot be read.
    geoeffnet.container.document.set("rasterMm", JSONValue(std::string("kaputt")));
    geoeffnet.dokument.rasterMm.reset();
    CADDocumentStore::save(geoeffnet.dokument, path, &geoeffnet.container, CADVersion::current);

    const auto geschrieben = entryObject(path, "document.json");
    EXPECT_FALSE(geschrieben.contains("rasterMm")) << "a cleared member is dropped";
    EXPECT_TRUE(geschrieben.contains("zukunft"));
    // The planted text has not reached the file, which can still be read.
    EXPECT_NO_THROW(CADDocumentStore::open(path));
    LogMitschnitt::shared().neueMeldungen();
}

TEST_F(CADDocumentStoreTest, AFileWithoutExactlyOneModelIsRefused) {
    // One archive has a model entry under a misspelt name, the other has two entries with the
    // right name. Neither choosing one of the two nor starting with an empty document would be
    // right, so both are refused.
    for (const auto& [name, eintraege] :
         std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>>{
             {"ohne", {{"meta.json", metaText("1")}, {"documant.json", "{}"}}},
             {"doppelt", {{"meta.json", metaText("1")}, {"document.json", "{}"}, {"document.json", "{}"}}}}) {
        const auto path = dir / (name + ".qvcad");
        writeFile(path, zipOf(eintraege));
        const auto vorher = readFile(path);
        try {
            CADDocumentStore::open(path);
            ADD_FAILURE() << name;
        } catch (const CADStoreError& e) {
            EXPECT_EQ(e.kind, CADStoreError::Kind::ohneModell);
            EXPECT_NE(e.text.find(name + ".qvcad"), std::string::npos) << e.text;
        }
        // A refused open leaves the file as it is.
        EXPECT_EQ(readFile(path), vorher);
        // The log message is the one used for damaged containers, although the exception here is
        // the store's own type.
        EXPECT_EQ(LogMitschnitt::shared().neueMeldungen(), std::vector<std::string>{"error cad_load_failed"});
    }
}

TEST_F(CADDocumentStoreTest, EntriesWithUnsafeNamesAreLeftOutSoTheDocumentSaves) {
    const auto path = dir / "Namen.qvcad";
    // The name with a zero byte is given with its length of 5, because the literal alone would end
    // at that byte. The other refused names climb out of the folder, start at the root, use a
    // backslash or point to the metadata in a roundabout way.
    writeFile(path, zipOf({{"meta.json", metaText("1")},
                           {"document.json", "{}"},
                           {"../x", "a"},
                           {"/abs", "b"},
                           {"assets\\win", "c"},
                           {std::string("nul\0l", 5), "d"},
                           {"./meta.json", "e"},
                           {"assets/gut.bin", "f"}}));
    auto geoeffnet = CADDocumentStore::open(path);
    // The names are reported in the order of the file. The second spelling of the metadata is
    // dropped as well and does not count as a second meta.json.
    EXPECT_EQ(
        geoeffnet.container.droppedEntryNames,
        (std::vector<std::string>{"../x", "/abs", "assets\\win", std::string("nul\0l", 5), "./meta.json"}));
    // Metadata and model are kept in members of their own, so the list of entries names only the
    // rest.
    EXPECT_EQ(geoeffnet.container.entries.names(), std::vector<std::string>{"assets/gut.bin"});
    CADDocumentStore::save(geoeffnet.dokument, path, &geoeffnet.container, CADVersion::current);
    EXPECT_EQ(entryNames(path), (std::vector<std::string>{"meta.json", "document.json", "assets/gut.bin"}));
    LogMitschnitt::shared().neueMeldungen();
}

namespace grenzFaelle {

// A storey, one sound wall with a window, and the element of a case on top.
CADDocument mitElement(const std::function<void(CADDocument&)>& dazu) {
    // The sound wall and its window are in each case's document, so a case that loses one element
    // too many shows in the counts. The change is applied last and can therefore copy from both.
    auto d = CADDocument::neu("Grenzen");
    Wand w(UUID::generate(), d.geschosse[0].id, d.ebenen[0].id, CADPoint(), {4000, 0}, 200, 2800,
           WandAusrichtung::mittig, "", "vollwand");
    d.waende.push_back(w);
    Oeffnung o(UUID::generate(), w.id, w.ebeneId, 2000, 1000, 1200, 900, OeffnungsArt::tuer,
               AnschlagSeite::links, false, std::nullopt, std::nullopt);
    d.oeffnungen.push_back(o);
    dazu(d);
    return d;
}

// A second wall, changed by the case, carrying a window of its own.
std::function<void(CADDocument&)> wand(const std::function<void(Wand&)>& aendern) {
    // The window is tied to the new wall by its id. When the wall is left out the window goes too,
    // which is why the cases with a bad wall expect one of each kind.
    return [aendern](CADDocument& d) {
        Wand w = d.waende[0];
        w = w.mitId(UUID::generate());
        aendern(w);
        d.waende.push_back(w);
        Oeffnung o = d.oeffnungen[0];
        o.id = UUID::generate();
        o.wandId = w.id;
        d.oeffnungen.push_back(o);
    };
}

std::function<void(CADDocument&)> oeffnung(double abstand, double breite) {
    // Captures the two numbers by value, because the function is called long after this one has
    // returned. The new window sits on the sound wall, so only its own values decide whether it
    // stays.
    return [=](CADDocument& d) {
        Oeffnung o = d.oeffnungen[0];
        o.id = UUID::generate();
        o.abstandAufAchse = abstand;
        o.breite = breite;
        d.oeffnungen.push_back(o);
    };
}

} // namespace grenzFaelle

// Elements beyond the model's reach are left out at opening, counted per kind, and gone after the
// next save; thicknesses and widths of 0 or below stay as the records keep them.
TEST_F(CADDocumentStoreTest, ElementsBeyondTheModelsLimitAreLeftOutAndCounted) {
    using namespace grenzFaelle;
    using Zahlen = std::map<std::string, std::size_t>;
    struct Fall {
        const char* name;
        std::function<void(CADDocument&)> dazu;
        Zahlen verworfen;
        std::size_t waende, oeffnungen;
    };
    // The rows lie on both sides of the limit: an end at 1e9 stays, an end at 1e12 goes. A width
    // of -1 alone does no harm; together with a distance of 1e308 it is the distance that counts.
    // An empty map means that nothing may be left out.
    const std::vector<Fall> faelle{
        {"Dicke 1e308", wand([](Wand& w) { w.dicke = 1e308; }), {{"oeffnung", 1}, {"wand", 1}}, 1, 1},
        {"Ende bei 1e12",
         wand([](Wand& w) {
             w.achseEnde = {1e12, 0};
         }),
         {{"oeffnung", 1}, {"wand", 1}},
         1,
         1},
        {"Ende bei -1e308",
         wand([](Wand& w) {
             w.achseStart = {0, -1e308};
         }),
         {{"oeffnung", 1}, {"wand", 1}},
         1,
         1},
        {"Hoehe 2e9", wand([](Wand& w) { w.hoehe = 2e9; }), {{"oeffnung", 1}, {"wand", 1}}, 1, 1},
        {"Abstand 1e308, Breite -1", oeffnung(1e308, -1), {{"oeffnung", 1}}, 1, 1},
        {"Skalierung 1e300",
         [](CADDocument& d) {
             CADSymbol s(UUID::generate(), "tisch", d.geschosse[0].id, d.ebenen[0].id, {}, 0, 1e300,
                         std::nullopt, std::nullopt, std::nullopt);
             d.symbole.push_back(s);
         },
         {{"symbol", 1}},
         1,
         1},
        {"Dicke 0", wand([](Wand& w) { w.dicke = 0; }), {}, 2, 2},
        {"Dicke -200", wand([](Wand& w) { w.dicke = -200; }), {}, 2, 2},
        {"Breite -1", oeffnung(1500, -1), {}, 1, 2},
        {"Ende bei 1e9",
         wand([](Wand& w) {
             w.achseEnde = {1e9, 0};
         }),
         {},
         2,
         2},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto pfad = dir / "Grenzen.qvcad";
        // Saving does not judge the sizes. The extreme values reach the file, and the opening is
        // where they are sorted out.
        CADDocumentStore::save(mitElement(f.dazu), pfad, nullptr, CADVersion::current);
        auto geoeffnet = CADDocumentStore::open(pfad);
        EXPECT_EQ(geoeffnet.jenseitsDerGrenzen, f.verworfen);
        EXPECT_EQ(geoeffnet.dokument.waende.size(), f.waende);
        EXPECT_EQ(geoeffnet.dokument.oeffnungen.size(), f.oeffnungen);
        // Only one case adds a symbol, and that one is beyond the limit; so whenever something was
        // left out, no symbol may remain.
        EXPECT_TRUE(geoeffnet.dokument.symbole.empty() || f.verworfen.empty());
        const auto meldungen = LogMitschnitt::shared().neueMeldungen();
        // There is one warning for each kind and not for each element: a wall with its window
        // gives two, one for each key of the map.
        EXPECT_EQ(std::count(meldungen.begin(), meldungen.end(), "warning cad_decode_beyond_limits"),
                  static_cast<std::ptrdiff_t>(f.verworfen.size()));
        // The container still comes from the file with the extreme elements. Unlike a skipped
        // entry, which is written back, these must not return from it.
        CADDocumentStore::save(geoeffnet.dokument, pfad, &geoeffnet.container, CADVersion::current);
        const auto wieder = CADDocumentStore::open(pfad);
        EXPECT_TRUE(wieder.jenseitsDerGrenzen.empty());
        EXPECT_EQ(wieder.dokument.waende.size(), f.waende);
    }
}

// A big plan is judged in parts: the same elements go, wherever they stand in the lists, with the
// openings of the walls that go, and the rest keep their order.
TEST_F(CADDocumentStoreTest, BeyondTheLimitsInABigPlan) {
    using namespace grenzFaelle;
    // Only the sound wall and its window are needed, as patterns for the copies below.
    auto d = mitElement([](CADDocument&) {});
    std::vector<Wand> waende;
    std::vector<Oeffnung> oeffnungen;
    // The two sets have no index in common, so no opening is lost for two reasons at once. They
    // include the first and the last wall and places far apart in between, to reach different
    // parts of the lists.
    const std::set<std::size_t> fernWand{0, 7777, 15001, 22499}, fernOeffnung{3, 12000, 22498};
    for (std::size_t i = 0; i < 22500; ++i) {
        Wand w = d.waende[0];
        w = w.mitId(UUID::generate());
        // The walls stand 5000 apart and are 4000 long. The last one starts at 22499 * 5000 =
        // 112495000, far below 1e9, so the long row itself does not go beyond the limit.
        w.achseStart = {i * 5000.0, 0};
        w.achseEnde = {i * 5000.0 + (fernWand.contains(i) ? 1e12 : 4000), 0};
        waende.push_back(w);
        Oeffnung o = d.oeffnungen[0];
        o.id = UUID::generate();
        o.wandId = w.id;
        if (fernOeffnung.contains(i)) o.abstandAufAchse = 1e308;
        oeffnungen.push_back(o);
    }
    d.waende = CADListe<Wand>(waende);
    d.oeffnungen = CADListe<Oeffnung>(oeffnungen);
    const auto pfad = dir / "GrossGrenzen.qvcad";
    CADDocumentStore::save(d, pfad, nullptr, CADVersion::current);
    const auto geoeffnet = CADDocumentStore::open(pfad);
    // The 4 walls take their 4 windows along, and 3 more windows are too far out on walls that
    // stay: 4 + 3 = 7.
    EXPECT_EQ(geoeffnet.jenseitsDerGrenzen,
              (std::map<std::string, std::size_t>{{"oeffnung", 7}, {"wand", 4}}));
    std::vector<UUID> bleibendeWaende, bleibendeOeffnungen;
    for (std::size_t i = 0; i < 22500; ++i) {
        // Walls go only by their own index, openings by either set. The expected ids are gathered
        // in list order, so the comparison below also fails if the parts are joined in a different
        // order.
        if (!fernWand.contains(i)) bleibendeWaende.push_back(waende[i].id);
        if (!fernWand.contains(i) && !fernOeffnung.contains(i))
            bleibendeOeffnungen.push_back(oeffnungen[i].id);
    }
    std::vector<UUID> w, o;
    for (const auto& e : geoeffnet.dokument.waende)
        w.push_back(e.id);
    for (const auto& e : geoeffnet.dokument.oeffnungen)
        o.push_back(e.id);
    EXPECT_EQ(w, bleibendeWaende);
    EXPECT_EQ(o, bleibendeOeffnungen);
    LogMitschnitt::shared().neueMeldungen();
}

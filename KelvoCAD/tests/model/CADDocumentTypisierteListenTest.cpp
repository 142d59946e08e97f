// Lists held as records: a stored document reads and writes back unchanged, member order included.
#include "KelvoCAD/model/CADListenZugriff.hpp"
#include "KelvoCAD/tests/model/ModelTestHilfen.hpp"

#include <fstream>
#include <iterator>

using namespace kelvo::cad;
using namespace kelvo::cad::test;

TEST(CADDocumentTypisierteListen, JedeListeUnveraendertZurueck) {
    std::ifstream in(std::string(KELVO_FIXTURES_DIR) + "/dokument-typisierte-listen.json");
    ASSERT_TRUE(in) << KELVO_FIXTURES_DIR;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto gelesen = parse(text);

    const auto d = ausJSON<CADDocument>(gelesen);
    // One element in every typed list, so no list passes by being empty.
    EXPECT_EQ(d.koerper.size(), 1u);
    EXPECT_EQ(d.polyeder.size(), 1u);
    EXPECT_EQ(d.meshReferenzen.size(), 1u);
    for (std::size_t n :
         {listenzugriff::anzahl(d.daecher), listenzugriff::anzahl(d.gauben), listenzugriff::anzahl(d.giebel),
          listenzugriff::anzahl(d.fotoPunkte), listenzugriff::anzahl(d.aktenEintraege),
          listenzugriff::anzahl(d.inventar), listenzugriff::anzahl(d.fortschrittsStaende),
          listenzugriff::anzahl(d.baustellen), listenzugriff::anzahl(d.gelaende)})
        EXPECT_EQ(n, 1u);
    // Ids given in the file are kept, not replaced by fresh ones.
    EXPECT_EQ(d.koerper[0].id, uuid("10000000-0000-4000-8000-000000000001"));

    const auto geschrieben = zuJSON(d);
    EXPECT_EQ(geschrieben, gelesen) << geschrieben.serialized(true);
    EXPECT_EQ(geschrieben.serialized(), gelesen.serialized());
    EXPECT_EQ(ausJSON<CADDocument>(geschrieben), d);
}

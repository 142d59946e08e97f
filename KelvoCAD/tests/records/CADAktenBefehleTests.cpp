// Record commands on a document with a snapshot stack standing in for the controller's undo: every
// accepted call is one step, refusals none, and undo restores the document before the call.
#include "KelvoCAD/records/CADAktenBefehle.hpp"
#include "KelvoCAD/records/CADFotoVerzeichnis.hpp"
#include "KelvoCAD/tests/records/RecordsTestHilfen.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace kelvo::cad {
namespace {

using test::nr;
namespace B = CADAktenBefehle;

// The document, its snapshots, and the pending photo bytes, as the controller keeps them.
struct Sitzung {
    // A new document already has a storey, which geschoss() relies on, but its record lists are
    // still absent optionals and not empty lists.
    CADDocument dokument = CADDocument::neu("Unbenannt");
    // Whole copies of the document, the newest at the back. Its size is the number of undo steps
    // the tests count.
    std::vector<CADDocument> undo;
    // Not part of the snapshots, so undo leaves the bytes alone; a removed point can get its
    // picture back only while they are still here.
    CADFotoBilder ausstehend;
    // The commands call this before they change the document, so the copy shows the state before
    // the call. It holds the address of this Sitzung, which therefore has to stay where it was
    // made.
    B::Sichere sichere = [this] { undo.push_back(dokument); };

    // Needs at least one snapshot, as back() on an empty vector is undefined.
    void rueckgaengig() {
        dokument = undo.back();
        undo.pop_back();
    }
    UUID geschoss() const { return dokument.geschosse[0].id; }
};

TEST(CADAktenBefehleTest, PhotoPointAddAndRemoveKeepBytesForUndo) {
    Sitzung s;
    const UUID id = nr(7);
    const auto punkt =
        B::fotoPunktHinzufuegen(s.dokument, s.sichere, s.ausstehend, id, {1, 2}, "JPEG", s.geschoss(),
                                std::nullopt, {10, 20}, 45, "2024-03-15", "Nord");
    // The file type given as "JPEG" ends up in lower case in the asset name.
    EXPECT_EQ(punkt.assetName, "foto-" + id.uuidString() + ".jpeg");
    EXPECT_EQ(s.undo.size(), 1u);
    EXPECT_EQ(CADAktenListen::fotoPunkte(s.dokument), std::vector<CADFotoPunkt>{punkt});
    EXPECT_EQ(s.ausstehend.at(id), (std::vector<std::uint8_t>{1, 2}));
    // The same id again replaces the bytes.
    B::fotoPunktHinzufuegen(s.dokument, s.sichere, s.ausstehend, id, {3}, "jpg", s.geschoss(), std::nullopt,
                            {}, 0, "", "");
    EXPECT_EQ(s.ausstehend.at(id), (std::vector<std::uint8_t>{3}));
    // Takes back the second call in the document only: one step is left, the first point is there
    // again, and the pending bytes are still {3}.
    s.rueckgaengig();

    B::fotoPunktEntfernen(s.dokument, s.sichere, id);
    // One step was left after the undo, and the removal adds the second.
    EXPECT_EQ(s.undo.size(), 2u);
    // Removing the last point leaves an empty list, not an absent one. The ASSERT guards the
    // access through the optional in the next line.
    ASSERT_TRUE(s.dokument.fotoPunkte);
    EXPECT_TRUE(s.dokument.fotoPunkte->empty());
    // Still pending: undoing the removal brings the point back and the save still has its picture.
    EXPECT_TRUE(s.ausstehend.count(id));
    s.rueckgaengig();
    // Only pending pictures whose point is in the document are picked for saving; the undo has
    // just brought the point back.
    EXPECT_EQ(CADFotoVerzeichnis::zuSpeicherndeBilder(s.dokument, s.ausstehend).size(), 1u);
    // Removed and saved: the bytes are dropped then.
    B::fotoPunktEntfernen(s.dokument, s.sichere, id);
    EXPECT_TRUE(CADFotoVerzeichnis::zuSpeicherndeBilder(s.dokument, s.ausstehend).empty());
    // Asking for the pictures to save also clears ausstehend of bytes without a point, so the call
    // changes its second argument.
    EXPECT_TRUE(s.ausstehend.empty());
}

TEST(CADAktenBefehleTest, EntriesAndInventoryAddChangeRemove) {
    Sitzung s;
    const auto e =
        test::eintrag(nr(1), nr(60), CADAktenTyp::aufgabe, CADAktenStatus::offen, "2024-01-01", "Putz");
    B::aktenEintragHinzufuegen(s.dokument, s.sichere, e);
    B::inventarHinzufuegen(s.dokument, s.sichere,
                           CADInventarEintrag(nr(2), "Stuhl", 1, CADInventarZustand::gut, 0, std::nullopt,
                                              std::nullopt, std::nullopt, std::nullopt));
    EXPECT_EQ(s.undo.size(), 2u);
    // The first snapshot dates from before the first entry, when the list did not exist yet.
    EXPECT_FALSE(s.undo[0].aktenEintraege);

    // The caller passes a function that edits the entry, and the command decides from the result
    // whether a step is due.
    B::aktenEintragAktualisieren(s.dokument, s.sichere, nr(1),
                                 [](CADAktenEintrag& x) { x.status = CADAktenStatus::erledigt; });
    EXPECT_EQ(CADAktenListen::aktenEintraege(s.dokument)[0].status, CADAktenStatus::erledigt);
    EXPECT_EQ(s.undo.size(), 3u);
    // A change that changes nothing, and an unknown id, take no undo step.
    B::aktenEintragAktualisieren(s.dokument, s.sichere, nr(1), [](CADAktenEintrag&) {});
    // The status is already erledigt, so the function writes but the entry stays equal. What
    // counts is the result, not that something was assigned.
    B::aktenEintragAktualisieren(s.dokument, s.sichere, nr(1),
                                 [](CADAktenEintrag& x) { x.status = CADAktenStatus::erledigt; });
    B::aktenEintragAktualisieren(s.dokument, s.sichere, nr(9), [](CADAktenEintrag& x) { x.text = "nie"; });
    EXPECT_EQ(s.undo.size(), 3u);

    B::aktenEintragEntfernen(s.dokument, s.sichere, nr(1));
    B::inventarEntfernen(s.dokument, s.sichere, nr(2));
    ASSERT_TRUE(s.dokument.aktenEintraege && s.dokument.inventar);
    EXPECT_TRUE(s.dokument.aktenEintraege->empty());
    EXPECT_TRUE(s.dokument.inventar->empty());
    // Three steps so far and one for each of the two removals.
    EXPECT_EQ(s.undo.size(), 5u);
    // Takes back the newest step, the removal of the chair; the entry removed before it stays
    // removed.
    s.rueckgaengig();
    EXPECT_EQ(CADAktenListen::inventar(s.dokument).size(), 1u);

    // Removing an unknown id changes nothing and takes no undo step, whether its list is there or not.
    const CADDocument vorher = s.dokument;
    // The three kinds of list state are all present by now: inventory with one item, entries
    // present but empty, and photos, sites and terrain not there at all.
    const auto schritte = s.undo.size();
    B::inventarEntfernen(s.dokument, s.sichere, nr(42));
    B::aktenEintragEntfernen(s.dokument, s.sichere, nr(42));
    B::fotoPunktEntfernen(s.dokument, s.sichere, nr(42));
    B::baustelleEntfernen(s.dokument, s.sichere, nr(42));
    B::gelaendeEntfernen(s.dokument, s.sichere, nr(42));
    EXPECT_EQ(s.dokument, vorher);
    EXPECT_EQ(s.undo.size(), schritte);
    // The refused removal must not leave an empty list behind, since absent and empty are
    // different states of the document.
    EXPECT_FALSE(s.dokument.baustellen);
}

TEST(CADAktenBefehleTest, FirstSiteAddsItsLayerInTheSameStep) {
    Sitzung s;
    const auto ebenenVorher = s.dokument.ebenen.size();
    // White space around the title is cut off, line breaks and tabs included, so " \n Dach\t\n" is
    // stored as "Dach".
    const auto b =
        B::baustelleHinzufuegen(s.dokument, s.sichere, s.geschoss(), " \n Dach\t\n", "Zimmerer",
                                CADBaustellenStatus::laufend, "2024-05-01", std::nullopt, {100, 200});
    ASSERT_TRUE(b);
    // The new layer and the site share one snapshot, so a single undo removes both and no layer is
    // left without its site.
    EXPECT_EQ(s.undo.size(), 1u);
    EXPECT_EQ(b->titel, "Dach");
    EXPECT_EQ(b->geschossId, s.geschoss());
    EXPECT_EQ(b->punkt, (CADPoint{100, 200}));
    EXPECT_FALSE(b->verweis);
    ASSERT_EQ(s.dokument.ebenen.size(), ebenenVorher + 1);
    EXPECT_EQ(s.dokument.ebenen.back().name, "baustellen");
    // The site refers to its layer by id, so the layer must exist before the site is put together.
    EXPECT_EQ(b->ebeneId, s.dokument.ebenen.back().id);
    EXPECT_EQ(CADAktenListen::baustellen(s.dokument), std::vector<CADBaustelle>{*b});

    // The second site reuses the layer.
    const auto b2 = B::baustelleHinzufuegen(s.dokument, s.sichere, s.geschoss(), "Keller", "",
                                            CADBaustellenStatus::geplant, std::nullopt, std::nullopt, {});
    EXPECT_EQ(b2->ebeneId, b->ebeneId);
    EXPECT_EQ(s.dokument.ebenen.size(), ebenenVorher + 1);
    // The first undo takes back the second site, the next one the first site along with its layer.
    // The list is then absent again, not empty.
    s.rueckgaengig();
    s.rueckgaengig();
    EXPECT_EQ(s.dokument.ebenen.size(), ebenenVorher);
    EXPECT_FALSE(s.dokument.baustellen);
}

TEST(CADAktenBefehleTest, SiteRefusalsAndChanges) {
    Sitzung s;
    const CADDocument vorher = s.dokument;
    // Three refusals with one reason each: a title of nothing but white space, no storey, and a
    // coordinate that is not a number.
    EXPECT_FALSE(B::baustelleHinzufuegen(s.dokument, s.sichere, s.geschoss(), " \t\n ", "",
                                         CADBaustellenStatus::geplant, std::nullopt, std::nullopt, {}));
    EXPECT_FALSE(B::baustelleHinzufuegen(s.dokument, s.sichere, std::nullopt, "Dach", "",
                                         CADBaustellenStatus::geplant, std::nullopt, std::nullopt, {}));
    EXPECT_FALSE(B::baustelleHinzufuegen(s.dokument, s.sichere, s.geschoss(), "Dach", "",
                                         CADBaustellenStatus::geplant, std::nullopt, std::nullopt,
                                         {std::numeric_limits<double>::quiet_NaN(), 0}));
    EXPECT_TRUE(s.undo.empty());
    // Comparing whole documents also shows that a refused site has not left its layer behind.
    EXPECT_EQ(s.dokument, vorher);

    const auto b = *B::baustelleHinzufuegen(s.dokument, s.sichere, s.geschoss(), "Dach", "",
                                            CADBaustellenStatus::geplant, std::nullopt, std::nullopt, {});
    B::baustelleAendern(s.dokument, s.sichere, b.id, [](CADBaustelle&) {});
    B::baustelleAendern(s.dokument, s.sichere, nr(5), [](CADBaustelle& x) { x.titel = "nie"; });
    B::baustelleAendern(s.dokument, s.sichere, b.id,
                        [](CADBaustelle& x) { x.status = CADBaustellenStatus::laufend; });
    // One step for adding and one for the new status; the change without effect and the unknown id
    // take none.
    EXPECT_EQ(s.undo.size(), 2u);
    EXPECT_EQ(CADAktenListen::baustellen(s.dokument)[0].status, CADBaustellenStatus::laufend);
    B::baustelleEntfernen(s.dokument, s.sichere, b.id);
    ASSERT_TRUE(s.dokument.baustellen);
    EXPECT_TRUE(s.dokument.baustellen->empty());
}

TEST(CADAktenBefehleTest, TerrainRectangle) {
    Sitzung s;
    // The four heights follow the corners round from the origin: 0 at (0, 0), 100 at (10000, 0),
    // 200 at (10000, 5000) and 300 at (0, 5000).
    const auto g = B::gelaendeRechteckAnlegen(s.dokument, s.sichere, s.geschoss(), " Garten ", 0, 0, 10000,
                                              5000, {0, 100, 200, 300});
    ASSERT_TRUE(g);
    EXPECT_EQ(s.undo.size(), 1u);
    EXPECT_EQ(g->name, "Garten");
    EXPECT_EQ(g->geschossId, s.geschoss());
    EXPECT_EQ(s.dokument.ebenen.back().name, "gelaende");
    EXPECT_EQ(g->ebeneId, s.dokument.ebenen.back().id);
    const std::vector<CADPoint> ecken{{0, 0}, {10000, 0}, {10000, 5000}, {0, 5000}};
    ASSERT_EQ(g->punkte.size(), 4u);
    ASSERT_EQ(g->flaechen.size(), 1u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(g->punkte[i].position, ecken[i]);
        EXPECT_EQ(g->punkte[i].hoeheMm, 100.0 * static_cast<double>(i));
        // The face names its corners by the ids of the points, in the same order, so ids and
        // outline run round the rectangle together.
        EXPECT_EQ(g->flaechen[0].punktIds[i], g->punkte[i].id);
    }
    // The face also carries the corner positions and the terrain's name itself, so both places
    // have to agree after creation.
    EXPECT_EQ(g->flaechen[0].umriss, ecken);
    EXPECT_EQ(g->flaechen[0].name, "Garten");
    EXPECT_EQ(CADAktenListen::gelaende(s.dokument), std::vector<CADGelaende>{*g});

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Fall {
        std::string name;
        double x, breite, tiefe;
        std::vector<double> hoehen;
    };
    // Each row breaks one rule: three or five heights instead of four, no width, negative depth, a
    // blank name, then a value that is not finite for position, width and height.
    for (const auto& f : std::vector<Fall>{{"a", 0, 100, 100, {0, 0, 0}},
                                           {"a", 0, 100, 100, {0, 0, 0, 0, 0}},
                                           {"a", 0, 0, 100, {0, 0, 0, 0}},
                                           {"a", 0, 100, -1, {0, 0, 0, 0}},
                                           {" ", 0, 100, 100, {0, 0, 0, 0}},
                                           {"a", nan, 100, 100, {0, 0, 0, 0}},
                                           {"a", 0, inf, 100, {0, 0, 0, 0}},
                                           {"a", 0, 100, 100, {0, nan, 0, 0}}}) {
        EXPECT_FALSE(B::gelaendeRechteckAnlegen(s.dokument, s.sichere, s.geschoss(), f.name, f.x, 0, f.breite,
                                                f.tiefe, f.hoehen));
    }
    // Still the one step of the garden, so none of the refused calls took a snapshot.
    EXPECT_EQ(s.undo.size(), 1u);

    // Without a storey the terrain is still made, without storey id.
    const auto ohne =
        B::gelaendeRechteckAnlegen(s.dokument, s.sichere, std::nullopt, "Hof", 0, 0, 1, 1, {0, 0, 0, 0});
    ASSERT_TRUE(ohne);
    // Here terrain differs from a site, which is refused when there is no storey.
    EXPECT_FALSE(ohne->geschossId);
    EXPECT_EQ(s.dokument.ebenen.back().name, "gelaende");
    B::gelaendeEntfernen(s.dokument, s.sichere, g->id);
    // Removal goes by id, so the yard stays in the list unchanged.
    EXPECT_EQ(CADAktenListen::gelaende(s.dokument), std::vector<CADGelaende>{*ohne});
}

} // namespace
} // namespace kelvo::cad

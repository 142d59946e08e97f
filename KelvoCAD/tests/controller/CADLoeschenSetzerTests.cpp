// Deleting, the inspectors' setters, materials and patterns, saved views and annotations.
#include "KelvoCAD/model/CADDach.hpp"
#include "KelvoCAD/model/CADGaube.hpp"
#include "KelvoCAD/model/CADGiebel.hpp"
#include "KelvoCAD/model/CADMeshReferenz.hpp"
#include "KelvoCAD/model/CADPolyeder.hpp"
#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"
#include "KelvoCAD/tests/controller/EditHilfen.hpp"

namespace kelvo::cad::test {

namespace {
// Materials, patterns and plans are kept as raw JSON here, so a test element needs an id and just
// those further members that the case reads.
CADRohElement rohMitId(const UUID& id,
                       std::initializer_list<std::pair<std::string, json::JSONValue>> weitere = {}) {
    json::JSONObject o{{"id", json::JSONValue(id.uuidString())}};
    for (const auto& [k, v] : weitere)
        o.set(k, v);
    return CADRohElement{json::JSONValue(std::move(o))};
}
} // namespace

TEST(CADLoeschen, WandMitZweiOeffnungenInEinemSchritt) {
    CADWerkzeugController c;
    const auto w = wandIn(c, {0, 0}, {4000, 0});
    oeffnungIn(c, w, 1000);
    oeffnungIn(c, w, 3000);
    // auto makes a copy, so later changes to the controller's document don't reach the value the
    // undo is compared with.
    const auto vorher = c.dokument();
    const int schritte = c.anzahlUndoSchritte();
    c.setzeAuswahl(CADAuswahl::wand(w.id));
    // The openings aren't in the set; they go with their wall, in the same undo step.
    c.loescheAuswahlMenge();
    EXPECT_TRUE(c.dokument().waende.empty());
    EXPECT_TRUE(c.dokument().oeffnungen.empty());
    EXPECT_TRUE(c.auswahlIstLeer());
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 1);
    c.rueckgaengig();
    EXPECT_TRUE(c.dokument() == vorher);

    // A wall entry naming an already deleted wall still removes its orphaned openings.
    aendereDokument(c, [&](CADDocument& d) { d.waende.clear(); });
    // The undo brought wall and openings back, and clearing the walls directly leaves both
    // openings without a wall. The selection accepts the id although no such wall exists any more.
    c.setzeAuswahl(CADAuswahl::wand(w.id));
    c.loescheAuswahlMenge();
    EXPECT_TRUE(c.dokument().oeffnungen.empty());

    // Empty set, and a set of stale entries: no undo step.
    const int jetzt = c.anzahlUndoSchritte();
    c.loescheAuswahlMenge();
    // The line was never added to the document. Deleting drops the entry from the selection but
    // finds nothing to remove.
    c.setzeAuswahl(CADAuswahl::linie(UUID::generate()));
    c.loescheAuswahlMenge();
    EXPECT_EQ(c.anzahlUndoSchritte(), jetzt);
    EXPECT_TRUE(c.auswahlIstLeer());
}

TEST(CADLoeschen, DachSchnittTreppeUndReferenz) {
    CADWerkzeugController c;
    const UUID g = c.aktivesGeschoss()->id, e = c.aktiveEbene()->id;
    CADDach dach(UUID::generate(), g, e, "", CADDach::Form::satteldach, {0, 0}, 5000, 5000, 0, 0, 0, 0,
                 std::nullopt, std::nullopt);
    // This opening has no wall id and hangs on the roof through its DachOeffnungsBezug, so it has
    // to be found by roof id when the roof is deleted.
    Oeffnung fenster(UUID::generate(), std::nullopt, e, 0, 0, 0, 0, OeffnungsArt::tuer, AnschlagSeite::links,
                     false, std::nullopt, DachOeffnungsBezug{dach.id, 0, 0});
    const CADSchnitt s(UUID::generate(), e, "", {0, 0}, {1, 0}, true);
    CADTreppe t(UUID::generate(), g, e, {}, {}, 0, 0, 0, std::nullopt, std::nullopt);
    const UUID ref = UUID::generate();
    // This plan points at the section through schnittId inside its settings, which ties it to the
    // section's deletion. The second plan has empty settings and has to survive.
    const auto planMit =
        rohMitId(UUID::generate(),
                 {{"einstellungen",
                   json::JSONValue(json::JSONObject{{"schnittId", json::JSONValue(s.id.uuidString())}})}});
    const auto planOhne =
        rohMitId(UUID::generate(), {{"einstellungen", json::JSONValue(json::JSONObject{})}});
    aendereDokument(c, [&](CADDocument& d) {
        // Roofs, dormers and gables are optional lists, so each must be created before something
        // can be appended to it.
        d.daecher.emplace();
        listenzugriff::haengeAn(*d.daecher, dach);
        const CADGaube gaube(UUID::generate(), dach.id, e, "", CADGaube::Typ::schleppgaube, 0, 0, 0, 0, 0);
        const CADGiebel giebel(UUID::generate(), dach.id, e, "", 1, CADGiebel::Stil::putz, {});
        d.gauben.emplace();
        listenzugriff::haengeAn(*d.gauben, gaube);
        d.giebel.emplace();
        listenzugriff::haengeAn(*d.giebel, giebel);
        d.oeffnungen.push_back(fenster);
        d.schnitte = CADListe<CADSchnitt>{s};
        d.plaene = CADListe<CADRohElement>{planMit, planOhne};
        d.treppen = CADListe<CADTreppe>{t};
        CADMeshReferenz m(ref, "Referenz", "", {}, {}, std::nullopt, std::nullopt, std::nullopt,
                          std::nullopt);
        listenzugriff::haengeAn(d.meshReferenzen, m);
    });
    // Four kinds in one set, to show that dependants of different kinds still go in a single step.
    c.waehle(std::vector<CADAuswahl>{CADAuswahl::dach(dach.id), CADAuswahl::schnitt(s.id),
                                     CADAuswahl::treppe(t.id), CADAuswahl::referenz(ref)});
    const int schritte = c.anzahlUndoSchritte();
    c.loescheAuswahlMenge();
    const auto& d = c.dokument();
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 1);
    // Once the last roof is gone the list is unset and not left empty; the same holds for sections
    // and stairs.
    EXPECT_FALSE(d.daecher.has_value());
    // Dormers and gables may be unset or empty here; what counts is that none outlives its roof.
    EXPECT_TRUE(!d.gauben || d.gauben->empty());
    EXPECT_TRUE(!d.giebel || d.giebel->empty());
    EXPECT_TRUE(d.oeffnungen.empty());
    EXPECT_FALSE(d.schnitte.has_value());
    // The plan naming the deleted section is gone, and the remaining one is compared as a whole to
    // show that it wasn't altered.
    ASSERT_EQ(d.plaene.size(), 1u);
    EXPECT_EQ(d.plaene[0], planOhne);
    EXPECT_FALSE(d.treppen.has_value());
    EXPECT_TRUE(d.meshReferenzen.empty());
}

TEST(CADLoeschen, EinzelneOeffnungUndPolyeder) {
    CADWerkzeugController c;
    const auto w = wandIn(c, {0, 0}, {4000, 0});
    const auto o = oeffnungIn(c, w, 1000);
    CADPolyeder p(UUID::generate(), UUID::generate(), UUID::generate(), "Polyeder", {}, {});
    p.name = "P";
    aendereDokument(c, [&](CADDocument& d) { listenzugriff::haengeAn(d.polyeder, p); });
    const auto l = linieIn(c, {0, 0}, {1, 0});
    // The wall, not its opening, is selected, so deleting the opening later mustn't take the
    // selected wall along.
    c.waehle(
        std::vector<CADAuswahl>{CADAuswahl::wand(w.id), CADAuswahl::polyeder(p.id), CADAuswahl::linie(l.id)});
    const int schritte = c.anzahlUndoSchritte();
    // An unknown id leaves both the history and the three selected entries alone.
    c.loescheOeffnung(UUID::generate());
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte);
    EXPECT_EQ(c.auswahlMenge().size(), 3u);
    c.loeschePolyeder(p.id);
    EXPECT_TRUE(c.dokument().polyeder.empty());
    // Just the deleted polyhedron's entry leaves the set, and the other two keep their order.
    EXPECT_EQ(c.auswahlMenge(), (std::vector<CADAuswahl>{CADAuswahl::wand(w.id), CADAuswahl::linie(l.id)}));
    c.loescheOeffnung(o.id);
    EXPECT_TRUE(c.dokument().oeffnungen.empty());
    EXPECT_EQ(c.dokument().waende.size(), 1u);
    // Two successful deletions make two steps; the call with the unknown id adds none.
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 2);
}

TEST(CADSetzer, EinSchrittProAufrufUndIdBleibt) {
    CADWerkzeugController c;
    const auto w = wandIn(c, {0, 0}, {3000, 0});
    auto zweite = wandAuf(c, {0, 1000}, {3000, 1000});
    zweite = zweite.mitId(w.id); // two walls with one id: only the first changes
    fuegeWaendeHinzu(c, {zweite});
    const int schritte = c.anzahlUndoSchritte();

    // With no wall of that id there is nothing to hand to the function, so no step is taken.
    c.aktualisiereWand(UUID::generate(), [](Wand& x) { x.dicke = 1; });
    c.aktualisiereRaum(w.id, [](Raum& r) { r.name = "x"; }); // id of another kind
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte);

    // A function that changes nothing takes no step and sends no change.
    int meldungen = 0;
    auto beobachter = c.beobachteAenderungen([&](const std::uint64_t&) { ++meldungen; });
    c.aktualisiereWand(w.id, [](Wand&) {});
    // The assignment runs but the wall comes out equal. Steps therefore depend on the result and
    // not on whether the function wrote something.
    c.aktualisiereWand(w.id, [](Wand& x) { x.dicke = x.dicke; });
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte);
    EXPECT_EQ(meldungen, 0);
    const UUID fremd = UUID::generate();
    // The function changes the thickness and swaps the id. The thickness is kept and the id is put
    // back, since openings and anchors refer to the wall by it.
    c.aktualisiereWand(w.id, [&](Wand& x) {
        x.dicke = 365;
        x = x.mitId(fremd);
    });
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 1);
    EXPECT_EQ(meldungen, 1);
    EXPECT_EQ(c.dokument().waende[0].id, w.id);
    EXPECT_EQ(c.dokument().waende[0].dicke, 365);
    // The second wall shares the id and keeps its 200, so the change stops at the first match.
    EXPECT_EQ(c.dokument().waende[1].dicke, 200);

    // A dimension anchored to the wall end follows without being changed.
    const auto b = c.bemassungZeichnen({0, 0}, {3000, 0});
    ASSERT_TRUE(b);
    c.aktualisiereWand(w.id, [](Wand& x) { x.achseEnde = {5000, 0}; });
    // The stored dimension is still equal to the one returned on drawing. The new end (5000, 0)
    // appears when aktuellePunkte resolves the anchor against the current document.
    EXPECT_EQ(c.dokument().bemassungen[0], *b);
    erwartePunkt(c.dokument().bemassungen[0].aktuellePunkte(c.dokument())[1], {5000, 0});

    Raum r(UUID::generate(), c.aktivesGeschoss()->id, c.aktiveEbene()->id, {}, "Raum", {}, 2500, {},
           std::nullopt, std::nullopt, std::nullopt, FlaechenErmittlung::licht, {}, {}, {}, 0, std::nullopt,
           std::nullopt);
    aendereDokument(c, [&](CADDocument& d) { d.raeume.push_back(r); });
    // Counted after the room has been inserted, because that insertion takes a step of its own.
    const int vorRaum = c.anzahlUndoSchritte();
    // Name to "Bad", name to empty and number to "1.01" make three steps. An empty name is
    // accepted and stored as it is.
    c.setzeRaumName(r.id, "Bad");
    c.setzeRaumName(r.id, "");
    c.setzeRaumNummer(r.id, "1.01");
    c.setzeRaumNummer(r.id, "1.01"); // the number it has: no step
    EXPECT_EQ(c.anzahlUndoSchritte(), vorRaum + 3);
    EXPECT_EQ(c.dokument().raeume[0].name, "");
    EXPECT_EQ(c.dokument().raeume[0].nummer, "1.01");
}

TEST(CADMaterial, ReferenzenSchnittstilUndPat) {
    CADWerkzeugController c;
    const auto w = wandIn(c, {0, 0}, {3000, 0});
    Raum r(UUID::generate(), c.aktivesGeschoss()->id, c.aktiveEbene()->id, {}, "Raum", {}, 2500, {},
           std::nullopt, std::nullopt, std::nullopt, FlaechenErmittlung::licht, {}, {}, {}, 0, std::nullopt,
           std::nullopt);
    aendereDokument(c, [&](CADDocument& d) { d.raeume.push_back(r); });
    // This id belongs to no material or pattern. The setters store it all the same, so a reference
    // may point at something the document doesn't hold.
    const UUID irgendein = UUID::generate();
    int schritte = c.anzahlUndoSchritte();

    c.wandMaterialSetzen(w.id, irgendein);
    EXPECT_EQ(c.dokument().wand(w.id)->materialId, irgendein);
    c.wandMaterialSetzen(w.id, std::nullopt);
    c.wandMaterialSetzen(w.id, std::nullopt); // unchanged: no step
    EXPECT_FALSE(c.dokument().wand(w.id)->materialId);
    c.raumMaterialSetzen(r.id, irgendein);
    c.raumMusterSetzen(r.id, irgendein);
    // Four steps: wall material set and cleared, then the room's material and its pattern. The
    // repeated clearing adds none.
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 4);
    c.wandMaterialSetzen(UUID::generate(), irgendein);
    c.koerperMaterialSetzen(UUID::generate(), irgendein);
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 4);
    // Creating the body takes the fifth step and its first material the sixth; the repeated
    // material adds nothing.
    const auto koerper = c.koerperAnlegen(CADKoerper(
        UUID::generate(), UUID::generate(), UUID::generate(), "Körper", CADKoerper::Art::quader, CADPoint3D{},
        0, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt));
    ASSERT_TRUE(koerper);
    c.koerperMaterialSetzen(*koerper, irgendein);
    c.koerperMaterialSetzen(*koerper, irgendein); // the material it has: no step
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 6);

    // A style other than the expected result is written first, otherwise the fallback in the next
    // call couldn't be seen.
    aendereDokument(c, [&](CADDocument& d) { d.waende.bearbeiten(0).schnittstil = "daemmung"; });
    // Clearing the pattern id also puts the cut style back to "vollwand".
    c.schnittMusterIdSetzen(w.id, std::nullopt);
    EXPECT_EQ(c.dokument().wand(w.id)->schnittstil, "vollwand");
    c.wandMusterSetzen(w.id, irgendein);
    // The other direction isn't coupled: a new cut style leaves the pattern id where it is.
    c.schnittstilSetzen(w.id, CADSchnittstil::leicht);
    EXPECT_EQ(c.dokument().wand(w.id)->schnittstil, "leicht");
    EXPECT_EQ(c.dokument().wand(w.id)->schnittMusterId, irgendein);

    // Out of the box the setter knows the built-in PAT catalogue.
    c.raumPatMusterSetzen(r.id, " kelv-gestrichelt ");
    EXPECT_EQ(c.dokument().raeume[0].patMusterName, "KELV-GESTRICHELT");
    // The lookup can be replaced. It turns typed text into the name to store, or nullopt for a
    // name it doesn't know; this one accepts ANSI31 alone.
    c.patMusterName = [](std::string_view n) -> std::optional<std::string> {
        std::string s(n);
        std::erase(s, ' ');
        // toupper is undefined for negative values, and char may be signed, hence the cast to
        // unsigned char.
        for (auto& ch : s)
            ch = char(std::toupper(static_cast<unsigned char>(ch)));
        if (s == "ANSI31") return std::string("ANSI31");
        return std::nullopt;
    };
    schritte = c.anzahlUndoSchritte();
    c.raumPatMusterSetzen(r.id, "  ansi31 ");
    EXPECT_EQ(c.dokument().raeume[0].patMusterName, "ANSI31");
    // The lookup rejects this name, so the room keeps ANSI31 and no step is taken. A passed
    // nullopt, in contrast, means no pattern and clears the name.
    c.raumPatMusterSetzen(r.id, "KEINS");
    EXPECT_EQ(c.dokument().raeume[0].patMusterName, "ANSI31");
    c.raumPatMusterSetzen(r.id, std::nullopt);
    EXPECT_FALSE(c.dokument().raeume[0].patMusterName);
    // Setting ANSI31 and clearing it are the two steps.
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 2);
}

TEST(CADMaterial, EingebautesMaterialWirdKopiertUndGleicheIdErsetzt) {
    CADWerkzeugController c;
    const UUID beton = UUID::generate();
    // The built-in list is supplied by a function and is not part of the document, so the
    // document's material list starts without this one.
    c.eingebauteMaterialien = [&] {
        return std::vector<CADRohElement>{rohMitId(
            beton, {{"name", json::JSONValue("Beton")}, {"skalierung", json::JSONValue::number(1000.0)}})};
    };
    const auto skaliere = [](double s) {
        // s is captured by value because the returned function outlives the call that made it.
        return [s](CADRohElement& m) { m.json.asObject()->set("skalierung", json::JSONValue::number(s)); };
    };
    int schritte = c.anzahlUndoSchritte();
    // The id is neither in the document nor among the built-in materials, so there is nothing to
    // copy or change.
    c.materialAktualisieren(UUID::generate(), skaliere(1));
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte);
    // The first change to a built-in material puts a copy with the new scale into the document.
    // The second change finds that copy, so the list stays at one entry.
    c.materialAktualisieren(beton, skaliere(500));
    c.materialAktualisieren(beton, skaliere(250));
    c.materialAktualisieren(beton, skaliere(250)); // the scale it has: no step
    ASSERT_EQ(c.dokument().materialien.size(), 1u);
    EXPECT_EQ(c.dokument().materialien[0].json.asObject()->get("skalierung")->doubleValue(), 250.0);
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 2);

    // The same id again replaces in place.
    const auto neu = rohMitId(beton, {{"name", json::JSONValue("Sichtbeton")}});
    // The new element has no scale, and the stored one equals it afterwards: the old element is
    // replaced as a whole and its members aren't merged in.
    EXPECT_EQ(c.materialHinzufuegen(neu), neu);
    ASSERT_EQ(c.dokument().materialien.size(), 1u);
    EXPECT_EQ(c.dokument().materialien[0], neu);
    // Two different ids are appended, not replaced. With the replacement above that makes 2 + 1 +
    // 2 = 5 steps.
    c.musterHinzufuegen(rohMitId(UUID::generate()));
    c.musterHinzufuegen(rohMitId(UUID::generate()));
    EXPECT_EQ(c.dokument().muster.size(), 2u);
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 5);
}

TEST(CADAnsicht, SpeichernAnwendenUndUndo) {
    CADWerkzeugController c;
    const auto& ebenen = c.dokument().ebenen;
    ASSERT_EQ(ebenen.size(), 3u);
    // The ids are copied out here, before later calls change the document's layer list.
    const UUID e0 = ebenen[0].id, e1 = ebenen[1].id, e2 = ebenen[2].id;
    // One layer and one storey are hidden before saving, so that the view has something to
    // restore.
    c.setztEbeneSichtbar(e2, false);
    const UUID geschoss = c.aktivesGeschoss()->id;
    c.ausgeblendeteGeschosse.setze({geschoss});
    const int schritte = c.anzahlUndoSchritte();
    const auto z = c.ansichtszustandSpeichern("");
    // Saving again under the same, empty name adds a second view instead of replacing the first.
    // Neither save takes an undo step.
    c.ansichtszustandSpeichern("");
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte);
    ASSERT_EQ(c.ansichtszustaende().size(), 2u);
    EXPECT_EQ(c.ansichtszustaende()[0], z);
    // A view lists the layers that are visible, so the hidden e2 is missing from it; for storeys
    // it keeps the hidden ones.
    EXPECT_EQ(z.sichtbareEbenen, (std::set<UUID>{e0, e1}));

    c.setztEbeneSichtbar(e2, true);
    c.ausgeblendeteGeschosse.setze({});
    // This layer is younger than the view and so not in its list of visible layers, which is why
    // applying the view hides it.
    const auto neueEbene = c.ebeneAnlegen("neu");
    c.ansichtszustandAnwenden(z.id);
    EXPECT_TRUE(c.dokument().ebene(e0)->sichtbar);
    EXPECT_FALSE(c.dokument().ebene(e2)->sichtbar);
    EXPECT_FALSE(c.dokument().ebene(neueEbene.id)->sichtbar);
    // The hidden storeys are replaced by the view's set, not joined with the current one.
    EXPECT_EQ(c.ausgeblendeteGeschosse(), (std::set<UUID>{geschoss}));

    // Applying and renaming an unknown id publish nothing; deleting one writes the unchanged list back
    // and publishes; applying a view publishes once per layer, also when no flag changes.
    int publikationen = 0;
    auto abo = c.dokument.beobachte([&](const CADDocument&) { ++publikationen; });
    c.ansichtszustandAnwenden(UUID::generate());
    c.ansichtszustandUmbenennen(UUID::generate(), "x");
    EXPECT_EQ(publikationen, 0);
    const auto vorher = c.ansichtszustaende();
    c.ansichtszustandLoeschen(UUID::generate());
    EXPECT_EQ(publikationen, 1);
    EXPECT_EQ(c.ansichtszustaende(), vorher);
    // A copy of the layers from before, to show that the four publications change no flag.
    const auto flaggen = c.dokument().ebenen;
    ASSERT_EQ(c.dokument().ebenen.size(), 4u);
    c.ansichtszustandAnwenden(z.id);
    // One publication from the deletion plus one for each of the four layers gives 5.
    EXPECT_EQ(publikationen, 5);
    EXPECT_EQ(c.dokument().ebenen, flaggen);

    c.ansichtszustandUmbenennen(z.id, "Erdgeschoss");
    EXPECT_EQ(c.ansichtszustaende()[0].name, "Erdgeschoss");
    c.rueckgaengig(); // the views stay
    EXPECT_EQ(c.ansichtszustaende().size(), 2u);
    c.ansichtszustandLoeschen(z.id);
    EXPECT_EQ(c.ansichtszustaende().size(), 1u);

    // Made only from its four values; the id stays as made.
    static_assert(!std::is_default_constructible_v<CADAnsichtszustand>);
    static_assert(
        std::is_constructible_v<CADAnsichtszustand, UUID, std::string, std::set<UUID>, std::set<UUID>>);
    // The inner parentheses make decltype yield a reference to the member itself, so the check
    // asks whether the id of a non-const view can be assigned.
    static_assert(!std::is_assignable_v<decltype((std::declval<CADAnsichtszustand&>().id)), UUID>);

    // JSON form: four members, all required.
    const auto j = zuJSON(z);
    EXPECT_EQ(j.asObject()->count(), 4u);
    // The member is removed from a copy, because the last line still reads the complete form from
    // j.
    auto ohne = j;
    ohne.asObject()->remove("ausgeblendeteGeschosse");
    EXPECT_THROW(ausJSON<CADAnsichtszustand>(ohne), CADJSONFehler);
    EXPECT_EQ(ausJSON<CADAnsichtszustand>(j), z);
}

TEST(CADAnnotation, AnkerStilBeschriftungUndSymbol) {
    auto& log = LogMitschnitt::shared();
    CADWerkzeugController c;
    const auto w = wandIn(c, {0, 0}, {3000, 0});
    const auto o = oeffnungIn(c, w, 1500);
    // d is a reference to the controller's document; the four anchor checks run before something
    // else changes it.
    const auto& d = c.dokument();
    // A wall end catches points up to and including 1 mm away. At 1.0001 the point stays a free
    // one with its own coordinates.
    EXPECT_EQ(CADWerkzeugController::bemassungsAnker({0, 1.0}, d),
              BemassungsAnker::wandEndpunkt(w.id, WandAnkerEnde::start));
    EXPECT_EQ(CADWerkzeugController::bemassungsAnker({0, 1.0001}, d), BemassungsAnker::punkt({0, 1.0001}));
    EXPECT_EQ(CADWerkzeugController::bemassungsAnker({3000, 0}, d),
              BemassungsAnker::wandEndpunkt(w.id, WandAnkerEnde::ende));
    // Half a millimetre off the axis at 1500, the middle of the opening, anchors to the opening
    // and not to a wall end.
    EXPECT_EQ(CADWerkzeugController::bemassungsAnker({1500, 0.5}, d), BemassungsAnker::oeffnungMitte(o.id));

    const int schritte = c.anzahlUndoSchritte();
    // Two equal points give no dimension and no undo step, while the second value of the pair is
    // still true.
    EXPECT_EQ(c.bemassungPunktGesetzt({1, 1}, {1, 1}),
              (std::pair<std::optional<Bemassung>, bool>{std::nullopt, true}));
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte);
    auto b = c.bemassungZeichnen({0, 0}, {100, 100});
    ASSERT_TRUE(b);
    EXPECT_EQ(b->stil, CADVorlagenWerte::Bemassungsstil::modern);
    c.vorlageAnwenden(CADZeichnungsVorlage::sanierungHausbau);
    // The style for new dimensions follows the template. The one drawn before keeps modern, which
    // the setter call below relies on.
    EXPECT_EQ(c.bemassungZeichnen({0, 0}, {100, 0})->stil, CADVorlagenWerte::Bemassungsstil::klassisch);

    const int vorSetzer = c.anzahlUndoSchritte();
    // A negative offset and one that is not a number are both refused; 0 is a valid offset, as the
    // later call shows.
    c.bemassungVersatzAendern(b->id, -1.0);
    c.bemassungVersatzAendern(b->id, std::nan(""));
    EXPECT_EQ(c.anzahlUndoSchritte(), vorSetzer);
    c.bemassungVersatzAendern(b->id, 400.0);
    c.bemassungVersatzAendern(b->id, 0.0);
    c.bemassungStilSetzen(b->id, CADVorlagenWerte::Bemassungsstil::modern); // the style it has: no step
    c.bemassungTextVersatzSetzen(b->id, CADPoint{10, 20});
    c.bemassungTextVersatzSetzen(b->id, CADPoint{10, 20});
    // The steps are 400, 0 and the text offset. The unchanged style and the repeated text offset
    // add none.
    EXPECT_EQ(c.anzahlUndoSchritte(), vorSetzer + 3);
    EXPECT_EQ(c.dokument().bemassungen[0].versatz, 0.0);
    EXPECT_EQ(c.dokument().bemassungen[0].textVersatz, (CADPoint{10, 20}));

    // An empty text is accepted and still gets the default height 250 and z = 0.
    const auto t = c.beschriftungPlatzieren("", {5, 5});
    ASSERT_TRUE(t);
    EXPECT_EQ(t->schrifthoehe, 250.0);
    EXPECT_EQ(t->z, 0.0);
    EXPECT_EQ(c.dokument().beschriftungen.size(), 1u);

    // A symbol name that doesn't exist is no reason to refuse the placement. The new symbol then
    // becomes the sole selection.
    const auto s = c.symbolPlatzieren({7, 8}, "gibt-es-nicht");
    ASSERT_TRUE(s);
    EXPECT_EQ(c.auswahlMenge(), std::vector<CADAuswahl>{CADAuswahl::symbol(s->id)});
    EXPECT_EQ(s->einfuegepunkt, (CADPoint3D{7, 8, 0}));

    // Layers but no storey: dimensions go in, symbols are refused with the log event.
    CADDocument ohneGeschoss = CADWerkzeugController::standardDokument();
    ohneGeschoss.geschosse.clear();
    CADWerkzeugController o2(ohneGeschoss);
    // Fetched here so that messages from the calls above don't mix with the refusal expected
    // below.
    log.neueMeldungen();
    EXPECT_TRUE(o2.bemassungZeichnen({0, 0}, {1, 0}));
    EXPECT_FALSE(o2.symbolPlatzieren({0, 0}, "x"));
    EXPECT_EQ(log.neueMeldungen(), std::vector<std::string>{"error cad_symbol_ohne_geschoss"});
}

} // namespace kelvo::cad::test

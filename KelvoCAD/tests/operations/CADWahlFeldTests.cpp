// The choice-field tables: words, refusals and setters that the command line and the inspectors share.
#include "KelvoCAD/operations/CADWahlFeld.hpp"

#include "KelvoCAD/model/CADElementArten.hpp"
#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"
#include "KelvoCAD/tests/controller/EditHilfen.hpp"

#include <gtest/gtest.h>

namespace kelvo::cad::test {
namespace {

// Checks the choice tables of openings and rooms against stored enum words, refusal texts and undo
// steps. A field is found by its option name, a word is turned into a place among its choices, and
// that place goes to the field's setter and comes back from its reader. The first test writes to
// loose records, the second reads only the tables, and the third sends the places through the
// controller into a document. Table order therefore matters, since places are plain indices
// starting at zero.
template <typename R> R leererDatensatz() {
    if constexpr (std::is_same_v<R, Oeffnung>) {
        return Oeffnung(UUID(), std::nullopt, UUID(), 0, 0, 0, 0, OeffnungsArt::tuer, AnschlagSeite::links,
                        false, std::nullopt, std::nullopt);
    } else {
        return R{};
    }
}

// Each choice sets the value whose stored name is the choice's word, and reads back at its place.
template <typename R, typename E>
void erwarteWorteWieGespeichert(std::span<const CADWahlFeld<R>> tabelle, std::string_view option,
                                E R::*glied) {
    // An option missing from the table ends this helper at the assertion below, before the pointer
    // is used; the calling test goes on with its next line.
    const auto* feld = wahlFeld(tabelle, option);
    ASSERT_TRUE(feld) << option;
    const auto& faelle = CADEnumTexte<E>::faelle;
    // The sizes must match before the loop, because one index runs through both the enum texts and
    // the choices.
    ASSERT_EQ(feld->wahlen.size(), faelle.size()) << option;
    for (std::size_t i = 0; i < faelle.size(); ++i) {
        // A fresh record each round, so a value set in the round before cannot pass for this one.
        R r = elementart::Grundwerte<R>::leer();
        feld->setze(r, i);
        // For "art", place 2 must store the value whose text is "durchgang", the same word the
        // choice offers.
        EXPECT_EQ(text(r.*glied), feld->wahlen[i].text) << option;
        EXPECT_EQ(feld->lies(r), i) << option;
    }
}

TEST(WahlFeld, ChoicesSetWhatTheirWordsName) {
    erwarteWorteWieGespeichert(oeffnungWahlFelder(), "art", &Oeffnung::art);
    erwarteWorteWieGespeichert(oeffnungWahlFelder(), "anschlag", &Oeffnung::anschlag);
    erwarteWorteWieGespeichert(raumWahlFelder(), "ermittlung", &Raum::flaechenErmittlung);

    // This field is stored as a bool rather than an enum, so the helper above cannot check it;
    // place 0 stands for true and place 1 for false.
    const auto& aufschlag = *wahlFeld(oeffnungWahlFelder(), "aufschlag");
    // Starts with false, so setting "innen" has to change the record to pass.
    Oeffnung o(UUID(), std::nullopt, UUID(), 0, 0, 0, 0, OeffnungsArt::tuer, AnschlagSeite::links, false,
               std::nullopt, std::nullopt);
    aufschlag.setze(o, *wahlFuerWort(aufschlag.wahlen, "innen"));
    EXPECT_TRUE(o.oeffnetNachInnen);
    EXPECT_EQ(aufschlag.lies(o), 0u);
    aufschlag.setze(o, *wahlFuerWort(aufschlag.wahlen, "außen"));
    EXPECT_FALSE(o.oeffnetNachInnen);
    EXPECT_EQ(aufschlag.lies(o), 1u);
    // Each table answers only for its own kind of element: "ermittlung" belongs to rooms and is
    // not found among the openings.
    EXPECT_FALSE(wahlFeld(oeffnungWahlFelder(), "ermittlung"));
}

TEST(WahlFeld, WordsAreExactAndRefusalsNameTheChoices) {
    const auto oeffnung = oeffnungWahlFelder();
    const auto& art = *wahlFeld(oeffnung, "art");
    EXPECT_EQ(wahlFuerWort(art.wahlen, "durchgang"), 2u);
    // Exact words only: no case folding, no trimming, and an empty second spelling matches nothing.
    for (const std::string_view wort : {"Fenster", " tuer", "", "außen"})
        EXPECT_FALSE(wahlFuerWort(art.wahlen, wort)) << wort;
    EXPECT_FALSE(wahlFuerWort(wahlFeld(oeffnung, "aufschlag")->wahlen, ""));

    // The refusals come in two shapes, a list after "unbekannt" and a "muss … sein" sentence. Both
    // are compared character for character, and only the sentence for "aufschlag" carries a
    // command name here.
    const struct {
        std::string_view option, wort, text, befehl;
    } faelle[] = {
        {"art", "Fenster", "--art 'Fenster' unbekannt: tuer · fenster · durchgang", ""},
        {"anschlag", "mitte", "--anschlag 'mitte' unbekannt: links · rechts", ""},
        {"aufschlag", "seitlich", "--aufschlag muss innen oder aussen sein, war 'seitlich'", "oeffnung"},
    };
    for (const auto& f : faelle) {
        const auto& feld = *wahlFeld(oeffnung, f.option);
        EXPECT_EQ(wahlAblehnungsText(feld, f.wort), f.text);
        EXPECT_EQ(feld.ablehnungsBefehl, f.befehl);
    }
    // With four choices the words are joined by commas and the last one by "oder".
    EXPECT_EQ(wahlAblehnungsText(*wahlFeld(raumWahlFelder(), "ermittlung"), "brutto"),
              "--ermittlung muss licht, din277, din277bgf oder woflv sein, war 'brutto'");
}

TEST(WahlFeld, ControllerSetsAChoiceInOneStep) {
    CADWerkzeugController c;
    const auto w = wandIn(c, {0, 0}, {4000, 0});
    Oeffnung o(UUID::generate(), w.id, c.aktiveEbene()->id, 0, 900, 0, 0, OeffnungsArt::tuer,
               AnschlagSeite::links, false, std::nullopt, std::nullopt);
    Raum r(UUID::generate(), c.aktivesGeschoss()->id, c.aktiveEbene()->id, {}, "Raum", {}, 2500, {},
           std::nullopt, std::nullopt, std::nullopt, FlaechenErmittlung::licht, {}, {}, {}, 0, std::nullopt,
           std::nullopt);
    aendereDokument(c, [&](CADDocument& d) {
        d.oeffnungen.push_back(o);
        d.raeume.push_back(r);
    });
    // Counted after both elements are in the document, so the setup does not enter the comparison
    // below.
    const int schritte = c.anzahlUndoSchritte();

    // Places 1, 0 and 3 mean rechts, innen and woflv; each differs from the starting value, so
    // every call is a real change and adds one step.
    c.setzeWahlFeld(o.id, *wahlFeld(oeffnungWahlFelder(), "anschlag"), 1);
    c.setzeWahlFeld(o.id, *wahlFeld(oeffnungWahlFelder(), "aufschlag"), 0);
    c.setzeWahlFeld(r.id, *wahlFeld(raumWahlFelder(), "ermittlung"), 3);
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 3);
    EXPECT_EQ(c.dokument().oeffnungen[0].anschlag, AnschlagSeite::rechts);
    EXPECT_TRUE(c.dokument().oeffnungen[0].oeffnetNachInnen);
    EXPECT_EQ(c.dokument().raeume[0].flaechenErmittlung, FlaechenErmittlung::woflv);

    // A place past the choices is no choice: nothing changes, no step.
    c.setzeWahlFeld(o.id, *wahlFeld(oeffnungWahlFelder(), "art"), 3);
    // The four ways to determine the area take places 0 to 3, so 4 is the first place past the
    // end, as 3 is for the three kinds of opening.
    c.setzeWahlFeld(r.id, *wahlFeld(raumWahlFelder(), "ermittlung"), 4);
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 3);
    EXPECT_EQ(c.dokument().oeffnungen[0].art, OeffnungsArt::tuer);
    EXPECT_EQ(c.dokument().raeume[0].flaechenErmittlung, FlaechenErmittlung::woflv);
}

} // namespace
} // namespace kelvo::cad::test

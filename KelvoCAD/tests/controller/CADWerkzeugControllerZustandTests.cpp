// The controller's state: defaults, publishing, the tool observer, the modify-tool choice and the
// general edit.
#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"
#include "KelvoCAD/tests/controller/ControllerTestHilfen.hpp"

namespace kelvo::cad::test {

// Pins what code around the controller can rely on: its start values, its tool texts, and which
// changes are published or recorded for undo. A state value is read by calling it, written with
// setze or aendere, and watched with beobachte, while beobachteAenderungen reports changes of the
// whole controller. Document edits go through aendereDokument, which ties one edit to one undo
// step and one message. Choosing a tool touches two linked values, aktivesWerkzeug and
// aktiveAenderung, and the tests check them together.
TEST(CADWerkzeugControllerZustand, StandardDokumentUndStartwerte) {
    CADWerkzeugController a, b;
    const CADDocument& d = a.dokument();
    EXPECT_EQ(d.titel, "Unbenannt");
    ASSERT_EQ(d.geschosse.size(), 1u);
    EXPECT_EQ(d.geschosse[0].name, "EG");
    EXPECT_EQ(d.geschosse[0].hoehenlage, 0.0);
    EXPECT_EQ(d.geschosse[0].geschosshoehe, 2800.0);
    ASSERT_EQ(d.ebenen.size(), 3u);
    EXPECT_EQ(d.ebenen[0].name, "grundriss");
    EXPECT_EQ(d.ebenen[1].name, "moeblierung");
    EXPECT_EQ(d.ebenen[2].name, "elektro");
    for (const auto& e : d.ebenen) {
        EXPECT_TRUE(e.sichtbar);
        EXPECT_FALSE(e.gesperrt);
    }
    EXPECT_TRUE(d.waende.empty());
    EXPECT_FALSE(d.zeichnungsvorlage.has_value());
    // Two controllers start with equal names but different ids, so a storey or layer id taken from
    // one document must not be looked up in another.
    EXPECT_NE(d.geschosse[0].id, b.dokument().geschosse[0].id);
    EXPECT_NE(d.ebenen[0].id, b.dokument().ebenen[0].id);

    EXPECT_EQ(a.aktivesWerkzeug(), Werkzeug::auswahl);
    EXPECT_EQ(a.wandDicke(), 200.0);
    EXPECT_EQ(a.wandHoehe(), 2800.0);
    EXPECT_EQ(a.punkteProMM(), 0.2);
    EXPECT_EQ(a.fangToleranzPt(), 12.0);
    EXPECT_EQ(a.fangZiele(), CADFang::standardZiele());
    EXPECT_TRUE(a.wandKettenzug());
    EXPECT_TRUE(a.fangAktiv());
    EXPECT_TRUE(a.wandringErzeugtRaum);
    EXPECT_EQ(a.undoGrenze(), 500);
    EXPECT_EQ(a.aenderParameter(), CADAenderParameter{});
    // Comparing with a default-built CADAenderParameter would still pass if that default changed,
    // so two of its values are pinned on their own.
    EXPECT_EQ(a.aenderParameter().faktor, 2.0);
    EXPECT_TRUE(a.aenderParameter().links);
    EXPECT_FALSE(a.zeichnetGerade());
    EXPECT_FALSE(a.kannRueckgaengig());
}

TEST(CADWerkzeugControllerZustand, WerkzeugTexte) {
    EXPECT_EQ(ausText<Werkzeug>("wand"), Werkzeug::wand);
    // The lookup is case-sensitive: "wand" finds the tool, "Wand" gives an empty result instead of
    // a near match.
    EXPECT_FALSE(ausText<Werkzeug>("Wand").has_value());
    const auto alle = alleFaelle<Werkzeug>();
    // Count, first and last entry pin the list, so a tool added, removed or moved to either end
    // has to be matched here.
    ASSERT_EQ(alle.size(), 20u);
    EXPECT_EQ(alle.front(), Werkzeug::auswahl);
    EXPECT_EQ(alle.back(), Werkzeug::loeschen);
    EXPECT_EQ(ausText<CADInspektorFeld>("raumName"), CADInspektorFeld::raumName);
    EXPECT_FALSE(ausText<CADInspektorFeld>("RaumName").has_value());
}

TEST(CADWerkzeugControllerZustand, WerkzeugWahlBeendetAenderwerkzeug) {
    CADWerkzeugController c;
    const auto skalieren = *CADAenderWerkzeug::mitId("skalieren");
    const auto verschieben = *CADAenderWerkzeug::mitId("verschieben");

    // An old reason is planted first, because the check after waehle would otherwise pass on a
    // value that had been empty all along.
    c.aenderLetzterGrund.setze("alt");
    c.waehle(skalieren);
    EXPECT_EQ(c.aktivesWerkzeug(), Werkzeug::auswahl);
    EXPECT_EQ(c.aktiveAenderung(), skalieren);
    EXPECT_FALSE(c.aenderLetzterGrund().has_value());

    // The same tool assigned again still ends the modify tool.
    c.aktivesWerkzeug.setze(Werkzeug::auswahl);
    EXPECT_FALSE(c.aktiveAenderung().has_value());

    c.waehle(skalieren);
    c.aktivesWerkzeug.setze(Werkzeug::wand);
    EXPECT_FALSE(c.aktiveAenderung().has_value());

    // Unlike skalieren, which leaves auswahl active and sits in aktiveAenderung, verschieben has a
    // Werkzeug of its own. Choosing it therefore sets aktivesWerkzeug and leaves aktiveAenderung
    // empty.
    c.waehle(verschieben);
    EXPECT_EQ(c.aktivesWerkzeug(), Werkzeug::verschieben);
    EXPECT_FALSE(c.aktiveAenderung().has_value());
    EXPECT_EQ(CADAenderWerkzeug::tabelle().size(), 10u);
}

TEST(CADWerkzeugControllerZustand, MutiereDokumentEineMeldungEinSchritt) {
    CADWerkzeugController c;
    int dokumentMeldungen = 0;
    std::uint64_t vorher = 0, objektMeldungen = 0;
    auto s1 = c.dokument.beobachte([&](const CADDocument&) { ++dokumentMeldungen; });
    auto s2 = c.beobachteAenderungen([&](const std::uint64_t& n) {
        ++objektMeldungen;
        vorher = n;
    });
    // The object-wide signal fires before the value is stored.
    auto s3 =
        c.beobachteAenderungen([&](const std::uint64_t&) { EXPECT_EQ(c.dokument().titel, "Unbenannt"); });

    // The title and the new line change inside one call, so together they make one document
    // message, one object message and one undo step, not two of each.
    const bool geaendert = aendereDokument(c, [](CADDocument& d) {
        d.titel = "Haus";
        d.linien.push_back(CADLinie{UUID::generate(), UUID::generate(), {0, 0}, {1, 1}, 0});
    });
    EXPECT_TRUE(geaendert);
    EXPECT_EQ(dokumentMeldungen, 1);
    EXPECT_EQ(objektMeldungen, 1u);
    EXPECT_EQ(c.anzahlUndoSchritte(), 1);
    EXPECT_EQ(c.dokument().titel, "Haus");

    // An edit that changes nothing takes no step and publishes nothing.
    EXPECT_FALSE(aendereDokument(c, [](CADDocument& d) { d.titel = "Haus"; }));
    EXPECT_EQ(dokumentMeldungen, 1);
    EXPECT_EQ(c.anzahlUndoSchritte(), 1);
}

TEST(CADWerkzeugControllerZustand, SchreibbareWerteMelden) {
    CADWerkzeugController c;
    std::vector<double> dicken;
    auto s = c.wandDicke.beobachte([&](const double& d) { dicken.push_back(d); });
    c.wandDicke.setze(365);
    // An in-place change publishes the resulting value, not the difference: 365 plus 10 arrives as
    // 375.
    c.wandDicke.aendere([](double& d) { d += 10; });
    EXPECT_EQ(dicken, (std::vector<double>{365, 375}));
    // After cancel the value can still be set, but the observer no longer hears of it, so the list
    // stays at two entries.
    s.cancel();
    c.wandDicke.setze(1);
    EXPECT_EQ(dicken.size(), 2u);
}

} // namespace kelvo::cad::test

// Application commands, menu requests, the dispatch slots and the start assistant's memory.
#include "KelvoCAD/commands/CADAppBefehl.hpp"
#include "KelvoCAD/commands/CADAssistentGedaechtnis.hpp"
#include "KelvoCAD/commands/CADBefehlsDispatch.hpp"
#include "KelvoCAD/controller/CADWerkzeugController.hpp"

#include "KelvoPlatform/PlatformFolders.hpp"
#include "KelvoPlatform/UserDefaults.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <unistd.h>

using namespace kelvo::cad;

TEST(CADAppBefehl, IdsTitelUndRohwerte) {
    const auto alle = alleFaelle<CADAppBefehl>();
    // The count together with the first and last name notices a command added, removed or moved to
    // either end.
    ASSERT_EQ(alle.size(), 12u);
    EXPECT_EQ(text(alle.front()), "neu");
    EXPECT_EQ(text(alle.back()), "dachDesigner");
    EXPECT_EQ(CADAppBefehlWerte::titelSchluessel(CADAppBefehl::neu), "cad.palette.befehl.neu");
    EXPECT_EQ(ausText<CADAppBefehl>("planExportieren"), CADAppBefehl::planExportieren);
    // Raw values are case-sensitive.
    EXPECT_EQ(ausText<CADAppBefehl>("Neu"), std::nullopt);
    EXPECT_EQ(ausText<CADAppBefehl>("PlanExportieren"), std::nullopt);
    EXPECT_EQ(ausText<CADAppBefehl>(""), std::nullopt);
}

TEST(CADMenueBefehl, ReihenfolgeUndZielbefehle) {
    std::vector<CADAppBefehl> ziele;
    for (const auto m : alleFaelle<CADMenueBefehl>()) {
        ziele.push_back(CADMenueBefehlWerte::befehl(m));
        // Same name on both sides.
        EXPECT_EQ(text(m), text(CADMenueBefehlWerte::befehl(m)));
    }
    using A = CADAppBefehl;
    // Nine of the twelve commands have a menu entry; neu and sichern are among those without one.
    // The list pins both the order of the menu and the command behind each entry.
    EXPECT_EQ(ziele, (std::vector<A>{A::exportieren, A::blenderRender, A::verknuepfungenAktualisieren,
                                     A::planExportieren, A::drucken, A::raumbuch, A::druckAssistent,
                                     A::flaechenberechnung, A::dachDesigner}));
    EXPECT_EQ(CADMenueBefehlWerte::titelSchluessel(CADMenueBefehl::exportieren), "cad.menu.exportieren");
}

// There is no expectation because returning is the result: an unset slot has to be skipped, and an
// exception from calling one would fail the test.
TEST(CADBefehlsDispatch, FrischTutNichts) {
    const CADBefehlsDispatch d;
    for (const auto b : alleFaelle<CADAppBefehl>())
        d.ausfuehren(b);
}

TEST(CADBefehlsDispatch, AktionLaeuftGenauEinmalUndNurFuerIhrenBefehl) {
    CADBefehlsDispatch d;
    std::map<CADAppBefehl, int> aufrufe;
    // Only this slot is filled, but all commands are run below. A command wired to the wrong slot
    // would push the count above 1.
    d.setzeAktion(CADAppBefehl::drucken, [&] { ++aufrufe[CADAppBefehl::drucken]; });
    for (const auto b : alleFaelle<CADAppBefehl>())
        d.ausfuehren(b);
    EXPECT_EQ(aufrufe, (std::map<CADAppBefehl, int>{{CADAppBefehl::drucken, 1}}));

    // Every slot reaches its own command.
    for (const auto b : alleFaelle<CADAppBefehl>())
        d.setzeAktion(b, [&aufrufe, b] { aufrufe[b] += 10; });
    for (const auto b : alleFaelle<CADAppBefehl>()) {
        // Compares with the count before the call, since drucken already stands at 1 from the
        // first half and goes to 11 while the others go from 0 to 10.
        const int vorher = aufrufe[b];
        d.ausfuehren(b);
        EXPECT_EQ(aufrufe[b], vorher + 10) << text(b);
    }
}

TEST(CADBefehlsDispatch, ErsetzenKopienUndLeereAktion) {
    CADBefehlsDispatch d;
    int a = 0, b = 0;
    d.setzeAktion(CADAppBefehl::sichern, [&] { ++a; });
    // The copy holds its own actions: after the replacement in d, running both raises b through d
    // and a through the copy, once each.
    const CADBefehlsDispatch kopie = d;
    d.setzeAktion(CADAppBefehl::sichern, [&] { ++b; });
    d.ausfuehren(CADAppBefehl::sichern);
    kopie.ausfuehren(CADAppBefehl::sichern); // keeps the action of its time
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    // Slots are also reachable by name.
    d.raumbuch = [&] { a = 100; };
    d.ausfuehren(CADAppBefehl::raumbuch);
    EXPECT_EQ(a, 100);
    // An empty closure is no action rather than a throw.
    d.setzeAktion(CADAppBefehl::neu, {});
    EXPECT_NO_THROW(d.ausfuehren(CADAppBefehl::neu));
}

TEST(CADAssistentGedaechtnis, StandardInstanzUeberBenutzervorgaben) {
    const kelvo::testwerkzeuge::TempOrdner root("kelvo-assistent");
    // The override must be in place before the first UserDefaults is created, so that the settings
    // land in the scratch folder and not in those of the user.
    kelvo::platform::PlatformFolders::setOverrideRoot(root.path);
    {
        // The inner block ends the life of both settings objects before the override is taken
        // back.
        kelvo::platform::UserDefaults defaults("com.kelvocreate.test-assistent");
        const auto g = CADAssistentGedaechtnis::standard(defaults);
        EXPECT_FALSE(g.gesehen());
        g.merken();
        EXPECT_TRUE(g.gesehen());
        EXPECT_EQ(defaults.boolean("cad.assistentGesehen"), true);
        // A second object over the same file sees it.
        kelvo::platform::UserDefaults zweite("com.kelvocreate.test-assistent");
        // The second object is created after merken while the first is still alive, so the value
        // has to be visible without waiting for the first one's destructor.
        EXPECT_TRUE(CADAssistentGedaechtnis::standard(zweite).gesehen());
    }
    // The override holds for the whole process; left set, it would point later tests at a folder
    // that is removed with root.
    kelvo::platform::PlatformFolders::setOverrideRoot(std::nullopt);
}

TEST(CADBefehlsDispatch, MenueAnfrageDesControllersWirdEinmalVerbraucht) {
    CADWerkzeugController c;
    CADBefehlsDispatch d;
    int drucken = 0;
    d.setzeAktion(CADAppBefehl::drucken, [&] {
        // The request is already cleared when the command runs.
        EXPECT_EQ(c.befehlAnfrage(), std::nullopt);
        ++drucken;
    });
    // With no request pending the call reports false and runs nothing. The observer below relies
    // on this, as it ignores its argument and simply asks the dispatch.
    EXPECT_FALSE(d.fuehreAnfrageAus(c));

    // The application's way: an observer of the request consumes it.
    auto abo =
        c.befehlAnfrage.beobachte([&](const std::optional<CADMenueBefehl>&) { d.fuehreAnfrageAus(c); });
    // The observer runs inside setze, so the command has run and the request is cleared by the
    // next line.
    c.befehlAnfrage.setze(CADMenueBefehl::drucken);
    EXPECT_EQ(drucken, 1);
    EXPECT_EQ(c.befehlAnfrage(), std::nullopt);
    c.befehlAnfrage.setze(CADMenueBefehl::drucken); // the same request again runs again
    EXPECT_EQ(drucken, 2);
}

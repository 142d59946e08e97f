// Options read from usage syntax, and the check of arguments against them.
#include "kelvocad-cli/Befehlsoptionen.hpp"
#include "kelvocad-cli/Runner.hpp"

#include <gtest/gtest.h>

#include <array>

namespace kelvo::cli {
namespace {

// Feeds a small usage text to the parser, then judges argument lists with the table it returns, so
// the second half of the test rests on the first. The parser's result is pinned as one flattened
// string, the check by its refusal messages, where no message means acceptance. The second test
// runs the same parser over the usage lines of Runner and looks up option names there. Each test
// builds its own table, and no state passes between them.
TEST(Befehlsoptionen, SyntaxZeilenWerdenZuOptionen) {
    constexpr std::array<std::string_view, 7> zeilen{
        "Befehle:",
        "  probe <pfad.qvcad> --von x,y [--dicke mm] [--foto <uuid>]…",
        "                                            [--licht | --wanddicke mm] (--add a,b[,c] | --leeren)",
        "                                            [--turntable [n]] [--punkt x,y]… --punkt x,y",
        "                                            Beschreibung; --nicht ist keine Option der Syntax.",
        "  ohne --titel <titel>                      Beschreibung am Zeilenende, --auch nicht.",
        "                                            [--weiter nicht, die Syntax endete mit der ersten "
        "Zeile]",
    };
    // Seven lines yield two commands: the unindented heading opens none, and deeply indented lines
    // continue the command above them. Syntax stops where a description begins, so --nicht, --auch
    // and --weiter must stay out of the table.
    const auto tabelle = Befehlsoptionen::ausNutzung(zeilen);
    ASSERT_EQ(tabelle.size(), 2u);
    const auto& probe = tabelle.at("probe");
    EXPECT_TRUE(probe.stellung);
    std::string gelesen;
    // One string pins order, placeholder and flags together: ? marks an optional value, * a
    // repeatable option, and nothing after = a plain switch. --punkt stands twice in the syntax
    // yet yields a single entry.
    for (const auto& o : probe.optionen)
        gelesen += o.name + "=" + o.platzhalter + (o.wertOptional ? "?" : "") + (o.mehrfach ? "*" : "") + " ";
    EXPECT_EQ(gelesen, "von=x,y dicke=mm foto=<uuid>* licht= wanddicke=mm add=a,b[,c] leeren= turntable=n? "
                       "punkt=x,y* ");
    const auto& ohne = tabelle.at("ohne");
    EXPECT_FALSE(ohne.stellung);
    ASSERT_EQ(ohne.optionen.size(), 1u);
    EXPECT_EQ(ohne.optionen[0].name, "titel");

    struct Fall {
        std::vector<std::string> rest;
        std::optional<std::string> fehler;
    };
    // An expected text ending in * is compared as a prefix only. In the second case 5 must go to
    // --turntable; read as a path, it would make d.qvcad a surplus argument. A known option is not
    // taken as a value, hence the refusal of --dicke before --von. Accepted lists may lack --von,
    // so a missing option is no error of this check.
    const Fall faelle[] = {
        {{"d.qvcad", "--von", "1,2", "--foto", "A", "--foto", "B", "--licht", "--turntable"}, std::nullopt},
        {{"--turntable", "5", "d.qvcad"}, std::nullopt},
        {{"--punkt", "1,1", "--punkt", "2,2", "--leeren", "--titel"},
         "Unbekannte Option --titel für probe *"},
        {{"--dicke", "1", "--dicke", "2"}, "--dicke steht mehrfach — jede Option höchstens einmal"},
        {{"--dicke"}, "--dicke braucht einen Wert (mm)"},
        {{"--dicke", "--von", "1,2"}, "--dicke braucht einen Wert (mm)"},
        {{"--add", "--x"}, std::nullopt}, // a value may look like an option the command does not know
        {{"--leeren", "d.qvcad"}, "--leeren ist ein Schalter ohne Wert, war 'd.qvcad'"},
        {{"a.qvcad", "b.qvcad"}, "Überzähliges Argument 'b.qvcad' — probe nimmt nur einen Pfad"},
        {{"-h"}, std::nullopt},
    };
    for (const auto& f : faelle) {
        const auto fehler = probe.fehler("probe", f.rest);
        ASSERT_EQ(fehler.has_value(), f.fehler.has_value()) << fehler.value_or(f.rest.front());
        // Both sides agree by now on whether there is an error, so past this line f.fehler holds a
        // text and may be dereferenced.
        if (!fehler) continue;
        if (f.fehler->ends_with("*"))
            EXPECT_TRUE(fehler->starts_with(f.fehler->substr(0, f.fehler->size() - 1))) << *fehler;
        else
            EXPECT_EQ(*fehler, *f.fehler);
    }
    EXPECT_EQ(ohne.fehler("ohne", std::vector<std::string>{"x"}),
              "Überzähliges Argument 'x' — ohne nimmt keinen Pfad ohne Option");
}

// The help names what the commands read: spot checks where options once stood only in descriptions.
TEST(Befehlsoptionen, HilfeNenntDieOptionenDerBefehle) {
    const auto tabelle = Befehlsoptionen::ausNutzung(Runner::nutzungszeilen());
    for (const auto& [befehl, option] :
         std::vector<std::pair<std::string, std::string>>{{"neu", "geschosshoehe"},
                                                          {"neu", "nordwinkel"},
                                                          {"bild-export", "bis-geschoss"},
                                                          {"raum-anlegen", "aus-waenden"},
                                                          {"stapel", "eingabe"},
                                                          {"verlaengern", "elemente"}}) {
        // Must stop the test on failure, because at() in the next line throws for a missing
        // command.
        ASSERT_TRUE(tabelle.contains(befehl)) << befehl;
        EXPECT_NE(tabelle.at(befehl).option(option), nullptr) << befehl << " --" << option;
    }
    EXPECT_TRUE(tabelle.at("rendern").option("turntable")->wertOptional);
    EXPECT_TRUE(tabelle.at("raum-anlegen").option("loch")->mehrfach);
    EXPECT_FALSE(tabelle.at("raum-anlegen").option("licht")->mitWert());
}

} // namespace
} // namespace kelvo::cli

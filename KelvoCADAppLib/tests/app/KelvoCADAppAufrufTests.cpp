// The program's command line: files, "--", the installer's predecessor option and refused options.
#include "KelvoCADAppLib/app/KelvoCADApp.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kelvocad_aufruf_tests {

using kelvo::app::KelvoCADApp;

// Runs each argument list in the table through liesAufruf and compares the files, the predecessor
// number and the refused option with the expected ones. An expected refusal ends the row's checks
// early.
TEST(KelvoCADAppAufruf, FilesPredecessorAndRefusedOptions) {
    struct Fall {
        std::vector<std::string> argumente;
        std::vector<std::string> dateien;
        std::optional<int> vorgaenger;
        // The refused option's own text, not a message: "12x" after --nach-installation still
        // yields "--nach-installation".
        std::optional<std::string> fehler;
    };
    // An empty argument yields no file, everything after "--" is a file even with a leading dash,
    // and the number 1 is refused where 4711 passes.
    const Fall faelle[] = {
        {{"Haus.qvcad", ""}, {"Haus.qvcad"}, std::nullopt, std::nullopt},
        {{"--", "-x.qvcad", "--nach-installation"},
         {"-x.qvcad", "--nach-installation"},
         std::nullopt,
         std::nullopt},
        {{"--nach-installation", "4711", "Haus.qvcad"}, {"Haus.qvcad"}, 4711, std::nullopt},
        {{"Haus.qvcad", "--nach-installation", "4711"}, {"Haus.qvcad"}, 4711, std::nullopt},
        {{"--nach-installation"}, {}, std::nullopt, "--nach-installation"},
        {{"--nach-installation", "1"}, {}, std::nullopt, "--nach-installation"},
        {{"--nach-installation", "12x"}, {}, std::nullopt, "--nach-installation"},
        {{"--nach-installation", "Haus.qvcad"}, {}, std::nullopt, "--nach-installation"},
        {{"-v"}, {}, std::nullopt, "-v"},
    };
    for (const auto& f : faelle) {
        const auto a = KelvoCADApp::liesAufruf(f.argumente);
        std::vector<std::string> dateien;
        for (const auto& d : a.dateien)
            dateien.push_back(d.string());
        // Rows starting alike share this label; front() needs a non-empty list.
        const std::string fall = f.argumente.empty() ? std::string() : f.argumente.front();
        EXPECT_EQ(a.fehler, f.fehler) << fall;
        // On refusal, files and predecessor stay unchecked, so their values in such rows promise
        // nothing.
        if (f.fehler) continue;
        EXPECT_EQ(dateien, f.dateien) << fall;
        EXPECT_EQ(a.vorgaenger, f.vorgaenger) << fall;
    }
}

} // namespace kelvocad_aufruf_tests

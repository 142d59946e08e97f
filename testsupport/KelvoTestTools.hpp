// Tests that judge our output with an outside tool: without the tool a developer's run skips the test,
// but a CI run (KELVO_CI set and not "0") fails it, since the set-up must have installed the tool.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace kelvo::testwerkzeuge {

inline bool unterCI() {
    const char* wert = std::getenv("KELVO_CI");
    return wert != nullptr && *wert != '\0' && std::string_view(wert) != "0";
}

// Standard output of a shell command line (empty when it cannot start).
inline std::string befehlsAusgabe(const std::string& befehl) {
    std::string text;
    if (FILE* rohr = ::popen(befehl.c_str(), "r")) {
        char puffer[4096];
        while (const std::size_t n = std::fread(puffer, 1, sizeof puffer, rohr))
            text.append(puffer, n);
        ::pclose(rohr);
    }
    return text;
}

// Whether the shell finds this program.
inline bool programmVorhanden(std::string_view programm) {
    return std::system(("command -v " + std::string(programm) + " >/dev/null 2>&1").c_str()) == 0;
}

} // namespace kelvo::testwerkzeuge

// Ends the current test for a missing tool: a skip, or a failure under CI. Use it where GTEST_SKIP
// would stand (it returns from the function).
#define KELVO_WERKZEUG_FEHLT(grund)                                                                          \
    do {                                                                                                     \
        if (::kelvo::testwerkzeuge::unterCI()) {                                                             \
            FAIL() << grund << " (the set-up installs it; required when KELVO_CI is set)";                   \
        } else {                                                                                             \
            GTEST_SKIP() << grund;                                                                           \
        }                                                                                                    \
    } while (false)

// The backends' libraries load at the first call into them: a command that never draws, fetches or
// renders loads none of them, one that does loads them and answers as before, and a library that
// cannot be loaded ends the program with a message naming it.
#include "KelvoPlatform/ChildProcess.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#if defined(KELVO_SPAET_PROBE)

namespace {

namespace platform = kelvo::platform;

// The run, with the loader's list of the libraries it loads on standard error.
platform::ChildProcessResult ladeProtokoll(const std::string& programm, std::vector<std::string> argumente) {
    platform::ChildProcessOptions o;
    o.program = programm;
    o.arguments = std::move(argumente);
    o.environment = platform::currentEnvironment();
    (*o.environment)["LD_DEBUG"] = "files";
    return platform::runChildProcess(o);
}

// The probe's libraries lie beside it; the sanitizer runtime stands between the program and dlopen, so
// the program's own search path would not be consulted.
platform::ChildProcessOptions probe(std::vector<std::string> argumente) {
    platform::ChildProcessOptions o;
    o.program = KELVO_SPAET_PROBE;
    o.arguments = std::move(argumente);
    o.environment = platform::currentEnvironment();
    (*o.environment)["LD_LIBRARY_PATH"] = std::filesystem::path(KELVO_SPAET_PROBE).parent_path().string();
    return o;
}

bool bibliothekGeladen(const platform::ChildProcessResult& lauf, const std::string& soname) {
    return lauf.standardError.find("file=" + soname + " ") != std::string::npos;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool mitSanitizern = true;
#else
constexpr bool mitSanitizern = false;
#endif

// Loaded at start only because libexiv2 needs it: the sanitizers' vptr check reaches Exiv2's type
// information, which binds libexiv2 to the program at start in that build alone.
bool nurVonExivGebraucht(const platform::ChildProcessResult& lauf, const std::string& soname) {
    const std::string zeile = "file=" + soname + " [0];  ";
    bool exiv = false;
    for (std::size_t at = lauf.standardError.find(zeile); at != std::string::npos;
         at = lauf.standardError.find(zeile, at + 1)) {
        const std::string_view rest = std::string_view(lauf.standardError).substr(at + zeile.size());
        const std::string_view grund = rest.substr(0, rest.find('\n'));
        if (!grund.starts_with("needed by ") && !grund.starts_with("generating link map")) return false;
        if (grund.starts_with("needed by ")) {
            if (grund.find("/libexiv2.so.") == std::string_view::npos) return false;
            exiv = true;
        }
    }
    return exiv;
}

TEST(SpaeteBibliotheken, LesenLaedtKeineDerBackendBibliotheken) {
    kelvo::testwerkzeuge::TempOrdner ordner("kelvo-spaet");
    const auto datei = (ordner / "haus.qvcad").string();
    // Saving a new document draws its plan PDF: cairo and fontconfig load at that first call.
    const auto neu = ladeProtokoll(KELVOCAD_CLI_PFAD, {"neu", "--titel", "Haus", "--ziel", datei});
    ASSERT_EQ(neu.exitStatus, 0) << neu.standardOutput;
    EXPECT_NE(neu.standardOutput.find("\"ok\": true"), std::string::npos) << neu.standardOutput;
    EXPECT_TRUE(bibliothekGeladen(neu, "libcairo.so.2"));
    EXPECT_NE(neu.standardError.find("file=libcairo.so.2 [0];  dynamically loaded by"), std::string::npos);

    const auto lesen = ladeProtokoll(KELVOCAD_CLI_PFAD, {"lesen", datei});
    ASSERT_EQ(lesen.exitStatus, 0) << lesen.standardOutput;
    EXPECT_NE(lesen.standardOutput.find("\"ok\": true"), std::string::npos) << lesen.standardOutput;
    for (const char* soname : {"libcurl.so.4", "libsystemd.so.0", "libcairo.so.2", "libfontconfig.so.1",
                               "libfreetype.so.6", "libEGL.so.1", "libOpenGL.so.0", "libsqlite3.so.0",
                               "libpugixml.so.1", "libexpat.so.1", "libpng16.so.16", "libjpeg.so.62"})
        EXPECT_FALSE(bibliothekGeladen(lesen, soname) &&
                     !(mitSanitizern && nurVonExivGebraucht(lesen, soname)))
            << soname;
}

// Arguments in every register and on the stack, a variadic call, a structure returned through memory
// and eight threads making the same first call: each answers as a direct call would.
TEST(SpaeteBibliotheken, ErsterAufrufLaedtUndAntwortetWieEinDirekter) {
    const auto lauf = platform::runChildProcess(probe({}));
    EXPECT_EQ(lauf.exitStatus, 0) << lauf.standardError;
    EXPECT_EQ(lauf.standardError, "");
}

TEST(SpaeteBibliotheken, FehlendeBibliothekEndetMitIhremNamen) {
    const auto lauf = platform::runChildProcess(probe({"fehlt"}));
    EXPECT_EQ(lauf.exitStatus, 127);
    EXPECT_EQ(lauf.signal, 0);
    EXPECT_NE(lauf.standardError.find("Bibliothek libkelvo-spaet-nirgends-fehlt.so nicht ladbar"),
              std::string::npos)
        << lauf.standardError;
}

} // namespace

#endif

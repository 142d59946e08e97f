// The generator of the icon-set glyph shapes and the notice an install carries.
#include "testsupport/KelvoTempOrdner.hpp"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace phosphor_pfade_tests {

namespace fs = std::filesystem;

namespace {

// Takes its name from the running test, so it must be created inside a test body; outside one,
// current_test_info() is null.
struct Scratch : kelvo::testwerkzeuge::TempOrdner {
    Scratch()
        : TempOrdner(std::string("kelvo-phosphor-") +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name()) {}
};

// Reads in binary mode, so CR bytes arrive unchanged. A file that cannot be opened gives an empty
// string and no error, which is why the callers also check sizes or contents.
std::string lies(const fs::path& datei) {
    std::ifstream ein(datei, std::ios::binary);
    std::ostringstream text;
    text << ein.rdbuf();
    return text.str();
}

// Single quotes keep the shell from splitting a path at its spaces.
std::string zitiert(const fs::path& pfad) {
    return "'" + pfad.string() + "'";
}

struct Lauf {
    // Stays -1 if the command could not be started, and is also -1 if a signal ended it.
    int status = -1;
    std::string ausgabe; // standard output and standard error together
};

Lauf fuehreAus(const std::string& kommando) {
    Lauf lauf;
    // popen's pipe carries standard output only, so standard error is redirected into it.
    FILE* p = popen((kommando + " 2>&1").c_str(), "r");
    if (!p) return lauf;
    char puffer[512];
    // Reads to the end before pclose, so the child cannot block on a full pipe. Lines longer than
    // 511 characters arrive in pieces and are joined again.
    while (fgets(puffer, sizeof puffer, p))
        lauf.ausgabe += puffer;
    const int status = pclose(p);
    // pclose returns a wait status, not the exit code: exit 2 arrives as 512 on Linux and is
    // unpacked to 2 here.
    lauf.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return lauf;
}

Lauf generiere(const fs::path& paket, const fs::path& ziel) {
    return fuehreAus(std::string(KELVO_PYTHON) + " " + KELVO_PHOSPHOR_GENERATOR + " --paket " +
                     zitiert(paket) + " --katalog " + KELVO_GLYPH_KATALOG + " --quelle " +
                     zitiert(ziel / "pfade.cpp") + " --hinweis " + zitiert(ziel / "hinweis.txt"));
}

} // namespace

TEST(PhosphorPfadeTest, TwoRunsGiveTheBytesTheBuildCompiled) {
    Scratch scratch;
    // Each run gets a directory of its own that is not created here, so the generator has to make
    // it and the second run finds nothing of the first.
    ASSERT_EQ(generiere(KELVO_PHOSPHOR_DIR, scratch.path / "eins").status, 0);
    ASSERT_EQ(generiere(KELVO_PHOSPHOR_DIR, scratch.path / "zwei").status, 0);
    const std::string eins = lies(scratch.path / "eins" / "pfade.cpp");
    // Without this floor two missing files would both read as empty and compare equal.
    EXPECT_GT(eins.size(), 100000u);
    EXPECT_EQ(eins, lies(scratch.path / "zwei" / "pfade.cpp"));
    EXPECT_EQ(eins, lies(KELVO_PHOSPHOR_QUELLE));
    EXPECT_EQ(lies(scratch.path / "eins" / "hinweis.txt"), lies(scratch.path / "zwei" / "hinweis.txt"));
}

TEST(PhosphorPfadeTest, MissingOrBrokenPackageStopsWithTheSetUpStep) {
    Scratch scratch;
    const Lauf ohne = generiere(scratch.path / "fehlt", scratch.path);
    EXPECT_NE(ohne.status, 0);
    // A non-zero status alone could also come from a failed start. The message shows that the
    // generator ran and refused.
    EXPECT_NE(ohne.ausgabe.find("@phosphor-icons/core is not installed"), std::string::npos) << ohne.ausgabe;
    EXPECT_NE(ohne.ausgabe.find("scripts/install-deps"), std::string::npos) << ohne.ausgabe;
    EXPECT_FALSE(fs::exists(scratch.path / "pfade.cpp"));

    // A package without one of the icons the catalogue needs names the icon and writes nothing.
    const fs::path paket = scratch.path / "paket";
    fs::create_directories(paket / "assets" / "regular");
    fs::create_directories(paket / "assets" / "duotone");
    // The real package.json and LICENSE are present, so what is missing here is the icon and not
    // the package.
    fs::copy_file(fs::path(KELVO_PHOSPHOR_DIR) / "package.json", paket / "package.json");
    fs::copy_file(fs::path(KELVO_PHOSPHOR_DIR) / "LICENSE", paket / "LICENSE");
    const Lauf leer = generiere(paket, scratch.path);
    EXPECT_NE(leer.status, 0);
    EXPECT_NE(leer.ausgabe.find("glyph alignCenterHorizontal: the icon set has no "
                                "assets/regular/align-center-horizontal.svg"),
              std::string::npos)
        << leer.ausgabe;
    EXPECT_FALSE(fs::exists(scratch.path / "pfade.cpp"));
}

TEST(PhosphorPfadeTest, InstallCarriesTheIconSetsNotice) {
    Scratch scratch;
    // Installing does not build, so the build tree has to be complete. The prefix keeps the
    // installed files inside the scratch directory.
    const Lauf lauf = fuehreAus(std::string(KELVO_CMAKE) + " --install " + KELVO_BINARY_DIR + " --prefix " +
                                zitiert(scratch.path));
    ASSERT_EQ(lauf.status, 0) << lauf.ausgabe;
    const std::string hinweis = lies(scratch.path / "share/doc/kelvocad/THIRD-PARTY-NOTICES.txt");
    EXPECT_NE(hinweis.find("@phosphor-icons/core 2.1.1"), std::string::npos) << hinweis;
    EXPECT_NE(hinweis.find("Copyright (c) 2023 Phosphor Icons"), std::string::npos) << hinweis;
    // The licence text of the installed package, whole (its CR LF line ends become LF).
    std::string lizenz = lies(fs::path(KELVO_PHOSPHOR_DIR) / "LICENSE");
    std::erase(lizenz, '\r');
    // find("") succeeds at position 0, so an unreadable licence would pass the next check if its
    // size were not tested first.
    EXPECT_GT(lizenz.size(), 1000u);
    EXPECT_NE(hinweis.find(lizenz), std::string::npos);
    EXPECT_EQ(hinweis.find('\r'), std::string::npos);
}

} // namespace phosphor_pfade_tests

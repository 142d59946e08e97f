/*
 * Checks that a font file's family shows up in Qt's font database once registered and is gone
 * after it is unregistered. A global environment first starts an offscreen GUI application, which
 * the database needs. The test then makes a renamed font, registers it twice, unregisters it twice
 * and finally offers a file that is no font. The steps share one registry and build on each other,
 * so their order matters.
 */
#include "KelvoUI/qt/text/QtFontRegistry.hpp"
#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QGuiApplication>

#include <filesystem>
#include <fstream>
#include <memory>

namespace qt_font_registry_tests {

// Qt's font database needs a GUI application; this program has no widgets, so the offscreen one does.
class OffscreenGui : public ::testing::Environment {
public:
    void SetUp() override {
        // Qt chooses its platform plugin while the application object is constructed, so the
        // variable has to be set before that.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app_ = std::make_unique<QGuiApplication>(argc_, argv_);
    }
    void TearDown() override { app_.reset(); }

private:
    // QGuiApplication keeps references to argc and argv, so both must outlive it. They are members
    // declared before app_ and are therefore destroyed after it.
    int argc_ = 1;
    char name_[32] = "KelvoUIFontRegistryTests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QGuiApplication> app_;
};

[[maybe_unused]] ::testing::Environment* const umgebung =
    ::testing::AddGlobalTestEnvironment(new OffscreenGui);

using namespace kelvo::ui;
namespace fs = std::filesystem;

// A copy of DejaVu Sans renamed to a family no machine has installed, made with fontTools.
bool umbenannteSchrift(const fs::path& ziel, const std::string& familie) {
    // Name IDs 1, 4 and 16 hold the family, full and typographic family names. ID 6 is the
    // PostScript name, which may not contain spaces: "Kelvo Probe Sans" becomes "KelvoProbeSans".
    const std::string skript = "import sys\n"
                               "from fontTools.ttLib import TTFont\n"
                               "f = TTFont(sys.argv[1])\n"
                               "for r in f['name'].names:\n"
                               "    if r.nameID in (1, 4, 16): r.string = sys.argv[3]\n"
                               "    if r.nameID == 6: r.string = sys.argv[3].replace(' ', '')\n"
                               "f.save(sys.argv[2])\n";
    const fs::path skriptDatei = ziel.parent_path() / "rename.py";
    std::ofstream(skriptDatei) << skript;
    // The shell prints "fertig" only when Python ends with success, so finding that word in the
    // output stands in for the exit status.
    const std::string befehl = "/usr/bin/python3 '" + skriptDatei.string() +
                               "' /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf '" + ziel.string() + "' '" +
                               familie + "' 2>&1 && echo fertig";
    return kelvo::testwerkzeuge::befehlsAusgabe(befehl).find("fertig") != std::string::npos;
}

TEST(QtFontRegistry, FamilyAppearsInTheFontDatabaseUntilUnregistered) {
    if (!fs::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"))
        KELVO_WERKZEUG_FEHLT("fonts-dejavu-core missing");
    const kelvo::testwerkzeuge::TempOrdner ordner("KelvoQtFontRegistry");
    const fs::path datei = ordner / "Probe.ttf";
    if (!umbenannteSchrift(datei, "Kelvo Probe Sans")) KELVO_WERKZEUG_FEHLT("python3-fonttools missing");
    const QString familie = QStringLiteral("Kelvo Probe Sans");

    // Declared after the folder, so it is destroyed first, while the font file still exists.
    QtFontRegistry registry;
    EXPECT_FALSE(QFontDatabase::families().contains(familie));
    EXPECT_EQ(registry.registerFile(datei).outcome, FontRegistry::Outcome::registered);
    EXPECT_TRUE(QFontDatabase::families().contains(familie));
    // The second call adds no further registration: a single unregisterFile below is enough to
    // make the family disappear.
    EXPECT_EQ(registry.registerFile(datei).outcome, FontRegistry::Outcome::alreadyRegistered);

    EXPECT_TRUE(registry.unregisterFile(datei));
    EXPECT_FALSE(registry.unregisterFile(datei));
    EXPECT_FALSE(QFontDatabase::families().contains(familie));

    // The name ends in .ttf but the content is plain text, so the extension alone must not be
    // enough for success.
    std::ofstream(ordner / "kein.ttf") << "no font";
    EXPECT_EQ(registry.registerFile(ordner / "kein.ttf").outcome, FontRegistry::Outcome::failed);
}

} // namespace qt_font_registry_tests

// The real program speaks the user's language in the texts of the format errors, and stops when a
// bundle it needs is missing from the installation.
#include "KelvoArchiveKit/ZIPArchiveWriter.hpp"
#include "kelvocad-cli/tests/CLIHilfen.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/wait.h>

namespace kelvo::cli::test {
namespace {

namespace fs = std::filesystem;

// A ".qvcad" file of format version 7, newer than any this program reads.
void schreibeNeuereDatei(const fs::path& pfad) {
    archive::ZIPArchiveWriter zip;
    zip.addFile("meta.json", std::string_view(R"({"version": 7, "app": "KelvoCAD", "title": "Zukunft"})"),
                true);
    zip.addFile("document.json", std::string_view(R"({"titel": "Zukunft", "geschosse": [], "ebenen": []})"),
                true);
    ASSERT_TRUE(zip.write(pfad));
}

class Umgebung {
public:
    Umgebung(const char* name, std::optional<std::string> wert)
        : name_(name) {
        if (const char* alt = std::getenv(name)) alt_ = alt;
        if (wert)
            setenv(name, wert->c_str(), 1);
        else
            unsetenv(name);
    }
    ~Umgebung() {
        if (alt_)
            setenv(name_, alt_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> alt_;
};

TEST(SprachTexte, FormatfehlerInDerSpracheDesNutzers) {
    TempOrdner ordner;
    const std::string datei = ordner / "zukunft.qvcad";
    schreibeNeuereDatei(datei);
    struct Fall {
        const char* sprache;
        const char* anfang;
    };
    const Fall faelle[] = {
        {"en", "The file “zukunft.qvcad” comes from a newer version of the program. It is saved as "
               "KelvoCAD-Dokument in format version 7"},
        {"de", "Die Datei „zukunft.qvcad\" stammt aus einer neueren Programmversion."},
        {"fr", "Le fichier « zukunft.qvcad » provient d’une version plus récente du programme."},
        {"nl", "Het bestand „zukunft.qvcad” komt uit een nieuwere programmaversie."},
    };
    const Umgebung alle("LC_ALL", std::nullopt);
    for (const auto& fall : faelle) {
        const Umgebung sprache("LANGUAGE", fall.sprache);
        const Lauf lauf = starte({"lesen", datei});
        EXPECT_EQ(lauf.status, 1) << fall.sprache;
        EXPECT_FALSE(lauf.ok());
        EXPECT_NE(lauf.meldung().find(fall.anfang), std::string::npos)
            << fall.sprache << ": " << lauf.meldung();
    }
}

// The program copied into a fresh installation whose resources lack one bundle.
TEST(SprachTexte, FehlendesBuendelHaeltDasProgrammMitSeinemNamenAn) {
    TempOrdner ordner;
    const fs::path bin = ordner.pfad() / "bin";
    const fs::path ressourcen = ordner.pfad() / "share" / "kelvocad";
    fs::create_directories(bin);
    fs::create_directories(ressourcen);
    fs::copy_file(KELVOCAD_CLI_PFAD, bin / "kelvocad-cli");
    for (const char* bundle : {"KelvoUI_KelvoUI.bundle", "KelvoCAD_KelvoCAD.bundle"})
        fs::copy(fs::path(KELVOCAD_RESSOURCEN) / bundle, ressourcen / bundle, fs::copy_options::recursive);
    const std::string datei = ordner / "zukunft.qvcad";
    schreibeNeuereDatei(datei);
    const std::string aus = ordner / "aus.txt";
    const std::string fehler = ordner / "fehler.txt";
    const std::string befehl = "env -u KELVO_RESOURCES_DIR LANGUAGE=en '" + (bin / "kelvocad-cli").string() +
                               "' lesen '" + datei + "' > '" + aus + "' 2> '" + fehler + "'";
    const int status = std::system(befehl.c_str());
    EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_NE(dateiInhalt(fehler).find("unable to find bundle named KelvoInteropKit_KelvoInteropKit"),
              std::string::npos)
        << dateiInhalt(fehler);
    EXPECT_EQ(dateiInhalt(aus), "");
}

// The reasons the system gives for a failed save or lock are in the user's language too, not in the
// C library's English inside a German text.
TEST(SprachTexte, SystemgruendeInDerSpracheDesNutzers) {
    TempOrdner ordner;
    const std::string doc = ordner / "d.qvcad";
    ASSERT_TRUE(starte({"neu", "--ziel", doc}).ok());
    std::filesystem::create_directory(ordner.pfad() / ".d.qvcad~lock~");
    const Umgebung alle("LC_ALL", std::nullopt);
    struct Fall {
        const char* sprache;
        const char* fehlt;
        const char* ordner;
    };
    for (const auto& fall : {Fall{"de", "(Datei oder Ordner nicht vorhanden)", "(ist ein Ordner)"},
                             Fall{"en", "(No such file or directory)", "(Is a directory)"},
                             Fall{"fr", "(Fichier ou dossier introuvable)", "(Est un dossier)"}}) {
        const Umgebung sprache("LANGUAGE", fall.sprache);
        const Lauf neu = starte({"neu", "--ziel", ordner / "fehlt/x.qvcad"});
        EXPECT_NE(neu.meldung().find(fall.fehlt), std::string::npos) << fall.sprache << ": " << neu.meldung();
        const Lauf wand = starte({"wand-anlegen", doc, "--von", "0,0", "--bis", "1000,0"});
        EXPECT_NE(wand.meldung().find(fall.ordner), std::string::npos)
            << fall.sprache << ": " << wand.meldung();
    }
    std::filesystem::remove(ordner.pfad() / ".d.qvcad~lock~");
}

} // namespace
} // namespace kelvo::cli::test

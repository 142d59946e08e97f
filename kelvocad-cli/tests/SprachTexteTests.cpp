// The real program answers in German whatever the user's language, and stops when a bundle it needs is
// missing from the installation.
#include "KelvoArchiveKit/ZIPArchiveWriter.hpp"
#include "KelvoUI/documentlock/KelvoDokumentSperre.hpp"
#include "kelvocad-cli/Runner.hpp"
#include "kelvocad-cli/tests/CLIHilfen.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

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
    // A failed ASSERT returns from this helper only; the calling test is marked as failed but goes
    // on.
    ASSERT_TRUE(zip.write(pfad));
}

// Holds one environment variable at a chosen value for a scope and puts the previous state back in
// the destructor. The environment belongs to the whole process, so child processes started within
// the scope inherit it. Objects in one scope unwind in reverse order of creation.
class Umgebung {
public:
    Umgebung(const char* name, std::optional<std::string> wert)
        : name_(name) {
        // Copied into a string before the change below, because setenv and unsetenv may invalidate
        // the pointer getenv returned.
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
    // Not owned: the pointer is used again in the destructor, so the name must outlive the object,
    // as a string literal does.
    const char* name_;
    // Empty optional means the variable was not set at all, which is restored with unsetenv; a
    // variable set to "" is kept apart from that.
    std::optional<std::string> alt_;
};

// A container whose directory claims `name` holds 600 MiB: refused as too large before it is read.
void schreibeRiesigGemeldet(const fs::path& pfad, const std::string& name) {
    archive::ZIPArchiveWriter zip;
    zip.addFile("meta.json", std::string_view(R"({"version": 1, "app": "KelvoCAD", "title": "Riesig"})"),
                true);
    zip.addFile(name, std::string_view(R"({"titel": "Riesig"})"), true);
    // The archive is finished in memory first, so that the size fields can be overwritten without
    // the writer correcting them.
    auto bytes = zip.finalize();
    // Writes 32 bits with the lowest byte first, as ZIP stores them: 600u << 20 is 629145600 or
    // 0x25800000, stored as 00 00 80 25.
    const auto setze = [&](std::size_t at, std::uint32_t wert) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<std::uint8_t>(wert >> (8 * i));
    };
    // Reads a 16-bit field, lowest byte first; the length of "document.json" is stored as 0D 00
    // and gives 13.
    const auto feld = [&](std::size_t at) { return bytes[at] | bytes[at + 1] << 8; };
    const auto heisst = [&](std::size_t at, std::size_t laenge) {
        return laenge == name.size() &&
               std::equal(name.begin(), name.end(), bytes.begin() + static_cast<long>(at));
    };
    // 46 is the fixed length of a central directory entry, the longer of the two headers, so the
    // bound keeps every fixed field read or patched below inside the buffer.
    for (std::size_t i = 0; i + 46 < bytes.size(); ++i) {
        if (bytes[i] != 'P' || bytes[i + 1] != 'K') continue;
        // ZIP states the unpacked size twice: at offset 22 of the local header (PK 3 4, name at
        // 30) and at offset 24 of the directory entry (PK 1 2, name at 46). Both are changed so
        // that they agree; the packed size and the data stay as they were, and so does meta.json.
        if (bytes[i + 2] == 3 && bytes[i + 3] == 4 && heisst(i + 30, feld(i + 26))) setze(i + 22, 600u << 20);
        if (bytes[i + 2] == 1 && bytes[i + 3] == 2 && heisst(i + 46, feld(i + 28))) setze(i + 24, 600u << 20);
    }
    // The temporary stream closes at the end of this statement, so the file is complete when the
    // helper returns.
    std::ofstream(pfad, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// An LHZD archive whose XML is small but marked up so densely that its tree would pass the read limit.
void schreibeDichtesLHZD(const fs::path& pfad) {
    // 2.2 million elements of 4 bytes make about 8.8 MB of text. To pass 512 MiB, the tree must be
    // reckoned at roughly 240 bytes or more per element, so a smaller count may no longer trigger
    // the refusal.
    std::string xml = "<home>";
    for (int i = 0; i < 2'200'000; ++i)
        xml += "<a/>";
    xml += "</home>";
    archive::ZIPArchiveWriter zip;
    zip.addFile("Home.xml", std::string_view(xml), true);
    ASSERT_TRUE(zip.write(pfad));
}

// The command line answers in German whatever the user's language: the refusals of the format, the
// lock and the store, and the system's reasons inside them.
TEST(SprachTexte, DieAntwortenSindDeutschInJederSprache) {
    TempOrdner ordner;
    schreibeNeuereDatei(ordner / "zukunft.qvcad");
    schreibeDatei(ordner / "kaputt.qvcad", "kein ZIP");
    schreibeRiesigGemeldet(ordner / "riesig.qvcad", "document.json");
    schreibeDichtesLHZD(ordner / "dicht.lhzd");
    const std::string doc = ordner / "d.qvcad";
    const std::string mehrfach = ordner / "m.qvcad";
    ASSERT_TRUE(starte({"neu", "--ziel", doc}).ok());
    ASSERT_TRUE(starte({"neu", "--ziel", mehrfach}).ok());
    const std::string wand = ordner / "w.qvcad";
    ASSERT_TRUE(starte({"neu", "--ziel", wand}).ok());
    // The wall gives this document something to export, so its export case gets past the "nichts
    // zum Exportieren" refusal and fails at the missing folder instead.
    ASSERT_TRUE(starte({"wand-anlegen", wand, "--von", "0,0", "--bis", "4000,0"}).ok());
    fs::create_hard_link(mehrfach, ordner.pfad() / "zweit.qvcad");
    // A folder sits where the lock file of d.qvcad belongs, so the lock cannot be created, while
    // the document itself stays readable for the export case.
    fs::create_directory(ordner.pfad() / ".d.qvcad~lock~");
    struct Fall {
        std::vector<std::string> argumente;
        std::string text;
    };
    // The table runs once per language on the same files, so each case has to end in a refusal
    // that leaves them unchanged.
    const Fall faelle[] = {
        {{"lesen", ordner / "zukunft.qvcad"},
         "Die Datei „zukunft.qvcad\" stammt aus einer neueren Programmversion."},
        {{"lesen", ordner / "kaputt.qvcad"},
         "Die Datei „kaputt.qvcad\" lässt sich nicht als Kelvo-Container öffnen"},
        {{"lesen", ordner / "riesig.qvcad"},
         "Die Datei „riesig.qvcad\" ist zu groß zum Öffnen: document.json passt nicht in den Speicher."},
        {{"neu", "--ziel", ordner / "fehlt/x.qvcad"},
         "Die Datei „x.qvcad\" lässt sich nicht schreiben (Datei oder Ordner nicht vorhanden)."},
        {{"wand-anlegen", doc, "--von", "0,0", "--bis", "1000,0"},
         "„d.qvcad“ kann nicht gesichert werden: Die Sperrdatei „.d.qvcad~lock~“ lässt sich nicht anlegen "
         "(ist "
         "ein Ordner)."},
        {{"wand-anlegen", ordner / "zweit.qvcad", "--von", "0,0", "--bis", "1000,0"},
         "„zweit.qvcad“ kann nicht gesichert werden: Die Datei hat mehrere Namen (harte Links)"},
        {{"obj-exportieren", doc, "--ziel", ordner / "x.obj"}, "Das Modell enthält nichts zum Exportieren."},
        {{"obj-exportieren", wand, "--ziel", ordner / "fehlt/x.obj"},
         "Keine Hilfsdatei zum Schreiben von " + (ordner / "fehlt/x.obj") +
             " anlegbar (Datei oder Ordner nicht "
             "vorhanden)"},
        {{"lhzd-importieren", ordner / "dicht.lhzd", "--ziel", ordner / "l.qvcad"},
         "XML-Datei im Container zu groß (Text und Baum höchstens 512 MiB): "},
    };
    // LC_ALL outranks LANG and the other LC_ variables, so a value inherited from the caller's
    // shell could decide the locale.
    const Umgebung alle("LC_ALL", std::nullopt);
    for (const char* sprache : {"en", "fr"}) {
        const Umgebung wahl("LANGUAGE", sprache);
        for (const auto& fall : faelle) {
            const Lauf lauf = starte(fall.argumente);
            EXPECT_EQ(lauf.status, 1) << sprache << " " << fall.argumente[0];
            // Only a part is searched for, since some messages go on with a path or a detail.
            EXPECT_NE(lauf.meldung().find(fall.text), std::string::npos) << sprache << ": " << lauf.meldung();
        }
    }
    // The folder has to go before a real lock file can be written under the same name.
    fs::remove(ordner.pfad() / ".d.qvcad~lock~");

    // Another program's save holds the document: the run waits for it, then refuses in German too.
    auto& sperre = ui::KelvoDokumentSperre::shared();
    const auto jetzt = std::chrono::system_clock::now();
    // The holder carries this test's own process id, which is alive for the whole run; the command
    // is therefore started as a separate process, to which the holder is someone else.
    const ui::KelvoDokumentSperre::Inhaber inhaber(sperre.rechner, static_cast<int32_t>(getpid()), "test",
                                                   jetzt, jetzt, sperre.geraet, std::nullopt);
    ASSERT_TRUE(sperre.schreibe(inhaber, doc));
    // Stays in force to the end of the test, so the fehlerText check below runs under English as
    // well.
    const Umgebung englisch("LANGUAGE", "en");
    const Lauf gesperrt = starteProzess({"wand-anlegen", doc, "--von", "0,0", "--bis", "1000,0"});
    EXPECT_NE(
        gesperrt.meldung().find("„d.qvcad“ kann nicht gesichert werden: Das Dokument ist von einem anderen "
                                "Programm geöffnet."),
        std::string::npos)
        << gesperrt.meldung();
    fs::remove(ui::KelvoDokumentSperre::sperrdatei(doc));

    // A writer's bare system error (the archive writer's "ZIP output: File too large") says its reason
    // in German, not the C library's English.
    EXPECT_EQ(Runner::fehlerText(std::system_error(EFBIG, std::generic_category(), "ZIP output")),
              "Datei zu groß (Grenze der Dateigröße erreicht)");
}

// What the document reader finds wrong is told in German too, path first, under the C locale.
TEST(SprachTexte, DokumentFehlerAufDeutsch) {
    TempOrdner ordner;
    // Deliberately left open after the name: a case appends its own numbers and the closing brace.
    // The id is a valid UUID, so reading gets as far as those numbers.
    const std::string geschoss = R"({"id": "2830E59C-1D9A-440E-AD67-6A50DB7E8802", "name": "EG", )";
    // geschosse and waende are raw JSON pasted in unquoted, which lets a case supply a wrong type
    // or a number no double can hold.
    struct Fall {
        std::string geschosse;
        std::string waende;
        std::string meldung;
    };
    // The last two cases differ in kind: 1e308 still fits a double (the largest is about 1.8e308)
    // and is refused by the model's range, whereas 1e999 already fails as a number.
    const Fall faelle[] = {
        {"[]", "{}", "waende: erwartet eine Liste, gefunden ein Objekt"},
        {R"([{"name": "EG", "hoehenlage": 0, "geschosshoehe": 2800}])", "[]",
         "geschosse[0].id: Pflichtfeld \"id\" fehlt"},
        {R"([{"id": "x", "name": "EG", "hoehenlage": 0, "geschosshoehe": 2800}])", "[]",
         "geschosse[0].id: keine gültige UUID: \"x\""},
        {"[" + geschoss + R"("hoehenlage": 1e308, "geschosshoehe": 2800}])", "[]",
         "geschosse[0].hoehenlage: die Zahl 1e308 liegt außerhalb des Modells"},
        {"[" + geschoss + R"("hoehenlage": 1e999, "geschosshoehe": 2800}])", "[]",
         "geschosse[0].hoehenlage: die Zahl 1e999 ist zu groß für eine 64-Bit-Gleitkommazahl"},
    };
    const Umgebung alle("LC_ALL", std::nullopt), sprache("LANGUAGE", std::nullopt), lang("LANG", "C.UTF-8");
    for (const auto& f : faelle) {
        const fs::path pfad = ordner.pfad() / "d.qvcad";
        archive::ZIPArchiveWriter zip;
        zip.addFile("meta.json", std::string_view(R"({"version": 1, "app": "KelvoCAD", "title": "D"})"),
                    true);
        // The first case yields "geschosse": [], "waende": {}, an object where a list is due.
        const std::string dokument = R"({"titel": "D", "format": "kelvocad", "ebenen": [], "geschosse": )" +
                                     f.geschosse + R"(, "waende": )" + f.waende + "}";
        zip.addFile("document.json", std::string_view(dokument), true);
        ASSERT_TRUE(zip.write(pfad));
        const Lauf lauf = starte({"lesen", pfad.string()});
        EXPECT_EQ(lauf.status, 1);
        EXPECT_EQ(lauf.meldung(), "Dokument nicht lesbar: " + f.meldung);
    }
}

// The program copied into a fresh installation whose resources lack one bundle.
TEST(SprachTexte, FehlendesBuendelHaeltDasProgrammMitSeinemNamenAn) {
    TempOrdner ordner;
    // Program and resources are laid out as bin and share/kelvocad under one root, so the copy can
    // find its bundles from its own location.
    const fs::path bin = ordner.pfad() / "bin";
    const fs::path ressourcen = ordner.pfad() / "share" / "kelvocad";
    fs::create_directories(bin);
    fs::create_directories(ressourcen);
    fs::copy_file(KELVOCAD_CLI_PFAD, bin / "kelvocad-cli");
    // KelvoInteropKit_KelvoInteropKit is left out on purpose; it is the name the error output must
    // show.
    for (const char* bundle : {"KelvoUI_KelvoUI.bundle", "KelvoCAD_KelvoCAD.bundle"})
        fs::copy(fs::path(KELVOCAD_RESSOURCEN) / bundle, ressourcen / bundle, fs::copy_options::recursive);
    const std::string datei = ordner / "zukunft.qvcad";
    schreibeNeuereDatei(datei);
    const std::string aus = ordner / "aus.txt";
    const std::string fehler = ordner / "fehler.txt";
    // KELVO_RESOURCES_DIR is removed for the child, since an inherited value could lead it to a
    // complete set of bundles. The two outputs go to separate files to be checked apart.
    const std::string befehl = "env -u KELVO_RESOURCES_DIR LANGUAGE=en '" + (bin / "kelvocad-cli").string() +
                               "' lesen '" + datei + "' > '" + aus + "' 2> '" + fehler + "'";
    const int status = std::system(befehl.c_str());
    // Any unsuccessful end counts, a non-zero exit as well as a signal.
    EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_NE(dateiInhalt(fehler).find("unable to find bundle named KelvoInteropKit_KelvoInteropKit"),
              std::string::npos)
        << dateiInhalt(fehler);
    // Nothing may reach standard output before the stop.
    EXPECT_EQ(dateiInhalt(aus), "");
}

} // namespace
} // namespace kelvo::cli::test

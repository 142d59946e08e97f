// Lock file format, holder identity and the write check of the document lock.
#include "KelvoPlatform/UUID.hpp"
#include "KelvoUI/documentlock/KelvoDokumentSperre.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

#include <gtest/gtest.h>
#include <unicode/locid.h>

#include <fstream>
#include <map>
#include <unistd.h>
#include <vector>

namespace kelvo_dokument_sperre_tests {

using kelvo::ui::KelvoDokumentSperre;
using Inhaber = KelvoDokumentSperre::Inhaber;
using Zeit = KelvoDokumentSperre::Zeit;
namespace fs = std::filesystem;
using std::chrono::seconds;

namespace {

struct Scratch : kelvo::testwerkzeuge::TempOrdner {
    Scratch()
        : TempOrdner("kelvo-sperre") {}
};

// Counts whole seconds from the Unix epoch. The lock file has no room for fractions of a second,
// so times built this way come back equal after writing and reading.
Zeit at(long long s) {
    return Zeit(seconds(s));
}

const Zeit now = at(1'741'076'100); // 2025-03-04T08:15:00Z

// A manager on machine "hier" (identifier "geraet-hier"), pid 100 started at `now`, with a clock
// at `now` and the given living processes and their starts.
struct Welt {
    // Answers both process questions below: a listed pid is alive, and its value is its start. The
    // callbacks look here on each call, so a test can add processes after construction. They hold
    // this object's address, so a Welt must stay where it was created.
    std::map<int32_t, Zeit> prozesse{{100, now}};
    // The clock stands still at `now`, which makes heartbeat ages in the tests exact to the
    // second.
    std::unique_ptr<KelvoDokumentSperre> sperre = std::make_unique<KelvoDokumentSperre>(
        "hier", "geraet-hier", 100, "ich", [] { return now; },
        [this](int32_t pid) { return prozesse.contains(pid); },
        [this](int32_t pid) -> std::optional<Zeit> {
            auto it = prozesse.find(pid);
            return it == prozesse.end() ? std::nullopt : std::optional<Zeit>(it->second);
        });
};

// Uses `lebenszeichen` for both the time the lock was taken and the last heartbeat. The user is
// "du" while the manager's is "ich", so a lock that counts as the manager's own does so without a
// matching user name.
Inhaber inhaber(std::string rechner, int32_t pid, std::optional<std::string> geraet, Zeit lebenszeichen = now,
                std::optional<Zeit> start = std::nullopt) {
    return {std::move(rechner), pid, "du", lebenszeichen, lebenszeichen, std::move(geraet), start};
}

// The temporary stream closes at the end of the statement, so the text is in the file before the
// next call looks at it.
void schreibeText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

} // namespace

TEST(KelvoDokumentSperre, LockFileFormat) {
    // Whoever creates one of these must supply its values. Making any of them default
    // constructible stops the build here.
    static_assert(!std::is_default_constructible_v<Inhaber> &&
                  !std::is_default_constructible_v<KelvoDokumentSperre::Blockade> &&
                  !std::is_default_constructible_v<KelvoDokumentSperre::Ergebnis>);
    // The three times differ, so two swapped fields would show: taken at 08:15:00, heartbeat 600 s
    // later at 08:25:00, process start 5 s earlier at 08:14:55.
    const Inhaber voll{"Rechner", 42, "anna", now, now + seconds(600), "G-1", now - seconds(5)};
    // The text is fixed to the byte: keys in alphabetical order, two spaces of indentation, UTC
    // times ending in Z and no newline at the end.
    EXPECT_EQ(KelvoDokumentSperre::kodiere(voll), "{\n"
                                                  "  \"benutzer\": \"anna\",\n"
                                                  "  \"geraet\": \"G-1\",\n"
                                                  "  \"lebenszeichen\": \"2025-03-04T08:25:00Z\",\n"
                                                  "  \"pid\": 42,\n"
                                                  "  \"rechner\": \"Rechner\",\n"
                                                  "  \"seit\": \"2025-03-04T08:15:00Z\",\n"
                                                  "  \"start\": \"2025-03-04T08:14:55Z\"\n"
                                                  "}");
    EXPECT_EQ(KelvoDokumentSperre::dekodiere(KelvoDokumentSperre::kodiere(voll)), voll);
    // Without identifier and start the keys are left out rather than written as null. The negative
    // pid survives the round trip; whether such a process can hold a lock is decided later, not
    // while decoding.
    const Inhaber knapp{"R", -3, "b", now, now, std::nullopt, std::nullopt};
    const auto text = KelvoDokumentSperre::kodiere(knapp);
    EXPECT_EQ(text.find("geraet"), std::string::npos);
    EXPECT_EQ(text.find("start"), std::string::npos);
    EXPECT_EQ(KelvoDokumentSperre::dekodiere(text), knapp);

    // Has four of the five required fields and no braces. The cases below add the heartbeat and
    // whatever they want to vary.
    const std::string basis = R"("rechner":"R","pid":1,"benutzer":"b","seit":"2025-03-04T08:15:00Z")";
    // A null optional field reads as absent and an unknown key is skipped, so a file with
    // additional fields still decodes.
    EXPECT_TRUE(KelvoDokumentSperre::dekodiere(
        "{" + basis + R"(,"lebenszeichen":"2025-03-04T08:15:00Z","geraet":null,"start":null,"mehr":[1]})"));
    // Decoding is all or nothing. Times need whole seconds, a literal Z and a real calendar day,
    // so 30 February fails. An optional field of the wrong type is an error, not an absent value.
    // The pid 4294967296 is 2^32, which would become 0 if cut to 32 bits, so it has to be refused.
    for (
        const std::string& bad : std::vector<std::string>{
            "{" + basis + R"(,"lebenszeichen":"2025-03-04T08:15:00.5Z"})",
            "{" + basis + R"(,"lebenszeichen":"2025-03-04T08:15:00+00:00"})",
            "{" + basis + R"(,"lebenszeichen":"2025-02-30T08:15:00Z"})",
            "{" + basis + "}",
            "{" + basis + R"(,"lebenszeichen":"2025-03-04T08:15:00Z","geraet":5})",
            R"({"rechner":"R","pid":4294967296,"benutzer":"b","seit":"2025-03-04T08:15:00Z","lebenszeichen":"2025-03-04T08:15:00Z"})",
            R"({"rechner":"R","pid":"1","benutzer":"b","seit":"2025-03-04T08:15:00Z","lebenszeichen":"2025-03-04T08:15:00Z"})",
            "[]",
            "nicht json",
        })
        EXPECT_FALSE(KelvoDokumentSperre::dekodiere(bad)) << bad;
}

TEST(KelvoDokumentSperre, NamesOfLockFilesAndArtefacts) {
    // The lock sits beside the document: a dot goes before the full file name and the suffix after
    // its extension, if there is one.
    EXPECT_EQ(KelvoDokumentSperre::sperrdatei("Projekte/Haus.qvcad"), fs::path("Projekte/.Haus.qvcad~lock~"));
    EXPECT_EQ(KelvoDokumentSperre::sperrdatei("/p/Haus"), fs::path("/p/.Haus~lock~"));
    // The leading dot is not required; two of these names have none.
    for (const char* name : {".Haus.qvcad~lock~", "Haus.qvcad~backup~", "Haus~tmp~"})
        EXPECT_TRUE(KelvoDokumentSperre::istSperrartefakt(name)) << name;
    EXPECT_FALSE(KelvoDokumentSperre::istSperrartefakt("Haus.lock"));

    Scratch dir;
    // Nothing exists at these paths yet. A title from several languages counts in either case,
    // with or without a number after a space, and the number may use non-ASCII digits such as the
    // Arabic-Indic three.
    for (const char* name :
         {"Untitled 3.qvcad", "Unbenannt.qvcad", "Sans titre 12.qvcad", "SIN TÍTULO ٣.qvcad"})
        EXPECT_TRUE(KelvoDokumentSperre::istUnbenannt(dir.path / name)) << name;
    EXPECT_FALSE(KelvoDokumentSperre::istUnbenannt(dir.path / "Untitled-3.qvcad"));
    // The name alone does not decide: once a file exists at the path, the document is no longer
    // untitled.
    schreibeText(dir.path / "Unbenannt.qvcad", "x");
    EXPECT_FALSE(KelvoDokumentSperre::istUnbenannt(dir.path / "Unbenannt.qvcad"));

    // The process locale does not take part: Turkish lower-cases "I" to a dotless "ı".
    const icu::Locale vorher = icu::Locale::getDefault();
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale("tr", "TR"), status);
    // Runs while the Turkish default is set, and the result is checked after the restore, because
    // ICU's default locale belongs to the whole process.
    const bool gross = KelvoDokumentSperre::istUnbenannt(dir.path / "UNTITLED 2.qvcad");
    icu::Locale::setDefault(vorher, status);
    EXPECT_TRUE(gross);
}

// The bound is exclusive and works both ways: 1.9 s apart still fits, exactly 2 s earlier or later
// does not.
TEST(KelvoDokumentSperre, StartTimesFitWithinTwoSeconds) {
    Inhaber i = inhaber("r", 1, std::nullopt, now, now);
    EXPECT_TRUE(KelvoDokumentSperre::startPasst(i, now + std::chrono::milliseconds(1900)));
    EXPECT_FALSE(KelvoDokumentSperre::startPasst(i, now + seconds(2)));
    EXPECT_FALSE(KelvoDokumentSperre::startPasst(i, now - seconds(2)));
    // A start unknown on either side counts as fitting, which leaves the pid to decide. The last
    // check shows the same for a file without a start, even at 100 s apart.
    EXPECT_TRUE(KelvoDokumentSperre::startPasst(i, std::nullopt));
    i.start.reset();
    EXPECT_TRUE(KelvoDokumentSperre::startPasst(i, now + seconds(100)));
}

TEST(KelvoDokumentSperre, ForeignHolderRules) {
    Scratch dir;
    const auto doc = dir.path / "Haus.qvcad";
    Welt welt;
    // Pid 200 is alive and started 50 s ago. A file that gives its start as 500 s ago is 450 s
    // off, so it belongs to an earlier process with the same number. Pid 300 is not listed and so
    // counts as dead.
    welt.prozesse[200] = now - seconds(50);
    auto& s = *welt.sperre;
    // On this machine the process decides, whatever the heartbeat says. On another machine only
    // the heartbeat's age counts: 7200 s still blocks, 7201 s does not, and a heartbeat in the
    // future blocks however far ahead it lies. The device identifier settles which machine it is;
    // the computer name is used when the identifier is absent.
    struct Case {
        const char* what;
        Inhaber file;
        bool blocks;
    } cases[] = {
        {"own lock", inhaber("hier", 100, "geraet-hier", now, now), false},
        {"own pid, earlier process", inhaber("hier", 100, "geraet-hier", now, now - seconds(2)), false},
        {"live local process", inhaber("hier", 200, "geraet-hier", now, now - seconds(50)), true},
        {"local id reused by a later process", inhaber("hier", 200, "geraet-hier", now, now - seconds(500)),
         false},
        {"dead local process", inhaber("hier", 300, "geraet-hier"), false},
        {"matched by computer name without identifier", inhaber("hier", 300, std::nullopt), false},
        {"identifier wins over the computer name", inhaber("hier", 300, "geraet-dort"), true},
        {"other machine, heartbeat 7199 s old", inhaber("dort", 300, "geraet-dort", now - seconds(7199)),
         true},
        {"other machine, heartbeat exactly 7200 s old",
         inhaber("dort", 300, "geraet-dort", now - seconds(7200)), true},
        {"other machine, heartbeat 7201 s old", inhaber("dort", 300, "geraet-dort", now - seconds(7201)),
         false},
        {"other machine, heartbeat 7200 s ahead", inhaber("dort", 300, "geraet-dort", now + seconds(7200)),
         true},
        {"other machine, heartbeat 7201 s ahead", inhaber("dort", 300, "geraet-dort", now + seconds(7201)),
         true},
        {"other machine, heartbeat a year ahead",
         inhaber("dort", 300, "geraet-dort", now + std::chrono::hours(24 * 365)), true},
        {"pid 0 on this machine", inhaber("hier", 0, "geraet-hier"), false},
        {"negative pid on this machine", inhaber("hier", -1, "geraet-hier"), false},
    };
    for (const auto& c : cases) {
        // Each case replaces the lock file of the one before, so no case depends on the order.
        ASSERT_TRUE(s.schreibe(c.file, doc)) << c.what;
        EXPECT_EQ(s.fremderInhaber(doc).has_value(), c.blocks) << c.what;
        EXPECT_EQ(s.darfSchreiben(doc), !c.blocks) << c.what;
    }
    // A probe that answers for pid 0 must still not make such a file a live holder.
    welt.prozesse[0] = now;
    // The file gives no start, so the start comparison cannot turn it away; the pid itself has to.
    // The heartbeat far ahead would block if this were taken for another machine.
    ASSERT_TRUE(s.schreibe(inhaber("hier", 0, "geraet-hier", now + seconds(100000)), doc));
    EXPECT_TRUE(s.darfSchreiben(doc));
}

TEST(KelvoDokumentSperre, UnreadableOrMissingLocksNeverBlock) {
    Scratch dir;
    const auto doc = dir.path / "Haus.qvcad";
    Welt welt;
    EXPECT_TRUE(welt.sperre->darfSchreiben(doc));
    // Written directly, since `schreibe` takes a complete holder and could not produce broken
    // text.
    schreibeText(KelvoDokumentSperre::sperrdatei(doc), "{kaputt");
    EXPECT_TRUE(welt.sperre->darfSchreiben(doc));
}

TEST(KelvoDokumentSperre, WriteCheckAndItsError) {
    Scratch dir;
    const auto doc = dir.path / "Haus.qvcad";
    Welt welt;
    auto& s = *welt.sperre;
    // The heartbeat equals the manager's clock, so this foreign lock is fresh and blocks.
    ASSERT_TRUE(s.schreibe(inhaber("dort", 7, "geraet-dort"), doc));
    const auto blockade = s.blockade(doc);
    ASSERT_TRUE(blockade);
    EXPECT_EQ(blockade->art, KelvoDokumentSperre::Blockade::Art::gesperrt);
    EXPECT_EQ(blockade->inhaber->rechner, "dort");
    try {
        s.pruefeSchreiben(doc);
        // Reached when nothing was thrown, which fails the test.
        FAIL();
    } catch (const KelvoDokumentSperre::Fehler& e) {
        // The error carries the bare file name, and its message must not reveal the directory.
        EXPECT_EQ(e.dateiname, "Haus.qvcad");
        EXPECT_NE(std::string(e.what()).find("Haus.qvcad"), std::string::npos);
        EXPECT_EQ(std::string(e.what()).find(dir.path.string()), std::string::npos);
    }
    // Inactive: always allowed. Read-only in this process wins over any lock file.
    s.aktiv = false;
    // The foreign lock file is still on disk; switching the manager off is enough to ignore it.
    EXPECT_TRUE(s.darfSchreiben(doc));
    s.aktiv = true;
    const auto andere = dir.path / "Frei.qvcad";
    // Marked through a path with an extra "." and queried without it, so both spellings must lead
    // to the same entry.
    s.schreibgeschuetztMerken(dir.path / "." / "Frei.qvcad");
    // A read-only block has no holder, so code that reads `inhaber` must look at `art` first.
    EXPECT_EQ(s.blockade(andere),
              (KelvoDokumentSperre::Blockade{KelvoDokumentSperre::Blockade::Art::schreibgeschuetzt, {}}));
}

TEST(KelvoDokumentSperre, IdentityOfThisProcess) {
    const auto& kennung = KelvoDokumentSperre::geraetekennung();
    // Compares addresses: each call returns the same object, so the reference can be kept.
    EXPECT_EQ(&kennung, &KelvoDokumentSperre::geraetekennung());
    std::ifstream in("/etc/machine-id");
    std::string machineId;
    in >> machineId;
    // The extraction stops at white space and leaves the string empty if the file is missing, in
    // which case the identifier falls back to the computer name.
    if (!machineId.empty()) {
        ASSERT_TRUE(kelvo::UUID::parse(kennung)) << kennung;
        // Parsing and printing again must change nothing, so identifiers can be compared as plain
        // text.
        EXPECT_EQ(kennung, kelvo::UUID::parse(kennung)->uuidString());
        // The raw id never shows, in neither case nor as a part.
        std::string lower = kennung;
        // Without hyphens and in lower case the identifier has the same form as the machine id, 32
        // hex digits, so the two can be compared directly.
        std::erase(lower, '-');
        for (auto& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_NE(lower, machineId);
        EXPECT_EQ(lower.find(machineId.substr(0, 12)), std::string::npos);
    } else {
        EXPECT_EQ(kennung, KelvoDokumentSperre::rechnername());
    }
    auto& shared = KelvoDokumentSperre::shared();
    EXPECT_EQ(shared.pid, static_cast<int32_t>(getpid()));
    EXPECT_EQ(shared.geraet, kennung);
    EXPECT_EQ(shared.rechner, KelvoDokumentSperre::rechnername());
    // This process's start is known and lies in the past.
    const auto start = KelvoDokumentSperre::prozessStart(getpid());
    ASSERT_TRUE(start);
    EXPECT_LE(*start, std::chrono::system_clock::now() + seconds(1));
    EXPECT_TRUE(KelvoDokumentSperre::prozessLebt(getpid()));
    // POSIX kill() gives 0 and -1 a meaning of their own, the caller's group and every process it
    // may signal, so neither may pass for a living process.
    EXPECT_FALSE(KelvoDokumentSperre::prozessLebt(0));
    EXPECT_FALSE(KelvoDokumentSperre::prozessLebt(-1));

    // The shared manager's own lock file names this process.
    Scratch dir;
    const auto doc = dir.path / "Mein.qvcad";
    Inhaber eigen{shared.rechner, shared.pid,  shared.benutzer, now, std::chrono::system_clock::now(),
                  shared.geraet,  shared.start};
    ASSERT_TRUE(shared.schreibe(eigen, doc));
    // The start comes back from the file without its fraction of a second and must still be
    // recognised as this process.
    EXPECT_TRUE(shared.istEigen(*shared.liesSperre(doc)));
    EXPECT_TRUE(shared.darfSchreiben(doc));
}

TEST(KelvoDokumentSperre, TextsInEveryLanguageTakeTheirArguments) {
    using kelvo::ui::AppLanguage;
    namespace L10n = kelvo::ui::L10n;
    // Key and the number of text arguments it is formatted with.
    const std::pair<const char*, int> keys[] = {
        {"document.lock.title", 1},
        {"document.lock.message", 3},
        {"document.lock.readOnly", 0},
        {"document.lock.openAnyway", 0},
        {"document.lock.autosaveTitle", 1},
        {"document.lock.autosaveReadOnly", 0},
        {"document.lock.autosaveTaken", 2},
        {"document.lock.saveAs", 0},
        {"document.lock.saveBlocked", 1},
        {"document.title.untitled", 0},
        {"common.ok", 0},
        {"common.cancel", 0},
        {"common.failure.open", 0},
        {"common.failure.save", 0},
        {"common.failure.import", 0},
        {"common.failure.export", 0},
        {"common.failure.send", 0},
        {"common.failure.print", 0},
        {"common.failure.subject", 1},
    };
    // The override outlives the test, so it is put back at the end. The loops use no ASSERT, so a
    // failed expectation still reaches that line.
    const auto vorher = L10n::overrideLanguage();
    for (auto language : {AppLanguage::de, AppLanguage::en, AppLanguage::es, AppLanguage::fr, AppLanguage::it,
                          AppLanguage::nl}) {
        L10n::setOverrideLanguage(language);
        for (const auto& [key, argumente] : keys) {
            const auto text = L10n::resolve(key);
            // A text equal to its key counts as a missing translation.
            EXPECT_NE(text, key) << key;
            int gefunden = 0;
            // Steps past each placeholder found. A translation that drops or adds one no longer
            // matches the arguments it is formatted with; "document.lock.message", for example,
            // needs three.
            for (auto at = text.find("%@"); at != std::string::npos; at = text.find("%@", at + 2))
                ++gefunden;
            EXPECT_EQ(gefunden, argumente) << key << ": " << text;
        }
        // Built inside the loop, after the language is set, so each language's message is checked.
        const auto fehler =
            KelvoDokumentSperre::Fehler(KelvoDokumentSperre::Fehler::Kind::gesperrt, "Haus.qvcad");
        EXPECT_NE(std::string(fehler.what()).find("Haus.qvcad"), std::string::npos);
        // A save refused over what happened to the file names the files it is about.
        using Fehler = KelvoDokumentSperre::Fehler;
        // Two different names here, since both must appear; the list below also passes the same
        // name twice, which must still give a complete text.
        const std::string link = Fehler::umgelenkt("L.qvcad", "A.qvcad").localizedDescription();
        EXPECT_NE(link.find("L.qvcad"), std::string::npos) << link;
        EXPECT_NE(link.find("A.qvcad"), std::string::npos) << link;
        for (const std::string& text : {link, Fehler::umgelenkt("A.qvcad", "A.qvcad").localizedDescription(),
                                        Fehler(Fehler::Kind::verschoben, "A.qvcad").localizedDescription()}) {
            EXPECT_NE(text.find("A.qvcad"), std::string::npos) << text;
            // The file names contain no percent sign, so one left in the text is a placeholder
            // that was not filled.
            EXPECT_EQ(text.find('%'), std::string::npos) << text;
            // Each language has its own, not the German fallback.
            if (language != AppLanguage::de) EXPECT_EQ(text.find("gesichert"), std::string::npos) << text;
        }
    }
    L10n::setOverrideLanguage(vorher);
}

} // namespace kelvo_dokument_sperre_tests

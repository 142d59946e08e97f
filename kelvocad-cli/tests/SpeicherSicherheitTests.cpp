// What the program does with hostile or damaged files and odd targets, seen from outside.
#include "kelvocad-cli/tests/CLIHilfen.hpp"

#include "KelvoArchiveKit/ZIPArchiveReader.hpp"
#include "KelvoArchiveKit/ZIPArchiveWriter.hpp"
#include "KelvoFoundation/ParallelTeile.hpp"

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

using namespace kelvo::cli::test;
namespace archive = kelvo::archive;

namespace {

// `size` zero bytes as raw deflate data, made in pieces so the test never holds them inflated.
std::vector<uint8_t> deflateZeros(uint64_t size, uint32_t& crc) {
    z_stream zs{};
    EXPECT_EQ(deflateInit2(&zs, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY), Z_OK);
    const std::vector<uint8_t> chunk(1 << 20, 0);
    std::vector<uint8_t> out;
    std::vector<uint8_t> buffer(1 << 16);
    crc = 0;
    for (uint64_t done = 0; done < size;) {
        const auto n = static_cast<uInt>(std::min<uint64_t>(chunk.size(), size - done));
        crc = static_cast<uint32_t>(crc32(crc, chunk.data(), n));
        done += n;
        zs.next_in = const_cast<Bytef*>(chunk.data());
        zs.avail_in = n;
        const int flush = done == size ? Z_FINISH : Z_NO_FLUSH;
        do {
            zs.next_out = buffer.data();
            zs.avail_out = static_cast<uInt>(buffer.size());
            deflate(&zs, flush);
            out.insert(out.end(), buffer.data(), buffer.data() + (buffer.size() - zs.avail_out));
        } while (zs.avail_out == 0);
    }
    deflateEnd(&zs);
    return out;
}

// Raw deflate data of the texts in order, each repeated its count of times, made in pieces so the
// test never holds them inflated.
std::vector<uint8_t> deflateTexts(const std::vector<std::pair<std::string, uint64_t>>& teile, uint32_t& crc,
                                  uint64_t& groesse) {
    z_stream zs{};
    EXPECT_EQ(deflateInit2(&zs, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY), Z_OK);
    std::vector<uint8_t> out, buffer(1 << 16);
    crc = 0;
    groesse = 0;
    const auto schiebe = [&](const std::string& stueck, int flush) {
        crc = static_cast<uint32_t>(
            crc32(crc, reinterpret_cast<const Bytef*>(stueck.data()), static_cast<uInt>(stueck.size())));
        groesse += stueck.size();
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stueck.data()));
        zs.avail_in = static_cast<uInt>(stueck.size());
        do {
            zs.next_out = buffer.data();
            zs.avail_out = static_cast<uInt>(buffer.size());
            deflate(&zs, flush);
            out.insert(out.end(), buffer.data(), buffer.data() + (buffer.size() - zs.avail_out));
        } while (zs.avail_out == 0);
    };
    for (const auto& [text, anzahl] : teile) {
        const uint64_t jeStueck =
            std::min<uint64_t>(anzahl, std::max<uint64_t>(1, (uint64_t{1} << 20) / text.size()));
        std::string voll;
        for (uint64_t i = 0; i < jeStueck; ++i)
            voll += text;
        for (uint64_t n = 0; n < anzahl;) {
            const uint64_t k = std::min(jeStueck, anzahl - n);
            schiebe(k == jeStueck ? voll : voll.substr(0, k * text.size()), Z_NO_FLUSH);
            n += k;
        }
    }
    schiebe(std::string(), Z_FINISH);
    deflateEnd(&zs);
    return out;
}

// Peak resident memory of one run of the program, in bytes.
long peakMemory(const std::vector<std::string>& argumente, int& status) {
    const pid_t pid = fork();
    if (pid == 0) {
        const int nichts = ::open("/dev/null", O_WRONLY);
        dup2(nichts, 1);
        dup2(nichts, 2);
        std::vector<char*> argv{const_cast<char*>(KELVOCAD_CLI_PFAD)};
        for (const auto& a : argumente)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(KELVOCAD_CLI_PFAD, argv.data());
        _exit(127);
    }
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    return usage.ru_maxrss * 1024L;
}

} // namespace

TEST(SpeicherSicherheit, AssetsThatInflateToGigabytesAreNotReadToOpen) {
    TempOrdner ordner;
    const std::string doc = ordner / "bombe.qvcad";
    ASSERT_TRUE(starte({"neu", "--ziel", doc}).ok());
    // Four assets of 500 MiB each that deflate to about 2 MB together.
    const archive::ZIPArchiveReader alt = archive::ZIPArchiveReader::fromFile(doc);
    archive::ZIPArchiveWriter writer;
    for (const auto& e : alt.entries())
        writer.addStoredFile(e.path, alt.storedData(e), e.compressionMethod, e.crc32,
                             static_cast<uint64_t>(e.uncompressedSize));
    uint32_t crc = 0;
    const uint64_t groesse = uint64_t{500} << 20;
    const auto daten = deflateZeros(groesse, crc);
    for (int i = 0; i < 4; ++i)
        writer.addStoredFile("assets/teil-" + std::to_string(i) + ".bin", daten, 8, crc, groesse);
    ASSERT_TRUE(writer.write(doc));

    // The same commands on a document without the assets set the baseline: the program's own
    // footprint (a sanitizer build maps far more than a release one) is not what is measured.
    const std::string klein = ordner / "klein.qvcad";
    ASSERT_TRUE(starte({"neu", "--ziel", klein}).ok());
    int status = -1;
    const long grundLesen = peakMemory({"lesen", klein}, status);
    const long grundSichern =
        peakMemory({"geschoss-anlegen", klein, "--name", "OG", "--hoehenlage", "2800"}, status);
    constexpr long spielraum = 64L << 20; // one inflated asset alone would need 500 MiB

    const long spitze = peakMemory({"lesen", doc}, status);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_LT(spitze, grundLesen + spielraum);
    // A save copies the assets as they are stored, without inflating them either.
    const long beimSichern =
        peakMemory({"geschoss-anlegen", doc, "--name", "OG", "--hoehenlage", "2800"}, status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_LT(beimSichern, grundSichern + spielraum);
    const archive::ZIPArchiveReader neu = archive::ZIPArchiveReader::fromFile(doc);
    int teile = 0;
    for (const auto& e : neu.entries())
        if (e.path.starts_with("assets/teil-")) {
            ++teile;
            EXPECT_EQ(e.uncompressedSize, static_cast<int64_t>(groesse));
            EXPECT_EQ(e.crc32, crc);
        }
    EXPECT_EQ(teile, 4);
}

// An unknown member holding an array of 48 M zeros (a 96 MiB text that deflates to a few hundred KB,
// a tree of more than 700 MiB): refused as too large early, without inflating it or building the tree.
TEST(SpeicherSicherheit, AHugeArrayInADocumentIsTooLargeBeforeItIsRead) {
    TempOrdner ordner;
    const std::string doc = ordner / "nullen.qvcad";
    ASSERT_TRUE(starte({"neu", "--ziel", doc}).ok());
    const archive::ZIPArchiveReader alt = archive::ZIPArchiveReader::fromFile(doc);
    archive::ZIPArchiveWriter writer;
    std::string text;
    for (const auto& e : alt.entries()) {
        if (e.path != "document.json") {
            writer.addStoredFile(e.path, alt.storedData(e), e.compressionMethod, e.crc32,
                                 static_cast<uint64_t>(e.uncompressedSize));
            continue;
        }
        const auto bytes = alt.extract(e);
        text.assign(bytes.begin(), bytes.end());
    }
    const auto schluss = text.rfind('}');
    ASSERT_NE(schluss, std::string::npos);
    uint32_t crc = 0;
    uint64_t groesse = 0;
    const auto daten = deflateTexts(
        {{text.substr(0, schluss) + ",\n  \"unbekannt\": [0", 1}, {",0", uint64_t{48} << 20}, {"]\n}\n", 1}},
        crc, groesse);
    writer.addStoredFile("document.json", daten, 8, crc, groesse);
    ASSERT_TRUE(writer.write(doc));

    const std::string klein = ordner / "klein.qvcad";
    ASSERT_TRUE(starte({"neu", "--ziel", klein}).ok());
    int status = -1;
    const long grund = peakMemory({"lesen", klein}, status);
    const long spitze = peakMemory({"lesen", doc}, status);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    // The text alone is 96 MiB; the scan stops after the 16 Mi-th element and an 8 MiB lead. With one
    // processor the text is inflated whole before the parse refuses it.
    if (kelvo::verfuegbareProzessoren() > 1) {
        EXPECT_LT(spitze, grund + (64L << 20));
    }
    const Lauf l = [&] {
        const Umgebungswert deutsch("LANGUAGE", "de");
        return starteProzess({"lesen", doc});
    }();
    EXPECT_NE(l.meldung().find("zu groß"), std::string::npos) << l.ausgabe << l.fehler;
    EXPECT_EQ(l.meldung().find("bad_alloc"), std::string::npos) << l.meldung();
}

#if defined(__SANITIZE_ADDRESS__)
#define KELVO_MIT_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KELVO_MIT_ASAN 1
#endif
#endif

// Running out of memory is no damage: the answer says the file is too large.
TEST(SpeicherSicherheit, AnAllocationFailureIsReportedAsTooLarge) {
#ifndef KELVO_MIT_ASAN
    GTEST_SKIP() << "needs the sanitizer build's allocator limits";
#else
    TempOrdner ordner;
    const std::string doc = ordner / "gross.qvcad";
    ASSERT_TRUE(starte({"neu", "--ziel", doc}).ok());
    const archive::ZIPArchiveReader alt = archive::ZIPArchiveReader::fromFile(doc);
    archive::ZIPArchiveWriter writer;
    for (const auto& e : alt.entries())
        if (e.path != "document.json")
            writer.addStoredFile(e.path, alt.storedData(e), e.compressionMethod, e.crc32,
                                 static_cast<uint64_t>(e.uncompressedSize));
    uint32_t crc = 0;
    const uint64_t groesse = uint64_t{200} << 20;
    writer.addStoredFile("document.json", deflateZeros(groesse, crc), 8, crc, groesse);
    ASSERT_TRUE(writer.write(doc));
    const char* vorher = std::getenv("ASAN_OPTIONS");
    const std::string alteOptionen = vorher ? std::string(vorher) + ":" : "";
    const Lauf l = [&] {
        const Umgebungswert deutsch("LANGUAGE", "de");
        const Umgebungswert knapp("ASAN_OPTIONS",
                                  alteOptionen + "allocator_may_return_null=1:max_allocation_size_mb=64");
        // The sanitizer reads its options once, at the start of a process.
        return starteProzess({"lesen", doc});
    }();
    EXPECT_EQ(l.status, 1);
    EXPECT_NE(l.meldung().find("zu groß"), std::string::npos) << l.ausgabe << l.fehler;
    EXPECT_EQ(l.meldung().find("beschädigt"), std::string::npos) << l.meldung();
#endif
}

// Scripts that change one document at once take turns: every change answered ok is in the file. The
// locks are between processes, so each writer is one.
TEST(SpeicherSicherheit, ParallelWritersLoseNothing) {
    TempOrdner ordner;
    const std::string doc = ordner / "haus.qvcad";
    ASSERT_TRUE(starte({"neu", "--ziel", doc}).ok());
    constexpr int schreiber = 4, je = 6;
    std::vector<std::future<int>> laeufe;
    for (int s = 0; s < schreiber; ++s)
        laeufe.push_back(std::async(std::launch::async, [&, s] {
            int ok = 0;
            for (int i = 0; i < je; ++i) {
                const std::string y = std::to_string(1000 * (s * je + i));
                const Lauf l = starteProzess({"wand-anlegen", doc, "--von", "0," + y, "--bis", "3000," + y});
                if (l.ok())
                    ++ok;
                else
                    EXPECT_NE(l.meldung().find("nicht gesichert"), std::string::npos) << l.ausgabe;
            }
            return ok;
        }));
    int gesamt = 0;
    for (auto& l : laeufe)
        gesamt += l.get();
    EXPECT_GT(gesamt, 0);
    const Lauf lesen = starte({"lesen", doc});
    ASSERT_TRUE(lesen.ok()) << lesen.ausgabe;
    const auto* zaehlung = lesen.antwort->asObject()->get("zaehlung");
    ASSERT_NE(zaehlung, nullptr);
    EXPECT_EQ(zaehlung->asObject()->get("waende")->intValue(), gesamt);
    // No lock is left behind.
    for (const auto& e : std::filesystem::directory_iterator(ordner.pfad()))
        EXPECT_EQ(e.path().filename().string().find("lock"), std::string::npos) << e.path();
}

namespace {

// The document with "document.json" changed by `aendern`; every other entry copied as stored.
void dokumentJsonAendern(const std::string& doc, const std::function<std::string(std::string)>& aendern) {
    const archive::ZIPArchiveReader alt = archive::ZIPArchiveReader::fromFile(doc);
    archive::ZIPArchiveWriter writer;
    for (const auto& e : alt.entries()) {
        if (e.path == "document.json") {
            const auto bytes = alt.extract(e);
            writer.addFile(e.path, aendern(std::string(bytes.begin(), bytes.end())), true);
        } else {
            writer.addStoredFile(e.path, alt.storedData(e), e.compressionMethod, e.crc32,
                                 static_cast<uint64_t>(e.uncompressedSize));
        }
    }
    ASSERT_TRUE(writer.write(doc));
}

} // namespace

// An entry that does not decode is named where the document is read and survives the next save.
TEST(SpeicherSicherheit, UebersprungeneEintraegeWerdenGenanntUndBleiben) {
    TempOrdner ordner;
    const std::string doc = ordner / "haus.qvcad";
    ASSERT_TRUE(starte({"neu", "--ziel", doc}).ok());
    dokumentJsonAendern(doc, [](std::string json) {
        kelvo::json::JSONObject o = *kelvo::json::JSONValue::parse(json).asObject();
        o.set("ansichtszustaende", kelvo::json::JSONArray{kelvo::json::JSONValue::integer(7)});
        return kelvo::json::JSONValue(o).serialized(false);
    });
    const Lauf l = starte({"lesen", doc});
    EXPECT_EQ(l.status, 0) << l.ausgabe;
    EXPECT_TRUE(l.meldung().starts_with("Dokument gelesen — Hinweis: 1 Eintrag/Einträge nicht lesbar und "
                                        "übersprungen, bleiben in der Datei erhalten (ansichtszustaende[0]"))
        << l.meldung();
    const Lauf w = starte({"wand-anlegen", doc, "--von", "0,0", "--bis", "1000,0"});
    EXPECT_EQ(w.status, 0) << w.ausgabe;
    EXPECT_NE(w.meldung().find("ansichtszustaende[0]"), std::string::npos) << w.meldung();
    // Written back by the save, so the next reader meets it again.
    EXPECT_EQ(starte({"lesen", doc}).meldung(), l.meldung());
}

// The hint words each skipped entry's cause in the answers' German, at the entry's own place in its
// list (the reader meets it alone, as the first of a list of one).
TEST(SpeicherSicherheit, UebersprungeneEintraegeNennenIhrenGrundAufDeutsch) {
    TempOrdner ordner;
    const std::string doc = ordner / "haus.qvcad";
    ASSERT_TRUE(starte({"neu", "--ziel", doc}).ok());
    dokumentJsonAendern(doc, [](std::string json) {
        using kelvo::json::JSONValue;
        kelvo::json::JSONObject o = *JSONValue::parse(json).asObject();
        o.set("ansichtszustaende",
              kelvo::json::JSONArray{JSONValue(kelvo::json::JSONObject()), JSONValue("x")});
        o.set("koerper", *JSONValue::parse(R"([{"id":"kein-uuid"}])").asArray());
        return JSONValue(o).serialized(false);
    });
    const Lauf l = starte({"lesen", doc});
    EXPECT_EQ(l.status, 0) << l.ausgabe;
    for (const char* teil :
         {"2 Eintrag/Einträge nicht lesbar", "ansichtszustaende[1]: erwartet ein Objekt, gefunden ein Text",
          "koerper[0].id: keine gültige UUID: \"kein-uuid\""})
        EXPECT_NE(l.meldung().find(teil), std::string::npos) << teil << "\n" << l.meldung();
    EXPECT_EQ(l.meldung().find("[0]: ansichtszustaende"), std::string::npos) << l.meldung();
}

// Killed while its temporary file is being written, a save leaves a readable document, and the next
// save removes what the killed one left.
TEST(SpeicherSicherheit, EinAbgebrochenesSichernHinterlaesstNichts) {
    TempOrdner ordner;
    const std::string doc = ordner / "haus.qvcad";
    ASSERT_TRUE(starte({"neu", "--ziel", doc}).ok());
    {
        // Stored noise makes each save write long enough to be caught in the act.
        const archive::ZIPArchiveReader alt = archive::ZIPArchiveReader::fromFile(doc);
        archive::ZIPArchiveWriter writer;
        for (const auto& e : alt.entries())
            writer.addStoredFile(e.path, alt.storedData(e), e.compressionMethod, e.crc32,
                                 static_cast<uint64_t>(e.uncompressedSize));
        std::vector<uint8_t> rauschen(std::size_t{48} << 20);
        std::mt19937 zufall(29);
        for (auto& b : rauschen)
            b = static_cast<uint8_t>(zufall());
        writer.addFile("assets/rauschen.bin", rauschen, false);
        ASSERT_TRUE(writer.write(doc));
    }
    const auto temporaere = [&] {
        std::vector<std::string> namen;
        for (const auto& e : std::filesystem::directory_iterator(ordner.pfad()))
            if (e.path().filename().string().ends_with(".tmp")) namen.push_back(e.path().filename().string());
        return namen;
    };
    bool erwischt = false;
    for (int versuch = 0; versuch < 30 && !erwischt; ++versuch) {
        const std::string name = "G" + std::to_string(versuch);
        const pid_t pid = fork();
        if (pid == 0) {
            const int nichts = ::open("/dev/null", O_WRONLY);
            dup2(nichts, 1);
            dup2(nichts, 2);
            execl(KELVOCAD_CLI_PFAD, KELVOCAD_CLI_PFAD, "geschoss-anlegen", doc.c_str(), "--name",
                  name.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        const std::string eigene = ".haus.qvcad." + std::to_string(pid) + ".";
        for (int status = 0; waitpid(pid, &status, WNOHANG) == 0;) {
            const auto namen = temporaere();
            if (std::any_of(namen.begin(), namen.end(),
                            [&](const auto& n) { return n.starts_with(eigene); })) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                erwischt = true;
                break;
            }
        }
    }
    ASSERT_TRUE(erwischt) << "no save was caught writing";
    const Lauf l = starte({"lesen", doc});
    EXPECT_EQ(l.status, 0) << l.ausgabe;
    const Lauf danach = starte({"geschoss-anlegen", doc, "--name", "Danach"});
    EXPECT_EQ(danach.status, 0) << danach.ausgabe;
    EXPECT_EQ(temporaere(), std::vector<std::string>{});
}

// Numbers JSON does not allow make the document damaged, as a standard reader finds it: a command that
// would save it again refuses and leaves the file as it was, instead of writing the numbers anew.
TEST(SpeicherSicherheit, LenientNumbersInTheDocumentAreRefused) {
    TempOrdner ordner;
    const std::string doc = ordner / "d.qvcad";
    ASSERT_TRUE(starte({"neu", "--ziel", doc}).ok());
    ASSERT_TRUE(starte({"wand-anlegen", doc, "--von", "0,0", "--bis", "1000,0"}).ok());
    const archive::ZIPArchiveReader alt = archive::ZIPArchiveReader::fromFile(doc);
    const auto inhalt = alt.extract(std::string_view("document.json"));
    const std::string text(inhalt.begin(), inhalt.end());
    const std::string dicke = "\"dicke\": 200";
    ASSERT_NE(text.find(dicke), std::string::npos);
    for (const char* nachsicht : {"+1", ".5", "0100", "1."}) {
        std::string geaendert = text;
        geaendert.replace(geaendert.find(dicke), dicke.size(), std::string("\"dicke\": ") + nachsicht);
        archive::ZIPArchiveWriter writer;
        for (const auto& e : alt.entries()) {
            if (e.path == "document.json")
                writer.addFile(e.path, std::string_view(geaendert), true);
            else
                writer.addStoredFile(e.path, alt.storedData(e), e.compressionMethod, e.crc32,
                                     static_cast<uint64_t>(e.uncompressedSize));
        }
        ASSERT_TRUE(writer.write(doc));
        const std::string vorher = dateiInhalt(doc);
        const Lauf l = starte({"wand-anlegen", doc, "--von", "0,0", "--bis", "0,1000"});
        EXPECT_EQ(l.status, 1) << nachsicht;
        EXPECT_NE(l.meldung().find("„d.qvcad\" ist beschädigt: document.json lässt sich nicht lesen"),
                  std::string::npos)
            << nachsicht << ": " << l.meldung();
        EXPECT_EQ(dateiInhalt(doc), vorher) << nachsicht;
    }
}

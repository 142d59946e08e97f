// A big "document.json" parsed while it arrives, its big arrays in pieces on worker threads: the same
// object as the whole text's parse, and for anything damaged or foreign no object, so that the whole
// text's parse reports its error. Pieces are made tiny here so that small texts have many of them.
#include "KelvoArchiveKit/ZIPArchiveWriter.hpp"
#include "KelvoArchiveKit/ZIPChecksum.hpp"
#include "KelvoInteropKit/container/KelvoContainer.hpp"
#include "KelvoInteropKit/container/ParallelDocumentParse.hpp"
#include "KelvoInteropKit/formats/DocumentFormatError.hpp"
#include "KelvoInteropKit/tests/TestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <variant>

#include <sys/mman.h>

namespace kelvo_parallel_parse_tests {

using namespace kelvo::interop;
using namespace kelvo::interop::test;
using kelvo::json::JSONArray;
using kelvo::json::JSONObject;
using kelvo::json::JSONValue;

namespace {

ParallelParseOptions tinyPieces(unsigned workers = 3) {
    ParallelParseOptions o;
    o.minTextSize = 0;
    o.runSize = 150;
    o.minArraySize = 200;
    o.workers = workers;
    return o;
}

// Element lists of several kinds, as our writer lays them out: objects with nested objects and
// arrays, texts with escapes and non-ASCII, number literals of every form, and lists of bare values.
std::string documentText(int elements = 40) {
    std::string waende, zahlen, texte, listen;
    const char* literals[] = {"-0", "1.25E+3", "12345678901234567890", "7e-2"};
    for (int i = 0; i < elements; ++i) {
        const std::string n = std::to_string(i);
        const auto comma = [&](std::string& list) {
            if (!list.empty()) list += ',';
        };
        comma(waende);
        waende += R"({"id":"W-)" + n + R"(","achseStart":{"x":)" + n + R"(.5,"y":-)" + n +
                  R"(},"punkte":[1,[],{}],"sichtbar":)" + (i % 2 ? "true" : "false") + R"(,"notiz":)" +
                  (i % 3 ? R"("a\\b\/c\u00e9 )" + n + "\"" : std::string("null")) + "}";
        comma(zahlen);
        zahlen += literals[i % 4];
        comma(texte);
        texte += "\"" + std::string(static_cast<size_t>(i % 7) * 5, 'x') + R"(\"],\n    [")";
        comma(listen);
        listen += "[" + n + R"(,["tief"]])";
    }
    const std::string compact =
        R"({"titel":"Haus \"Süd\"\n\t\ud83d\ude00","geschosse":[{"id":"EG","hoehe":2800}],)"
        R"("waende":[)" +
        waende + R"(],"leer":[],"zahlen":[)" + zahlen + R"(],"einstellungen":{"raster":[1,2]},"texte":[)" +
        texte + R"(],"listen":[)" + listen + "]}";
    return JSONValue::parse(compact).serialized(true);
}

// The object, or none; fed in steps of `step` bytes.
std::optional<JSONObject> parseArriving(const std::string& text, size_t step, size_t* workers = nullptr,
                                        const ParallelParseOptions& options = tinyPieces()) {
    ParallelDocumentParse parse(text, options);
    for (size_t done = 0; done < text.size(); done += step)
        parse.arrived(done);
    auto result = parse.finish();
    if (workers) *workers = parse.workersStarted();
    // The checksum covers every byte, whatever became of the pieces.
    EXPECT_EQ(parse.checksum(),
              kelvo::archive::crc32(0, reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    return result;
}

std::string replaced(std::string text, std::string_view what, std::string_view with, size_t nth = 0) {
    size_t at = text.find(what);
    for (size_t i = 0; i < nth && at != std::string::npos; ++i)
        at = text.find(what, at + 1);
    EXPECT_NE(at, std::string::npos) << what;
    return at == std::string::npos ? text : text.replace(at, what.size(), with);
}

// Occurrences of `what` in `text`.
size_t countOf(const std::string& text, std::string_view what) {
    size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// The directory's CRC-32 of "document.json" changed: its data inflates well but does not match.
Bytes withWrongChecksum(Bytes data) {
    const std::string record = "PK\x01\x02", name = "document.json";
    for (auto at = std::search(data.begin(), data.end(), record.begin(), record.end()); at != data.end();
         at = std::search(at + 1, data.end(), record.begin(), record.end())) {
        if (std::equal(name.begin(), name.end(), at + 46)) {
            at[16] ^= 0x01;
            return data;
        }
    }
    ADD_FAILURE() << "no directory record";
    return data;
}

Bytes containerWith(const std::string& documentText, bool damageData = false) {
    kelvo::archive::ZIPArchiveWriter writer;
    writer.addFile("meta.json", std::string_view(R"({"version":1})"), true);
    writer.addFile("document.json", std::string_view(documentText), true);
    auto data = writer.finalize();
    if (damageData) {
        // A byte in the middle of the deflated "document.json" (the second entry's data).
        const std::string name = "document.json";
        const auto at = std::search(data.begin(), data.end(), name.begin(), name.end());
        data[static_cast<size_t>(at - data.begin()) + name.size() + 200] ^= 0x55;
    }
    return data;
}

// "document.json" written as a save writes it: from 2 MiB on, in pieces with their table.
Bytes containerInPieces(const std::string& documentText) {
    kelvo::archive::ZIPArchiveWriter writer;
    writer.addFile("meta.json", std::string_view(R"({"version":1})"), true);
    writer.addFileUncopied(
        "document.json",
        std::span(reinterpret_cast<const uint8_t*>(documentText.data()), documentText.size()), true);
    return writer.finalize();
}

// What reading the container gives: its document, or the error's text.
std::variant<JSONObject, std::string> readDocument(const Bytes& data, const ContainerReadLimits& limits) {
    try {
        return KelvoContainer::read(data, "f.qvcad", *DocumentFormatRegistry::format("qvcad"),
                                    DocumentFormatMigrator::shared(), std::nullopt, limits)
            .document;
    } catch (const DocumentFormatError& e) {
        return std::string(e.what());
    }
}

} // namespace

TEST(ParallelDocumentParse, GivesTheWholeParsesObjectHoweverTheTextArrives) {
    const std::string text = documentText();
    const JSONValue whole = JSONValue::parse(text);
    for (const size_t step : {size_t{1}, size_t{7}, size_t{4096}, text.size()}) {
        SCOPED_TRACE(step);
        size_t workers = 0;
        const auto parsed = parseArriving(text, step, &workers);
        ASSERT_TRUE(parsed);
        EXPECT_EQ(JSONValue(*parsed), whole);
        // Member order, texts and number literals: the same text written again.
        EXPECT_EQ(JSONValue(*parsed).serialized(true), text);
        EXPECT_EQ(workers, 3u);
    }
    // Without worker threads the pieces are parsed by the caller at the end.
    size_t started = 1;
    const auto alone = parseArriving(text, 100, &started, tinyPieces(0));
    ASSERT_TRUE(alone);
    EXPECT_EQ(JSONValue(*alone), whole);
    EXPECT_EQ(started, 0u);
}

TEST(ParallelDocumentParse, LeavesAnythingDoubtfulToTheWholeParse) {
    const std::string good = documentText();
    const std::string firstWall = "\"id\": \"W-0\"", middleWall = "\"id\": \"W-20\"",
                      lastWall = "\"id\": \"W-39\"";
    struct Case {
        const char* what;
        std::string text;
        bool wholeFails;
    };
    // The value of a member of an element stands three levels deep.
    const std::string deep =
        std::string(JSONValue::maxDepth - 3, '[') + std::string(JSONValue::maxDepth - 3, ']');
    const std::string tooDeep = "[" + deep + "]";
    const Case cases[] = {
        {"error in the first element", replaced(good, firstWall, "\"id\" \"W-0\""), true},
        {"error in a middle element", replaced(good, middleWall, "\"id\": W-20"), true},
        {"error in the last element", replaced(good, lastWall, "\"id\": \"W-39\",,"), true},
        {"comma after the last element", replaced(good, "\n  ],\n  \"leer\"", ",\n  ],\n  \"leer\""), true},
        {"cut short in a big array", good.substr(0, good.find(middleWall)), true},
        {"cut short after a big array", good.substr(0, good.find("\"einstellungen\"")), true},
        {"top member repeated, small value last", replaced(good, "\"leer\": []", "\"waende\": []"), false},
        {"top member repeated, both big", replaced(good, "\"texte\": [", "\"waende\": ["), false},
        {"raw line feed in a text fakes a cut", replaced(good, "\"W-20\"", "\"W-20,\n    {\"", 0), false},
        {"raw line feed in a text fakes a closing", replaced(good, "\"W-21\"", "\"W-21\n  ]\n\""), false},
        {"a text that looks like a placeholder",
         replaced(good, "\"leer\": []", "\"leer\": [\"\\u0001kelvo-teil-0\"]"), false},
        {"a raw control byte in the rest", replaced(good, "\"titel\": \"", "\"titel\": \"\x01"), false},
        {"an element nested to the limit", replaced(good, lastWall, "\"id\": " + deep), false},
        {"an element nested past the limit", replaced(good, lastWall, "\"id\": " + tooDeep), true},
        {"not an object", "[\n  " + good + "\n]", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<JSONValue> whole;
        try {
            whole = JSONValue::parse(c.text);
        } catch (const JSONValue::ParseError&) {
        }
        EXPECT_EQ(!whole, c.wholeFails);
        for (const size_t step : {size_t{5}, c.text.size()}) {
            const auto parsed = parseArriving(c.text, step);
            // None, or exactly the whole text's object.
            if (parsed) {
                ASSERT_TRUE(whole && whole->asObject());
                EXPECT_EQ(JSONValue(*parsed), *whole);
            }
            if (c.wholeFails) {
                EXPECT_FALSE(parsed);
            }
        }
    }
    // A member repeated inside an element is the element's own affair: still parsed in pieces.
    const auto repeatedInside = replaced(good, middleWall, middleWall + ",\n      \"id\": \"zweit\"");
    const auto parsed = parseArriving(repeatedInside, 64);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(JSONValue(*parsed), JSONValue::parse(repeatedInside));
}

TEST(ParallelDocumentParse, ContainerGivesTheSerialDocumentOrTheSerialError) {
    ContainerReadLimits serial;
    serial.parallelParse.minTextSize = SIZE_MAX;
    const std::string good = documentText(300);
    EXPECT_GT(countOf(good, "\n    {"), 250u);
    const std::string damagedTexts[] = {
        replaced(good, "\"id\": \"W-0\"", "\"id\": \"W-0\" x"),
        replaced(good, "\"id\": \"W-150\"", "\"id\": \"W-150\"}"),
        replaced(good, "\"id\": \"W-299\"", "\"id\": \"W-299\" ]"),
        good.substr(0, good.size() / 2),
        replaced(good, "\"leer\": []", "\"waende\": 1"),
    };
    // The opening thread parsing alone beside the inflate, and with worker threads.
    for (const std::optional<unsigned> workers : {std::optional<unsigned>(), std::optional<unsigned>(2)}) {
        SCOPED_TRACE(workers.value_or(0));
        ContainerReadLimits parallel;
        parallel.parallelParse = tinyPieces();
        parallel.parallelParse.workers = workers;

        const auto read = readDocument(containerWith(good), parallel);
        ASSERT_TRUE(std::holds_alternative<JSONObject>(read));
        EXPECT_EQ(JSONValue(std::get<JSONObject>(read)).serialized(true), good);
        for (const auto& text : damagedTexts)
            EXPECT_EQ(readDocument(containerWith(text), parallel), readDocument(containerWith(text), serial));
        // Damaged compressed data: the error of extracting the entry, not of its text.
        const auto broken = readDocument(containerWith(good, true), parallel);
        ASSERT_TRUE(std::holds_alternative<std::string>(broken));
        EXPECT_EQ(std::get<std::string>(broken),
                  std::get<std::string>(readDocument(containerWith(good, true), serial)));
        EXPECT_NE(std::get<std::string>(broken).find("Eintrag nicht entpackbar"), std::string::npos)
            << std::get<std::string>(broken);
        const auto wrongSum = readDocument(withWrongChecksum(containerWith(good)), parallel);
        ASSERT_TRUE(std::holds_alternative<std::string>(wrongSum));
        EXPECT_EQ(std::get<std::string>(wrongSum), std::get<std::string>(broken));
    }
}

// Pieces of several pages, whose text is given up once parsed (also when workers parse them out of
// order): the tree is the whole parse's, and the rest of the text stays.
TEST(ParallelDocumentParse, GivesUpTheParsedPiecesPages) {
    const std::string good = documentText(3000);
    const size_t length = good.size();
    void* memory = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(memory, MAP_FAILED);
    const std::string_view text(static_cast<const char*>(memory), length);
    for (const unsigned workers : {0u, 2u}) {
        SCOPED_TRACE(workers);
        std::memcpy(memory, good.data(), length);
        ParallelParseOptions options;
        options.minTextSize = 0;
        options.runSize = 16 << 10;
        options.workers = workers;
        options.releaseParsedText = true;
        ParallelDocumentParse parse(text, options);
        for (size_t done = 0; done < length; done += 4096)
            parse.arrived(done);
        const auto parsed = parse.finish();
        ASSERT_TRUE(parsed);
        EXPECT_EQ(JSONValue(*parsed).serialized(true), good);
        // Alone, the parsing thread gives up each piece it parsed; with workers, only those they ended
        // while it still followed the text.
        if (workers == 0) {
            EXPECT_TRUE(parse.textReleased());
            EXPECT_EQ(text.substr(good.find("\"W-1500\""), 8), std::string(8, '\0'));
        }
        EXPECT_EQ(text.substr(0, 20), good.substr(0, 20));
        EXPECT_EQ(text.substr(length - 20), good.substr(length - 20));
    }
    ::munmap(memory, length);
}

// A document whose big pieces were given up before its whole text turned out doubtful or damaged:
// read once more from the entry, with the serial parse's document or error.
TEST(ParallelDocumentParse, ContainerReadsTheTextAgainAfterGivingUpPieces) {
    ContainerReadLimits serial, parallel;
    serial.parallelParse.minTextSize = SIZE_MAX;
    parallel.parallelParse.minTextSize = 0;
    parallel.parallelParse.runSize = 16 << 10;
    const std::string good = documentText(3000);
    const std::string texts[] = {
        good,
        replaced(good, "\"id\": \"W-2999\"", "\"id\": \"W-2999\" x"),
        replaced(good, "\"leer\": []", "\"waende\": 1"),
    };
    for (const auto& text : texts)
        EXPECT_EQ(readDocument(containerWith(text), parallel), readDocument(containerWith(text), serial));
}

TEST(ParallelDocumentParse, ContainerInPiecesGivesTheSerialDocumentOrTheSerialError) {
    ContainerReadLimits serial, parallel;
    serial.parallelParse.minTextSize = SIZE_MAX;
    parallel.parallelParse.minTextSize = 0;
    const std::string good = documentText(12000);
    ASSERT_GT(good.size(), size_t{2} << 20);
    const Bytes data = containerInPieces(good);
    const auto entry = kelvo::archive::ZIPArchiveReader(data).entries()[1];
    ASSERT_GT(entry.pieces.compressedSizes.size(), 1u);

    const auto read = readDocument(data, parallel);
    ASSERT_TRUE(std::holds_alternative<JSONObject>(read));
    EXPECT_EQ(JSONValue(std::get<JSONObject>(read)).serialized(true), good);

    // A byte changed in the last piece and a wrong checksum: the error of extracting the entry.
    Bytes damaged = data;
    const size_t start = static_cast<size_t>(entry.localHeaderOffset) + 30 + entry.path.size();
    damaged[start + static_cast<size_t>(entry.compressedSize) - 100] ^= 0x55;
    for (const auto& bad : {damaged, withWrongChecksum(data)}) {
        const auto result = readDocument(bad, parallel);
        ASSERT_TRUE(std::holds_alternative<std::string>(result));
        EXPECT_EQ(result, readDocument(bad, serial));
    }

    // A table whose first two pieces do not end where it says: read as the one stream it also is.
    Bytes wrongTable = data;
    const std::string record = "PK\x01\x02", name = "document.json";
    auto at = std::search(wrongTable.begin(), wrongTable.end(), record.begin(), record.end());
    while (at != wrongTable.end() && !std::equal(name.begin(), name.end(), at + 46))
        at = std::search(at + 1, wrongTable.end(), record.begin(), record.end());
    ASSERT_NE(at, wrongTable.end());
    // The field's header and the piece length, then the sizes.
    const auto sizes = at + 46 + static_cast<std::ptrdiff_t>(name.size()) + 8;
    ASSERT_EQ(sizes[-8], 0x4B);
    ASSERT_EQ(sizes[-7], 0x56);
    const auto add = [](auto p, int32_t by) {
        uint32_t v = 0;
        for (int i = 3; i >= 0; --i)
            v = v << 8 | p[i];
        v += static_cast<uint32_t>(by);
        for (int i = 0; i < 4; ++i)
            p[i] = static_cast<uint8_t>(v >> (8 * i));
    };
    add(sizes, -1);
    add(sizes + 4, 1);
    const auto changed = kelvo::archive::ZIPArchiveReader(wrongTable).entries()[1].pieces;
    ASSERT_EQ(changed.compressedSizes.size(), entry.pieces.compressedSizes.size());
    ASSERT_NE(changed, entry.pieces);
    EXPECT_EQ(readDocument(wrongTable, parallel), read);
}

} // namespace kelvo_parallel_parse_tests

namespace kelvo_parallel_parse_tests {

// A number JSON does not allow makes the document damaged on every road of reading, as a standard
// reader finds it; our writer never wrote one.
TEST(ParallelDocumentParse, LenientNumbersMakeTheDocumentDamaged) {
    const std::string good = documentText(300);
    const std::string zahl = "\"x\": 250.5";
    ASSERT_NE(good.find(zahl), std::string::npos);
    ContainerReadLimits serial, parallel;
    serial.parallelParse.minTextSize = SIZE_MAX;
    parallel.parallelParse = tinyPieces();
    for (const char* nachsicht : {"+1", ".5", "0100", "1."}) {
        const std::string text = replaced(good, zahl, std::string("\"x\": ") + nachsicht);
        for (const auto& data : {containerWith(text), containerInPieces(text)}) {
            for (const auto* limits : {&serial, &parallel}) {
                const auto gelesen = readDocument(data, *limits);
                ASSERT_TRUE(std::holds_alternative<std::string>(gelesen)) << nachsicht;
                EXPECT_NE(std::get<std::string>(gelesen).find("ist beschädigt"), std::string::npos)
                    << nachsicht << ": " << std::get<std::string>(gelesen);
            }
        }
    }
    EXPECT_TRUE(std::holds_alternative<JSONObject>(readDocument(containerWith(good), parallel)));
}

// A value beyond the document's limits: too large, read serially, while inflating and in pieces;
// while the text arrives the scan stops the bytes right after the value that passed.
TEST(ParallelDocumentParse, ValuesBeyondTheLimitsAreTooLarge) {
    const std::string good = documentText(300);
    std::string zeros = "[0";
    for (int i = 0; i < 5000; ++i)
        zeros += ",0";
    const std::string hostile = replaced(good, "\"leer\": []", "\"leer\": " + zeros + "]");
    ContainerReadLimits serial, parallel;
    serial.parallelParse.minTextSize = SIZE_MAX;
    parallel.parallelParse = tinyPieces();
    for (auto* limits : {&serial, &parallel})
        limits->documentValues.maxElements = 1000;
    const std::string tooLarge =
        DocumentFormatError::tooLarge("f.qvcad", KelvoContainer::documentEntryName).what();
    for (const auto& data : {containerWith(hostile), containerInPieces(hostile)}) {
        EXPECT_EQ(readDocument(data, serial), (std::variant<JSONObject, std::string>(tooLarge)));
        EXPECT_EQ(readDocument(data, parallel), (std::variant<JSONObject, std::string>(tooLarge)));
    }
    EXPECT_TRUE(std::holds_alternative<JSONObject>(readDocument(containerWith(good), parallel)));

    // While the text arrives, the bytes are brought only a bounded lead beyond the scan, so those
    // after the value that passed are mostly never asked for.
    std::string big = "{\"a\":[0";
    big.reserve(size_t{24} << 20);
    while (big.size() < (size_t{24} << 20))
        big += ",0";
    big += "]}";
    ParallelDocumentParse parse(big, tinyPieces(0), parallel.documentValues);
    const size_t passed = 7 + 2 * 999;
    ASSERT_EQ(big[passed], ',');
    parse.expectParseArriving(true);
    std::thread caller([&] { parse.parseArriving(); });
    size_t brought = 0;
    std::optional<JSONValue::LimitError> stopped;
    try {
        for (; brought < big.size(); brought += 4096)
            parse.arrived(brought + 4096);
    } catch (const JSONValue::LimitError& e) {
        stopped = e;
    }
    parse.close();
    caller.join();
    ASSERT_TRUE(stopped);
    EXPECT_EQ(stopped->offset, passed);
    EXPECT_TRUE(parse.refused());
    EXPECT_LT(brought, size_t{10} << 20);
}

} // namespace kelvo_parallel_parse_tests

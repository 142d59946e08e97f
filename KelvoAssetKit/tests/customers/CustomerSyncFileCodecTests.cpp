// The customer sync file: its JSON form, the sorted and indented layout, and reading and writing whole.
#include "KelvoAssetKit/customers/CustomerSyncFileCodec.hpp"
#include "KelvoAssetKit/tests/TestFolder.hpp"
#include "KelvoPlatform/AtomicFile.hpp"

#include "testsupport/KelvoTestTools.hpp"
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <type_traits>

using namespace kelvo;
using namespace kelvo::assets;
using json::JSONValue;
using kelvo::assets::testing::TestFolder;
using kelvo::assets::testing::writeFile;
namespace fs = std::filesystem;

// A sync state is made with all its members.
static_assert(!std::is_default_constructible_v<CustomerSyncState>);

namespace {

std::string readText(const fs::path& path) {
    // Binary mode keeps the bytes as stored, which the before and after comparisons need. A file
    // that cannot be opened gives an empty string and no error.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Fills both shapes of each optional part: one customer with agency id and office, one without.
// The ids are generated anew on each call, so two calls never give equal files; a test that
// compares must keep the instance it wrote.
CustomerSyncFile sampleFile() {
    CustomerSyncFile file;
    const auto first = UUID::generate();
    CustomerRecord record{first, "Müller GmbH",       "K-1",
                          "",    std::string("AG-7"), CustomerOfficeFields::standard()};
    record.office.city = "Köln";
    record.office.defaultDiscount = 2.5;
    file.customers.push_back(record.dateiEintrag());
    // The two trailing optionals are left out and stay empty. The line break in the note has to
    // survive JSON escaping.
    file.customers.push_back({UUID::generate(), "Schmidt", "K-2", "Notiz\n2. Zeile"});
    file.assignments.push_back({UUID::generate(), first});
    // The arguments are revision, field times, history, last author and deletion block. The times
    // include a fraction with six decimals and a negative value, which lies before 2001, and one
    // key names no known field.
    const CustomerSyncState state(
        3, {{"name", {712345678.123456}}, {"office.city", {-5.25}}, {"zukünftig", {0}}},
        {{"name", "Mueller", "Müller GmbH", {712345678.123456}, "Mac-Eva"},
         {"office.city", "", "Köln", {-5.25}, "Linux-Jo"}},
        "Mac-Eva", true);
    file.syncStates.insert_or_assign(first.uuidString(), state);
    // State keys are plain strings, not necessarily UUIDs. The fixed key also lets the damage
    // tests find this entry although the customer ids are random.
    file.syncStates.insert_or_assign("b", CustomerSyncState(0, {}, {}, {}, false));
    return file;
}

CustomerSyncFileError::Kind readFailure(const fs::path& path) {
    try {
        CustomerSyncFileCodec::read(path);
    } catch (const CustomerSyncFileError& e) {
        return e.kind;
    }
    ADD_FAILURE() << "read without error";
    // Callers expect invalidDocument or unreadable, so this filler can never make a comparison
    // pass by accident.
    return CustomerSyncFileError::Kind::write;
}

bool haveJq() {
    // The shell returns 0 when it finds the command; its output is discarded so that the test log
    // stays readable.
    return std::system("command -v jq >/dev/null 2>&1") == 0;
}

} // namespace

TEST(CustomerSyncFileCodec, RoundTripsThroughNewFolders) {
    TestFolder folder;
    const auto path = folder / "a/b/kunden.json";
    // A missing file reads as an empty one, and reading must not create the folders on the way;
    // only the write below does that.
    EXPECT_EQ(CustomerSyncFileCodec::read(path), CustomerSyncFile{});
    EXPECT_FALSE(fs::exists(folder / "a"));

    const auto file = sampleFile();
    CustomerSyncFileCodec::write(file, path);
    const auto back = CustomerSyncFileCodec::read(path);
    EXPECT_EQ(back, file);
    // Compared separately because EXPECT_EQ on doubles is exact: the time has to come back to the
    // last bit, not just nearly.
    EXPECT_EQ(back.syncStates.at(file.customers[0].id.uuidString()).history[0].at.secondsSince2001,
              712345678.123456);

    // Writing again replaces the file as a whole.
    CustomerSyncFile smaller;
    // This file has no assignments and no sync states, so anything left over from the first write
    // would make the comparison fail.
    smaller.customers.push_back(file.customers[1]);
    CustomerSyncFileCodec::write(smaller, path);
    EXPECT_EQ(CustomerSyncFileCodec::read(path), smaller);
}

TEST(CustomerSyncFileCodec, LayoutIsSortedIndentedAndUpperCase) {
    auto file = sampleFile();
    const std::string text = CustomerSyncFileCodec::encode(file);
    const auto top = JSONValue::parse(text);
    // The parsed text is compared with a literal list, so the order of the members is checked here
    // and not just their presence.
    EXPECT_EQ(top.asObject()->keys(), (std::vector<std::string>{"assignments", "customers", "sync_states"}));
    const auto& office = *top.asObject()->get("customers")->asArray()->at(0).asObject()->get("office");
    EXPECT_EQ(
        office.asObject()->keys(),
        (std::vector<std::string>{"address", "city", "contactPerson", "country", "defaultDiscount", "email",
                                  "leitwegID", "paymentTerms", "phone", "postalCode", "vatID"}));
    // One level of indentation is two spaces. The whole text is printed on failure because the
    // position alone would say little.
    EXPECT_NE(text.find("\n  \"assignments\""), std::string::npos) << text;
    EXPECT_NE(text.find(file.customers[0].id.uuidString()), std::string::npos);
    EXPECT_EQ(text.find(file.customers[0].id.lowercaseString()), std::string::npos);

    // An entry without agency id and office writes neither member.
    const auto& second = *top.asObject()->get("customers")->asArray()->at(1).asObject();
    EXPECT_FALSE(second.contains("agencyClientID"));
    EXPECT_FALSE(second.contains("office"));

    // Stands after the checks that need no tool, so those run whether or not jq is installed.
    if (!haveJq()) KELVO_WERKZEUG_FEHLT("jq not installed");
    TestFolder folder;
    CustomerSyncFileCodec::write(file, folder / "kunden.json");
    // The paths are put in single quotes here, while args goes to the shell as it is, so a filter
    // with special characters must bring its own quotes. Each call overwrites the same output
    // file.
    const auto jq = [&](const std::string& args) {
        const auto out = folder / "jq.out";
        const std::string command =
            "jq " + args + " '" + (folder / "kunden.json").string() + "' > '" + out.string() + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
        return readText(out);
    };
    // With -S jq sorts the members of each object, without it jq keeps the order of the file.
    // Equal outputs therefore prove that the file is sorted at every depth. The indentation is not
    // tested here, as jq lays out both outputs itself.
    EXPECT_EQ(jq("-S ."), jq("."));
    // Compares the ids inside the file, so the link from assignment to customer holds for an
    // independent reader too. With -c the result is one line, ended by the line break jq adds.
    EXPECT_EQ(jq("-c '[.customers[0].office.country, .assignments[0].customerID == .customers[0].id]'"),
              "[\"Deutschland\",true]\n");
}

TEST(CustomerSyncFileCodec, TimesCountFrom2001UTC) {
    CustomerSyncFile file;
    // 978307200 is the Unix time of 2001-01-01 00:00 UTC and so has to be stored as 0. 86400.5 is
    // one day and half a second later.
    const CustomerSyncState state(0, {{"name", {86400.5}}},
                                  {{"name", "", "A", CustomerSyncTime::fromUnixSeconds(978307200), "x"}}, {},
                                  false);
    file.syncStates.insert_or_assign("k", state);
    const auto json = JSONValue::parse(CustomerSyncFileCodec::encode(file));
    const auto& written = *json.asObject()->get("sync_states")->asObject()->get("k")->asObject();
    // Compares the literal as written, not its value: a whole number must appear as 0 and not as
    // 0.0.
    EXPECT_EQ(written.get("history")->asArray()->at(0).asObject()->get("at")->asNumber()->literal, "0");
    EXPECT_EQ(written.get("fieldTimestamps")->asObject()->get("name")->asNumber()->literal, "86400.5");
    // 978307200 + 86400.5 = 978393600.5.
    EXPECT_EQ(CustomerSyncTime{86400.5}.unixSeconds(), 978393600.5);

    // The same instant as the system's own calendar sees it.
    if (std::system("command -v date >/dev/null 2>&1") != 0) KELVO_WERKZEUG_FEHLT("date not available");
    TestFolder folder;
    // Both -u and the Z in the time keep the local time zone out of the result.
    const std::string command = "date -u -d 2001-01-01T00:00:00Z +%s > '" + (folder / "epoch").string() + "'";
    // An ASSERT, because without the output file the next comparison would only report a
    // misleading empty text.
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(readText(folder / "epoch"), "978307200\n");
    const auto now = CustomerSyncTime::now();
    // 7e8 seconds are about 22.2 years. This bound alone would also accept a value counted from
    // 1970, but then unixSeconds() would be 978307200 too high and the next check would fail.
    EXPECT_GT(now.secondsSince2001, 7e8); // after 2023
    EXPECT_LT(std::abs(now.unixSeconds() - static_cast<double>(std::time(nullptr))), 5.0);
}

TEST(CustomerSyncFileCodec, MembersAndDefaultsWhenReading) {
    TestFolder folder;
    const auto path = folder / "kunden.json";
    const std::string id = "6F9619FF-8B86-D011-B42D-00C04FC964FF";

    writeFile(path, "{}");
    EXPECT_EQ(CustomerSyncFileCodec::read(path), CustomerSyncFile{});
    writeFile(path, R"({"customers": null, "assignments": null, "sync_states": null, "x": 1})");
    // At the top level null counts as an empty list, unlike in the office block, where null is an
    // error. The unknown x is accepted and does not count in the comparison.
    EXPECT_EQ(CustomerSyncFileCodec::read(path), CustomerSyncFile{});

    // Lower-case UUIDs are read; missing agency id and office are absent; the record gets the standard block.
    writeFile(
        path,
        R"({"customers":[{"id":"6f9619ff-8b86-d011-b42d-00c04fc964ff","name":"A","identifier":"","note":""}]})");
    const auto file = CustomerSyncFileCodec::read(path);
    ASSERT_EQ(file.customers.size(), 1u);
    const auto& entry = file.customers[0];
    EXPECT_EQ(entry.id.uuidString(), id);
    EXPECT_FALSE(entry.agencyClientID);
    EXPECT_FALSE(entry.office);
    // Filling the missing office is a one-way step: the record gets the standard block, its entry
    // then carries that block, and a further round trip changes nothing more.
    const auto record = CustomerRecord::fromEntry(entry);
    EXPECT_EQ(record.office, CustomerOfficeFields::standard());
    EXPECT_EQ(record.dateiEintrag().office, CustomerOfficeFields::standard());
    EXPECT_EQ(CustomerRecord::fromEntry(record.dateiEintrag()), record);
    EXPECT_NE(record.dateiEintrag(), entry); // the entry now carries an office block
}

TEST(CustomerSyncFileCodec, DamagedDocumentsFailWhole) {
    TestFolder folder;
    const auto path = folder / "kunden.json";
    // Starts from a document the codec itself wrote, so each failure below comes from the single
    // edit made to it.
    const auto valid = JSONValue::parse(CustomerSyncFileCodec::encode(sampleFile()));
    // Applies one edit to a copy, writes it to the shared path and returns the kind of the failed
    // read. The edit gets the top object and reaches deeper members by pointer, so it has to
    // change them in place.
    const auto withEdit = [&](auto edit) {
        auto copy = valid;
        edit(*copy.asObject());
        writeFile(path, copy.serialized(true));
        return readFailure(path);
    };
    using K = CustomerSyncFileError::Kind;
    const auto firstCustomer = [](json::JSONObject& top) {
        return top.get("customers")->asArray()->at(0).asObject();
    };
    EXPECT_EQ(withEdit([&](auto& top) { firstCustomer(top)->remove("name"); }), K::invalidDocument);
    EXPECT_EQ(withEdit([&](auto& top) { firstCustomer(top)->get("office")->asObject()->remove("vatID"); }),
              K::invalidDocument);
    EXPECT_EQ(withEdit([&](auto& top) { firstCustomer(top)->set("id", "keine-uuid"); }), K::invalidDocument);
    // An object where a list belongs is an error, although null or a missing member in the same
    // place would read as empty.
    EXPECT_EQ(withEdit([&](auto& top) { top.set("customers", json::JSONObject{}); }), K::invalidDocument);
    EXPECT_EQ(withEdit([&](auto& top) {
                  auto* state = top.get("sync_states")->asObject()->get("b")->asObject();
                  // The revision has to be a whole number; 1.5 is refused instead of being cut to
                  // 1.
                  state->set("revision", JSONValue::parse("1.5"));
              }),
              K::invalidDocument);
    EXPECT_EQ(withEdit([&](auto& top) {
                  // Inside a state there are no defaults: a missing deletion block must not
                  // silently read as false.
                  top.get("sync_states")->asObject()->get("b")->asObject()->remove("deletionBlocked");
              }),
              K::invalidDocument);
    EXPECT_EQ(withEdit([&](auto& top) {
                  top.get("assignments")->asArray()->at(0).asObject()->remove("documentID");
              }),
              K::invalidDocument);

    for (const char* text : {"", "nicht json", "[]", "{\"customers\": [", "\xEF\xBB\xBF{}x"}) {
        // The empty file matters most: unlike a missing file it is damage, not an empty customer
        // list. "[]" is valid JSON of the wrong shape, and the last text has a byte order mark in
        // front and a stray x after the closed object.
        writeFile(path, text);
        EXPECT_EQ(readFailure(path), K::invalidDocument) << text;
    }
}

TEST(CustomerSyncFileCodec, OnlyAMissingFileReadsEmpty) {
    TestFolder folder;
    // A folder where the file should be is an error, not an empty customer list that a later write would
    // store over the real one.
    fs::create_directories(folder / "kunden.json");
    EXPECT_EQ(readFailure(folder / "kunden.json"), CustomerSyncFileError::Kind::unreadable);
    // A path through a file: not "does not exist" but unreachable.
    writeFile(folder / "datei", "x");
    EXPECT_EQ(readFailure(folder / "datei/kunden.json"), CustomerSyncFileError::Kind::unreadable);
    // A dangling link names nothing.
    fs::create_symlink(folder / "fehlt.json", folder / "link.json");
    // The read follows the link and finds no target, so this counts as a missing file.
    EXPECT_EQ(CustomerSyncFileCodec::read(folder / "link.json"), CustomerSyncFile{});
}

TEST(CustomerSyncFileCodec, FailedWritesLeaveTheOldFile) {
    TestFolder folder;
    const auto path = folder / "kunden.json";
    CustomerSyncFileCodec::write(sampleFile(), path);
    // Keeps the raw bytes, so even a rewrite with equal content but another layout would be
    // noticed.
    const auto before = readText(path);

    auto unwritable = sampleFile();
    // The first entry has an office because it was made from a record; the second has none and
    // could not be used here.
    unwritable.customers[0].office->defaultDiscount = std::nan("");
    try {
        CustomerSyncFileCodec::write(unwritable, path);
        ADD_FAILURE() << "wrote a NaN discount";
    } catch (const CustomerSyncFileError& e) {
        EXPECT_EQ(e.kind, CustomerSyncFileError::Kind::encode);
    }
    // The encoding has to be finished before the target is touched, otherwise a value that cannot
    // be written would cost the old file.
    EXPECT_EQ(readText(path), before);

    // Makes the step fail that puts the finished file in place of the old one. The setting lives
    // outside this test's objects, so it has to be cleared again before other writes rely on
    // AtomicFile.
    platform::AtomicFile::setFailureForTesting(platform::AtomicFileError::Kind::rename);
    try {
        CustomerSyncFileCodec::write(CustomerSyncFile{}, path);
        ADD_FAILURE() << "write reported success";
    } catch (const CustomerSyncFileError& e) {
        EXPECT_EQ(e.kind, CustomerSyncFileError::Kind::write);
    }
    platform::AtomicFile::setFailureForTesting(std::nullopt);
    EXPECT_EQ(readText(path), before);
    // One entry means that the failed write left no temporary file behind. The count has to be
    // taken before the next step adds a file to the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path), fs::directory_iterator{}), 1);

    writeFile(folder / "datei", "x");
    try {
        // The parent folder cannot be created below a regular file, which is reported as its own
        // kind and not as a failed write.
        CustomerSyncFileCodec::write(CustomerSyncFile{}, folder / "datei/unter/kunden.json");
        ADD_FAILURE() << "folder below a file";
    } catch (const CustomerSyncFileError& e) {
        EXPECT_EQ(e.kind, CustomerSyncFileError::Kind::createFolder);
    }
}

// Another version's members survive a read and write-back by this one, at every level of the file.
TEST(CustomerSyncFileCodec, UnknownMembersSurviveWriteBack) {
    TestFolder folder;
    const auto path = folder / "kunden.json";
    const std::string id = "6F9619FF-8B86-D011-B42D-00C04FC964FF";
    // Puts one unknown member on each of the four levels: file, customer, assignment and sync
    // state. One of them is nested, so whole values have to be kept and not just scalars.
    writeFile(path,
              R"({"customers":[{"id":")" + id +
                  R"(","name":"A","identifier":"","note":"","x_kunde":{"tief":[1]}}],)"
                  R"("assignments":[{"documentID":")" +
                  id + R"(","customerID":")" + id +
                  R"(","x_zuordnung":true}],"sync_states":{"k":{"revision":1,"fieldTimestamps":{},)"
                  R"("history":[],"updatedBy":"","deletionBlocked":false,"x_stand":"s"}},"x_datei":7})");
    auto file = CustomerSyncFileCodec::read(path);
    // Changes a known member of the same entry, so the unknown ones must survive a real edit and
    // not just an untouched copy.
    file.customers[0].name = "B";
    CustomerSyncFileCodec::write(file, path);
    // Reads the result with the plain JSON parser, because equality of the codec's own types would
    // not show a lost unknown member.
    const auto back = JSONValue::parse(readText(path));
    const auto& o = *back.asObject();
    EXPECT_EQ(o.get("x_datei")->serialized(), "7");
    const auto& kunde = *(*o.get("customers")->asArray())[0].asObject();
    EXPECT_EQ(*kunde.get("name")->asString(), "B");
    EXPECT_EQ(kunde.get("x_kunde")->serialized(), R"({"tief":[1]})");
    EXPECT_EQ((*o.get("assignments")->asArray())[0].asObject()->get("x_zuordnung")->serialized(), "true");
    EXPECT_EQ(o.get("sync_states")->asObject()->get("k")->asObject()->get("x_stand")->serialized(), R"("s")");
}

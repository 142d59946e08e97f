// Customer fields as text, own changes, their application and the merge of two sides.
#include "KelvoAssetKit/customers/CustomerSyncMerger.hpp"

#include "testsupport/KelvoTestTools.hpp"
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>

namespace customer_sync_merger_tests {

using namespace kelvo;
using namespace kelvo::assets;

namespace {

CustomerRecord record() {
    // The id is new on each call while the other values are the same. Two calls therefore agree
    // field by field but are not equal as records.
    return {UUID::generate(), "Müller", "K-1", "", std::nullopt, CustomerOfficeFields::standard()};
}

CustomerSyncTime at(double seconds) {
    return {seconds};
}

// Returns the kind of the refusal and, through carried, the text the error holds. It also checks
// that a refused value leaves the record as it was. The expected key is fixed, so the helper works
// for the discount field only.
CustomerSyncError::Kind setzeFailure(CustomerField field, const std::string& text,
                                     std::string* carried = nullptr) {
    auto r = record();
    const auto before = r;
    try {
        setze(field, text, r);
    } catch (const CustomerSyncError& e) {
        EXPECT_EQ(r, before);
        if (carried) *carried = e.text;
        EXPECT_EQ(e.syncKey, "office.defaultDiscount");
        return e.kind;
    }
    ADD_FAILURE() << "accepted \"" << text << "\"";
    // Callers expect unlesbarerFeldwert, so this filler fails their comparison as well.
    return CustomerSyncError::Kind::ungueltigeZeit;
}

std::vector<std::string> fieldsOf(const std::vector<CustomerFieldChange>& changes) {
    std::vector<std::string> out;
    for (const auto& c : changes)
        out.push_back(c.field);
    return out;
}

} // namespace

TEST(CustomerField, TableOfFields) {
    const auto fields = allCases<CustomerField>();
    // Eleven office members and four of the record itself make fifteen. A new field has to raise
    // this number, and the loop below then covers it too.
    ASSERT_EQ(fields.size(), 15u);
    EXPECT_EQ(syncSchluessel(CustomerField::agencyClientID), "agencyClientID");
    EXPECT_FALSE(istOfficeFeld(CustomerField::agencyClientID));
    EXPECT_EQ(syncSchluessel(CustomerField::contactPerson), "office.contactPerson");
    EXPECT_EQ(syncSchluessel(CustomerField::leitwegID), "office.leitwegID");
    EXPECT_TRUE(istOfficeFeld(CustomerField::leitwegID));
    // Two names exist for an office field: the raw one without prefix and the sync key with
    // "office." in front. The lookup takes the raw name only and minds upper and lower case.
    EXPECT_EQ(enumFromRaw<CustomerField>("vatID"), CustomerField::vatID);
    EXPECT_FALSE(enumFromRaw<CustomerField>("office.vatID"));
    EXPECT_FALSE(enumFromRaw<CustomerField>("VatID"));
    // Every field writes and reads back through its text, the office members through their own names.
    for (const auto field : fields) {
        auto r = record();
        // The discount needs a number that prints exactly as it was given. A text such as 7.250
        // would come back shorter and fail.
        const std::string text = field == CustomerField::defaultDiscount ? "7.25" : "Wert";
        setze(field, text, r);
        EXPECT_EQ(wert(field, r), text) << rawValue(field);
        for (const auto other : fields)
            if (other != field) {
                // Compares against a fresh record, so a setter that also touches a neighbouring
                // field is caught. The new id does no harm, since it is not among the fields.
                EXPECT_EQ(wert(other, r), wert(other, record())) << rawValue(other);
            }
    }
}

TEST(CustomerField, DiscountText) {
    // Whole numbers that fit int64 print as plain integers, so 1e16 appears with all its digits
    // and -0.0 as 0. The limits differ by sign: -2^63 still fits, +2^63 does not and takes the
    // exponent form. Other values get the shortest text that reads back the same, so 0.1 + 0.2
    // needs 17 digits, and below 0.0001 the exponent form begins.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {15, "15"},
        {0, "0"},
        {-0.0, "0"},
        {-3, "-3"},
        {15.5, "15.5"},
        {0.0001, "0.0001"},
        {0.00001, "1e-05"},
        {1.5e-7, "1.5e-07"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e16, "10000000000000000"},
        {1234567890123456.5, "1234567890123456.5"},
        {-9223372036854775808.0, "-9223372036854775808"},
        {9223372036854775808.0, "9.223372036854776e+18"},
        {1e300, "1e+300"},
        {5e-324, "5e-324"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(discountText(c.value), c.text);
        // The texts nan and inf can be printed but not read back, so only finite values are tested
        // both ways. For -0.0 the text 0 gives 0, which compares equal.
        if (std::isfinite(c.value)) {
            EXPECT_EQ(parseDiscount(discountText(c.value)), c.value) << c.text;
        }
    }
}

TEST(CustomerField, DiscountTextMatchesPythonRepr) {
    if (std::system("/usr/bin/python3 -c 'pass' 2>/dev/null") != 0)
        KELVO_WERKZEUG_FEHLT("python3 not available");
    // Random bit patterns cover every magnitude; whole numbers in int64 print as integers, the rest as repr.
    std::mt19937_64 random(20240515);
    std::vector<double> values;
    while (values.size() < 300) {
        const uint64_t bits = random();
        double value;
        // Copying the bytes reinterprets the bits without breaking the aliasing rules, as a
        // pointer cast would.
        std::memcpy(&value, &bits, sizeof value);
        // Bit patterns with all exponent bits set are infinity or NaN. They are dropped and drawn
        // again, hence the while loop instead of a fixed count.
        if (std::isfinite(value)) values.push_back(value);
    }
    // Random bits rarely hit everyday magnitudes, so these add short fractions, both sides of the
    // 0.0001 switch and a whole number beyond int64.
    for (double v : {0.001, 0.5, 100.25, 1e15 + 0.5, 1e-4, 9.999999999999999e-05, 1e22, 123456789012.0})
        values.push_back(v);
    // The values travel as the hex of their bytes, so no decimal conversion can hide a difference.
    // '<d' reads them as little-endian, which matches the bytes copied below on a little-endian
    // machine.
    std::string script = "import struct,sys\nfor h in sys.argv[1:]:\n"
                         " x = struct.unpack('<d', bytes.fromhex(h))[0]\n"
                         " print(str(int(x)) if x.is_integer() and -2**63 <= x < 2**63 else repr(x))\n";
    // The script stands in double quotes for the shell, so it must not contain a double quote, a
    // dollar sign or a backtick.
    std::string command = "/usr/bin/python3 -c \"" + script + "\"";
    std::string expected;
    for (double v : values) {
        unsigned char bytes[8];
        std::memcpy(bytes, &v, 8);
        char hex[17];
        // Each call writes two digits and a terminator, which the next call overwrites; the last
        // one lands in hex[16].
        for (int i = 0; i < 8; ++i)
            std::snprintf(hex + 2 * i, 3, "%02x", bytes[i]);
        // All values go to one Python process: 308 arguments of 17 characters with the space,
        // about 5 kB, instead of 308 starts.
        command += " ";
        command += hex;
        expected += discountText(v) + "\n";
        ASSERT_EQ(parseDiscount(discountText(v)), v);
    }
    std::string actual;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[4096];
    size_t n;
    // Reads until the end of the output before closing; fread returns 0 there, and a chunk may end
    // in the middle of a line.
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        actual.append(buffer, n);
    // pclose returns the exit status, so a script that broke off is reported as such and not as a
    // difference in the texts.
    ASSERT_EQ(pclose(pipe), 0);
    EXPECT_EQ(actual, expected);
}

TEST(CustomerField, SetzeRules) {
    auto r = record();
    r.office.paymentTerms = "30 Tage";
    r.agencyClientID = "AG";
    // Empty text means something different for each of these: the country falls back to its
    // standard, the payment terms really become empty, and the agency id becomes absent. A single
    // blank is not trimmed and counts as a value.
    setze(CustomerField::country, "", r);
    EXPECT_EQ(r.office.country, "Deutschland");
    setze(CustomerField::paymentTerms, "", r);
    EXPECT_EQ(r.office.paymentTerms, "");
    setze(CustomerField::agencyClientID, "", r);
    EXPECT_FALSE(r.agencyClientID);
    setze(CustomerField::agencyClientID, " ", r);
    EXPECT_EQ(r.agencyClientID, " ");

    const struct {
        const char* text;
        double value;
    } readable[] = {{"12,5", 12.5},   {"12.5", 12.5}, {"+3", 3},  {"-1e3", -1000},
                    {"1,5e1", 15},    {".5", 0.5},    {"5.", 5},  {"0x1p3", 8},
                    {"-0X1.8p1", -3}, {"1e-400", 0},  {"007", 7}, {"-0", -0.0}};
    // Comma and point both serve as decimal sign. Hexadecimal forms count too: 0x1p3 is 1 * 2^3 =
    // 8, and -0X1.8p1 is -1.5 * 2 = -3. A value too small for a double reads as 0, and leading
    // zeros do not mean octal.
    for (const auto& c : readable) {
        auto target = record();
        setze(CustomerField::defaultDiscount, c.text, target);
        EXPECT_EQ(target.office.defaultDiscount, c.value) << c.text;
    }
    // Refused with the text exactly as given; non-finite values could not be stored in the file.
    for (const char* text : {"12.5%", " 12", "12 ",       "\t12", "12\n",   "",        "+",  "--1",
                             "+-1",   "-+1", "0x",        "0x-1", "1.2.3",  "1,000.5", "1e", "e5",
                             "zwölf", "inf", "-Infinity", "nan",  "NAN(1)", "1e400"}) {
        std::string carried;
        // Blanks are refused on both sides, as are a second sign and a second separator: 1,000.5
        // is not a thousand. Too large is an error although too small is not, since 1e400 would
        // become infinity.
        EXPECT_EQ(setzeFailure(CustomerField::defaultDiscount, text, &carried),
                  CustomerSyncError::Kind::unlesbarerFeldwert);
        EXPECT_EQ(carried, text);
    }
}

TEST(CustomerSyncMerger, Aenderungen) {
    const auto von = record();
    EXPECT_TRUE(CustomerSyncMerger::aenderungen(von, von, at(1), "a").empty());
    auto otherID = von;
    otherID.id = UUID::generate();
    // The id identifies the record and is not a field, so a different one is no change.
    EXPECT_TRUE(CustomerSyncMerger::aenderungen(von, otherID, at(1), "a").empty());
    auto composed = von;
    composed.name = "Mu\xCC\x88ller";
    EXPECT_TRUE(CustomerSyncMerger::aenderungen(von, composed, at(1), "a").empty());

    auto emptyAgency = von;
    emptyAgency.agencyClientID = "";
    // As records these two are unequal, but both agency ids have the same text, an empty one, and
    // changes are found by text.
    EXPECT_TRUE(CustomerSyncMerger::aenderungen(von, emptyAgency, at(1), "a").empty());
    auto agency = von;
    agency.agencyClientID = "AG-1";
    const auto agencyChanges = CustomerSyncMerger::aenderungen(von, agency, at(5), "Eva");
    ASSERT_EQ(agencyChanges.size(), 1u);
    // A change holds the sync key, the old and new text, the time and the author, the last two as
    // passed in.
    EXPECT_EQ(agencyChanges[0], (CustomerFieldChange{"agencyClientID", "", "AG-1", at(5), "Eva"}));

    auto a = von, b = von;
    a.office.defaultDiscount = 15;
    b.office.defaultDiscount = 15.5;
    const auto discount = CustomerSyncMerger::aenderungen(a, b, at(1), "a");
    ASSERT_EQ(discount.size(), 1u);
    EXPECT_EQ(discount[0].field, "office.defaultDiscount");
    EXPECT_EQ(discount[0].oldValue, "15");
    EXPECT_EQ(discount[0].newValue, "15.5");
    a.office.defaultDiscount = 0;
    b.office.defaultDiscount = -0.0;
    // Both zeros print as 0, so no change appears that would have equal texts on both sides.
    EXPECT_TRUE(CustomerSyncMerger::aenderungen(a, b, at(1), "a").empty());

    // Table order, whatever order the edits were made in.
    auto many = von;
    many.office.leitwegID = "L";
    many.note = "N";
    many.office.city = "C";
    EXPECT_EQ(fieldsOf(CustomerSyncMerger::aenderungen(von, many, at(1), "a")),
              (std::vector<std::string>{"note", "office.city", "office.leitwegID"}));
}

TEST(CustomerSyncMerger, AnwendenTimeCheckAndRevision) {
    const auto r = record();
    CustomerSyncState stand(4, {}, {{"note", "", "a", at(1), "x"}, {"note", "a", "b", at(2), "x"}}, "alt",
                            true);

    // Without changes the revision stays at 4 and the record as it is. The author is still
    // replaced, and the history is still cut to the limit, which drops the oldest entry.
    const auto empty = CustomerSyncMerger::anwenden({}, r, stand, at(100), "Eva", 1);
    EXPECT_EQ(empty.record, r);
    EXPECT_EQ(empty.state.revision, 4);
    EXPECT_EQ(empty.state.history, (std::vector<CustomerFieldChange>{stand.history[1]}));
    EXPECT_EQ(empty.state.updatedBy, "Eva");
    EXPECT_TRUE(empty.state.deletionBlocked);

    const CustomerFieldChange rename{"name", "Müller", "Meier", at(100), "Eva"};
    stand.fieldTimestamps["name"] = at(100);
    // The recorded time equals that of the change. Here a tie goes to the incoming change; the
    // merge of two sides decides it the other way.
    const auto tie = CustomerSyncMerger::anwenden({rename}, r, stand, at(100), "Eva", 10);
    EXPECT_EQ(tie.record.name, "Meier");
    EXPECT_EQ(tie.state.fieldTimestamps.at("name"), at(100));
    EXPECT_EQ(tie.state.history.back(), rename);
    EXPECT_EQ(tie.state.revision, 5);

    stand.fieldTimestamps["name"] = at(101);
    // The recorded time 101 is later than 100, so the change loses and the value stays.
    const auto lost = CustomerSyncMerger::anwenden({rename}, r, stand, at(100), "Jo", 10);
    EXPECT_EQ(lost.record.name, "Müller");
    EXPECT_EQ(lost.state.fieldTimestamps, stand.fieldTimestamps);
    // The revision rises although no field changed: a non-empty list of changes is enough.
    EXPECT_EQ(lost.state.revision, 5);
    // The refused change is logged in reverse, from the rejected Meier back to the kept Müller,
    // and under the name of the caller, not of the author of the change.
    EXPECT_EQ(lost.state.history.back(), (CustomerFieldChange{"name", "Meier", "Müller", at(100), "Jo"}));

    const CustomerFieldChange unknown{"office.fax", "", "1", at(100), "Eva"};
    // A key that is not in the field table is passed over without an error and without a history
    // entry, but the revision still rises from 4 to 5.
    const auto skipped = CustomerSyncMerger::anwenden({unknown}, r, stand, at(100), "Eva", 10);
    EXPECT_EQ(skipped.record, r);
    EXPECT_EQ(skipped.state.history, stand.history);
    EXPECT_EQ(skipped.state.revision, 5);

    // Several changes of one field: the first stamps `um`, the next ties and wins.
    const CustomerFieldChange c1{"office.city", "", "Bonn", at(200), "Eva"};
    const CustomerFieldChange c2{"office.city", "Bonn", "Köln", at(200), "Eva"};
    // Five changes raise the revision by one, not by five. All five are logged, and the limit 3
    // then keeps the last three: c1, c2, c2.
    const auto twice = CustomerSyncMerger::anwenden({c1, c2, c1, c2, c2}, r, stand, at(200), "Eva", 3);
    EXPECT_EQ(twice.record.office.city, "Köln");
    EXPECT_EQ(twice.state.revision, 5);
    EXPECT_EQ(twice.state.history, (std::vector<CustomerFieldChange>{c1, c2, c2}));
    // A limit of 0 is allowed and keeps no history.
    EXPECT_TRUE(CustomerSyncMerger::anwenden({c1, c2}, r, stand, at(200), "Eva", 0).state.history.empty());

    // A change written by aenderungen goes through setze: the country's empty text stores "Deutschland".
    const auto country = CustomerSyncMerger::anwenden({{"office.country", "Deutschland", "", at(9), "E"}}, r,
                                                      CustomerSyncState(0, {}, {}, {}, false), at(9), "E", 5);
    EXPECT_EQ(country.record.office.country, "Deutschland");

    // The revision stops at the largest int64, since adding one would overflow a signed number,
    // which is undefined.
    stand.revision = std::numeric_limits<int64_t>::max();
    EXPECT_EQ(CustomerSyncMerger::anwenden({unknown}, r, stand, at(1), "E", 5).state.revision,
              std::numeric_limits<int64_t>::max());
}

TEST(CustomerSyncMerger, AnwendenRefusesWhatTheFileCannotHold) {
    const auto r = record();
    const CustomerSyncState stand(0, {}, {}, {}, false);
    try {
        // The valid city stands before the unreadable discount. The exception means that no result
        // comes back at all, so the caller never sees a half-applied list.
        CustomerSyncMerger::anwenden(
            {{"office.city", "", "Bonn", at(1), "E"}, {"office.defaultDiscount", "0", "12,5 %", at(1), "E"}},
            r, stand, at(1), "E", 5);
        ADD_FAILURE() << "unreadable discount applied";
    } catch (const CustomerSyncError& e) {
        EXPECT_EQ(e.kind, CustomerSyncError::Kind::unlesbarerFeldwert);
        EXPECT_EQ(e.syncKey, "office.defaultDiscount");
        EXPECT_EQ(e.text, "12,5 %");
    }
    // These texts are what discountText prints for such values, but the JSON file has no form for
    // them.
    for (const char* text : {"nan", "inf", "-inf"})
        EXPECT_THROW(CustomerSyncMerger::anwenden({{"office.defaultDiscount", "0", text, at(1), "E"}}, r,
                                                  stand, at(1), "E", 5),
                     CustomerSyncError)
            << text;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The time of the call is checked even when there is nothing to apply.
    EXPECT_THROW(CustomerSyncMerger::anwenden({}, r, stand, at(nan), "E", 5), CustomerSyncError);
    EXPECT_THROW(
        CustomerSyncMerger::anwenden({{"name", "", "X", at(INFINITY), "E"}}, r, stand, at(1), "E", 5),
        CustomerSyncError);
}

TEST(CustomerSyncMerger, ZusammenfuehrenFieldByField) {
    CustomerSyncSide lokal{record(), CustomerSyncState(0, {}, {}, {}, false)};
    lokal.state.revision = 4;
    CustomerSyncSide mit{lokal.record, CustomerSyncState(0, {}, {}, {}, false)};
    mit.state.revision = 7;
    mit.state.updatedBy = "Jo";

    // Differing values without times on either side: the local value stays, nothing is taken.
    mit.record.note = "fremd";
    auto merged = CustomerSyncMerger::zusammenfuehren(lokal, mit, at(999), "Eva", 10);
    EXPECT_EQ(merged.record.note, "");
    // The merged revision starts from the larger of 4 and 7, and nothing was taken, so it is not
    // raised.
    EXPECT_EQ(merged.state.revision, 7);
    EXPECT_TRUE(merged.state.history.empty());
    EXPECT_EQ(merged.state.updatedBy, "Eva");

    // Equal values with different times: the local time stays and nothing is logged.
    mit.record.note = "";
    lokal.state.fieldTimestamps["note"] = at(1);
    mit.state.fieldTimestamps["note"] = at(50);
    merged = CustomerSyncMerger::zusammenfuehren(lokal, mit, at(999), "Eva", 10);
    EXPECT_EQ(merged.state.fieldTimestamps.at("note"), at(1));
    EXPECT_TRUE(merged.state.history.empty());

    // A later other time wins the field and carries the other side's time and author.
    mit.record.office.country = "";
    mit.state.fieldTimestamps["office.country"] = at(60);
    lokal.record.office.country = "Österreich";
    lokal.state.fieldTimestamps["office.country"] = at(59);
    mit.state.fieldTimestamps["name"] = at(1000); // equal names: not adopted
    merged = CustomerSyncMerger::zusammenfuehren(lokal, mit, at(999), "Eva", 10);
    EXPECT_EQ(merged.record.office.country, "Deutschland");
    // max(4, 7) = 7, plus one because a field was taken.
    EXPECT_EQ(merged.state.revision, 8);
    EXPECT_EQ(merged.state.fieldTimestamps.at("office.country"), at(60));
    EXPECT_FALSE(merged.state.fieldTimestamps.contains("name"));
    ASSERT_EQ(merged.state.history.size(), 1u);
    // The log holds the other side's text, the empty one, and not the Deutschland that was stored.
    // The time is its 60, not the 999 of the merge.
    EXPECT_EQ(merged.state.history[0],
              (CustomerFieldChange{"office.country", "Österreich", "", at(60), "Jo"}));

    mit.state.updatedBy = "";
    merged = CustomerSyncMerger::zusammenfuehren(lokal, mit, at(999), "Eva", 10);
    // When the other side names no author, the caller's name is logged instead.
    EXPECT_EQ(merged.state.history[0].by, "Eva");

    // Equal local time keeps the local value.
    lokal.state.fieldTimestamps["office.country"] = at(60);
    // On a tie the local value stays and the revision is not raised, while anwenden lets the
    // incoming change win.
    merged = CustomerSyncMerger::zusammenfuehren(lokal, mit, at(999), "Eva", 10);
    EXPECT_EQ(merged.record.office.country, "Österreich");
    EXPECT_EQ(merged.state.revision, 7);

    // A missing local time loses against any recorded one.
    lokal.state.fieldTimestamps.erase("office.country");
    // About 32 years before 2001. A missing time therefore must not be treated as 0, or this older
    // time would lose.
    mit.state.fieldTimestamps["office.country"] = at(-1e9);
    EXPECT_EQ(CustomerSyncMerger::zusammenfuehren(lokal, mit, at(0), "Eva", 10).record.office.country,
              "Deutschland");
}

TEST(CustomerSyncMerger, ZusammenfuehrenUnitesHistories) {
    const CustomerFieldChange shared{"note", "", "x", at(1), "Eva"};
    const CustomerFieldChange localOnly{"name", "A", "B", at(2), "Eva"};
    const CustomerFieldChange otherOnly{"office.city", "", "Bonn", at(3), "Jo"};
    CustomerSyncSide lokal{record(), CustomerSyncState(0, {}, {}, {}, false)};
    lokal.state.history = {shared, localOnly};
    lokal.state.revision = 9;
    lokal.state.deletionBlocked = true;
    CustomerSyncSide mit{lokal.record, CustomerSyncState(0, {}, {}, {}, false)};
    // Holds otherOnly twice and an entry that the local side also has. Equal entries have to end
    // up in the merged history just once.
    mit.state.history = {otherOnly, shared, otherOnly};
    mit.state.updatedBy = "Jo";
    mit.record.office.phone = "0228";
    // The local side has no time for the phone, so this one is enough for the other value to be
    // taken.
    mit.state.fieldTimestamps["office.phone"] = at(4);

    const auto merged = CustomerSyncMerger::zusammenfuehren(lokal, mit, at(5), "Eva", 10);
    const CustomerFieldChange taken{"office.phone", "", "0228", at(4), "Jo"};
    EXPECT_EQ(merged.state.history, (std::vector<CustomerFieldChange>{shared, localOnly, otherOnly, taken}));
    // max(9, 0) + 1 = 10, because the phone was taken.
    EXPECT_EQ(merged.state.revision, 10);
    // A deletion block on the local side holds although the other side has none.
    EXPECT_TRUE(merged.state.deletionBlocked);
    // The limit applies after the histories are united and the taken field is logged: four entries
    // are cut to the last two.
    EXPECT_EQ(CustomerSyncMerger::zusammenfuehren(lokal, mit, at(5), "Eva", 2).state.history,
              (std::vector<CustomerFieldChange>{otherOnly, taken}));

    // The other side's discount text that the file could not hold is refused, not stored.
    auto bad = mit;
    bad.record.office.defaultDiscount = std::numeric_limits<double>::infinity();
    // Without this time the field would stay local and the infinite value would never be looked
    // at.
    bad.state.fieldTimestamps["office.defaultDiscount"] = at(4);
    EXPECT_THROW(CustomerSyncMerger::zusammenfuehren(lokal, bad, at(5), "Eva", 10), CustomerSyncError);
    auto badTime = mit;
    // Infinity is later than every finite time, so if it were stored no later edit of the field
    // could win again.
    badTime.state.fieldTimestamps["office.phone"] = at(INFINITY);
    EXPECT_THROW(CustomerSyncMerger::zusammenfuehren(lokal, badTime, at(5), "Eva", 10), CustomerSyncError);
}

TEST(CustomerSyncMerger, LoeschErgebnis) {
    // The argument tells whether the customer is still in use; then deletion is refused, otherwise
    // it goes ahead.
    EXPECT_EQ(CustomerSyncMerger::loeschErgebnis(true), CustomerDeletion::blockedInUse);
    EXPECT_EQ(CustomerSyncMerger::loeschErgebnis(false), CustomerDeletion::deleted);
}

} // namespace customer_sync_merger_tests

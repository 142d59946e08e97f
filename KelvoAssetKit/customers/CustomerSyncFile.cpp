/*
 * Converts the customer sync file between its JSON tree and typed values, and defines when such
 * values are equal. Reading runs from the file down to entries, assignments and sync states, with
 * small helpers that throw an AssetDecodingError naming the bad member. Unknown members are set
 * aside at the file, entry, assignment and state levels and added again on writing, so data from
 * other programs survives a round trip. At the end, entries are turned into customer records and
 * back.
 */
#include "KelvoAssetKit/customers/CustomerSyncFile.hpp"

#include "KelvoAssetKit/AssetCoding.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace kelvo::assets {

using json::JSONArray;
using json::JSONObject;
using json::JSONValue;

namespace {

// Equal sizes and, for every key of one, a key of the other equal by the text rule with an equal value.
template <typename V, typename Eq>
bool mapsEqual(const std::map<std::string, V>& a, const std::map<std::string, V>& b, Eq eq) {
    if (a.size() != b.size()) return false;
    for (const auto& entry : a) {
        const std::string& key = entry.first;
        // The exact lookup covers the usual case. The linear scan runs when it fails and finds a
        // key that is the same text in another accent encoding.
        auto match = b.find(key);
        if (match == b.end())
            match = std::find_if(b.begin(), b.end(),
                                 [&](const auto& other) { return kanonischGleich(key, other.first); });
        if (match == b.end() || !eq(entry.second, match->second)) return false;
    }
    return true;
}

bool optionalTextEqual(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    // The presence test comes first, so *b is read only when both have a value. Absent and empty
    // differ.
    return a.has_value() == b.has_value() && (!a || kanonischGleich(*a, *b));
}

// The members of `object` other than `known`.
JSONObject unknownMembersOf(const JSONObject& object, std::initializer_list<std::string_view> known) {
    // Values are copied into a new object, so the result does not depend on the life of the tree
    // being read.
    JSONObject rest;
    object.forEach([&](const std::string& key, const JSONValue& value) {
        if (std::find(known.begin(), known.end(), key) == known.end()) rest.set(key, value);
    });
    return rest;
}

// Adds the unknown members read earlier; a member the program writes itself always wins.
JSONObject withOtherMembers(JSONObject object, const JSONObject& other) {
    other.forEach([&](const std::string& key, const JSONValue& value) {
        if (!object.contains(key)) object.set(key, value);
    });
    return object;
}

JSONValue timeJSON(CustomerSyncTime time) {
    return JSONValue::number(time.secondsSince2001);
}

CustomerSyncTime timeFrom(const JSONValue& value, std::string_view key) {
    const double seconds = coding::real(value, key);
    // A literal beyond the double range can read as infinity, which could not be written again, so
    // it is refused on reading.
    if (!std::isfinite(seconds))
        throw AssetDecodingError(AssetDecodingError::Kind::wrongType, std::string(key));
    return {seconds};
}

const JSONArray& array(const JSONValue& value, std::string_view key) {
    // The returned reference points into value, which must outlive its use. The key is needed just
    // for the error.
    const auto* elements = value.asArray();
    if (!elements) throw AssetDecodingError(AssetDecodingError::Kind::wrongType, std::string(key));
    return *elements;
}

const JSONObject& objectMember(const JSONValue& value, std::string_view key) {
    const auto* object = value.asObject();
    if (!object) throw AssetDecodingError(AssetDecodingError::Kind::wrongType, std::string(key));
    return *object;
}

std::string requiredText(const JSONObject& object, std::string_view key) {
    return coding::text(coding::requiredMember(object, key), key);
}

JSONValue changeJSON(const CustomerFieldChange& change) {
    // The member names must match those in changeFrom, which requires all five.
    return JSONObject{{"field", change.field},
                      {"oldValue", change.oldValue},
                      {"newValue", change.newValue},
                      {"at", timeJSON(change.at)},
                      {"by", change.by}};
}

CustomerFieldChange changeFrom(const JSONValue& value) {
    const auto& object = coding::object(value);
    // A braced list is evaluated from left to right, so the first bad member in this order is the
    // one reported.
    return {requiredText(object, "field"), requiredText(object, "oldValue"), requiredText(object, "newValue"),
            timeFrom(coding::requiredMember(object, "at"), "at"), requiredText(object, "by")};
}

// Timestamps and history are written even when empty, because stateFrom requires both members. The
// history keeps its order.
JSONValue stateJSON(const CustomerSyncState& state) {
    JSONObject times;
    for (const auto& [key, time] : state.fieldTimestamps)
        times.set(key, timeJSON(time));
    JSONArray history;
    history.reserve(state.history.size());
    for (const auto& change : state.history)
        history.push_back(changeJSON(change));
    return withOtherMembers(JSONObject{{"revision", JSONValue::integer(state.revision)},
                                       {"fieldTimestamps", std::move(times)},
                                       {"history", std::move(history)},
                                       {"updatedBy", state.updatedBy},
                                       {"deletionBlocked", state.deletionBlocked}},
                            state.otherMembers);
}

CustomerSyncState stateFrom(const JSONValue& value) {
    const auto& object = coding::object(value);
    const int64_t revision = coding::integer(coding::requiredMember(object, "revision"), "revision");
    std::map<std::string, CustomerSyncTime> fieldTimestamps;
    objectMember(coding::requiredMember(object, "fieldTimestamps"), "fieldTimestamps")
        .forEach([&](const std::string& key, const JSONValue& time) {
            // A bad time is reported under "fieldTimestamps", not under the name of the single
            // field.
            fieldTimestamps[key] = timeFrom(time, "fieldTimestamps");
        });
    std::vector<CustomerFieldChange> history;
    for (const auto& change : array(coding::requiredMember(object, "history"), "history"))
        history.push_back(changeFrom(change));
    std::string updatedBy = requiredText(object, "updatedBy");
    const bool deletionBlocked =
        coding::flag(coding::requiredMember(object, "deletionBlocked"), "deletionBlocked");
    CustomerSyncState state(revision, std::move(fieldTimestamps), std::move(history), std::move(updatedBy),
                            deletionBlocked);
    // Set after construction, since the constructor call above does not take the other members.
    // The list has to name each member that stateJSON writes.
    state.otherMembers =
        unknownMembersOf(object, {"revision", "fieldTimestamps", "history", "updatedBy", "deletionBlocked"});
    return state;
}

JSONValue entryJSON(const CustomerSyncFileEntry& entry) {
    JSONObject object{{"id", entry.id.uuidString()},
                      {"name", entry.name},
                      {"identifier", entry.identifier},
                      {"note", entry.note}};
    // Absent values are left out instead of being written as null. An empty agency client id is
    // present and is written as an empty text.
    if (entry.agencyClientID) object.set("agencyClientID", *entry.agencyClientID);
    if (entry.office) object.set("office", entry.office->toJSON());
    return withOtherMembers(std::move(object), entry.otherMembers);
}

CustomerSyncFileEntry entryFrom(const JSONValue& value) {
    const auto& object = coding::object(value);
    CustomerSyncFileEntry entry;
    entry.id = coding::uuid(coding::requiredMember(object, "id"), "id");
    entry.name = requiredText(object, "name");
    entry.identifier = requiredText(object, "identifier");
    entry.note = requiredText(object, "note");
    // An entry without this member keeps the optional absent, so the difference from an empty text
    // survives reading.
    if (const auto* agency = coding::optionalMember(object, "agencyClientID"))
        entry.agencyClientID = coding::text(*agency, "agencyClientID");
    // The office block may be missing as a whole, but one that is there has to be complete, or
    // fromJSON throws.
    if (const auto* office = coding::optionalMember(object, "office"))
        entry.office = CustomerOfficeFields::fromJSON(*office);
    // The two optional members must be in this list. Otherwise an old agency client id would be
    // kept as unknown, and after the id is cleared entryJSON would write the old value back.
    entry.otherMembers =
        unknownMembersOf(object, {"id", "name", "identifier", "note", "agencyClientID", "office"});
    return entry;
}

} // namespace

CustomerSyncTime CustomerSyncTime::now() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    // The duration in double keeps fractions of a second; fromUnixSeconds moves the count from the
    // Unix epoch to the one used by secondsSince2001.
    return fromUnixSeconds(std::chrono::duration<double>(sinceEpoch).count());
}

bool CustomerSyncTime::isFinite() const {
    return std::isfinite(secondsSince2001);
}

bool CustomerFieldChange::operator==(const CustomerFieldChange& o) const {
    // Texts compare by canonical equivalence, the time exactly and without tolerance.
    return kanonischGleich(field, o.field) && kanonischGleich(oldValue, o.oldValue) &&
           kanonischGleich(newValue, o.newValue) && at == o.at && kanonischGleich(by, o.by);
}

bool CustomerSyncState::operator==(const CustomerSyncState& o) const {
    // The other members take no part, so two states that differ only in unknown members are equal.
    // The history has to match in order as well as in content.
    return revision == o.revision && mapsEqual(fieldTimestamps, o.fieldTimestamps, std::equal_to<>()) &&
           history == o.history && kanonischGleich(updatedBy, o.updatedBy) &&
           deletionBlocked == o.deletionBlocked;
}

bool CustomerSyncFileEntry::operator==(const CustomerSyncFileEntry& o) const {
    // The office blocks are equal when both are absent or both are present with equal content; a
    // missing block does not equal an explicit standard one. Unknown members are not compared.
    return id == o.id && kanonischGleich(name, o.name) && kanonischGleich(identifier, o.identifier) &&
           kanonischGleich(note, o.note) && optionalTextEqual(agencyClientID, o.agencyClientID) &&
           office == o.office;
}

bool CustomerSyncFile::operator==(const CustomerSyncFile& o) const {
    // Customers and assignments are compared in sequence, so the same entries in another order
    // make the files unequal. The sync states are matched by key, and the file's own unknown
    // members are ignored.
    return customers == o.customers && assignments == o.assignments &&
           mapsEqual(syncStates, o.syncStates, std::equal_to<>());
}

JSONValue CustomerSyncFile::toJSON() const {
    JSONArray customerArray;
    customerArray.reserve(customers.size());
    for (const auto& entry : customers)
        customerArray.push_back(entryJSON(entry));
    JSONArray assignmentArray;
    assignmentArray.reserve(assignments.size());
    // Each assignment carries its own unknown members, which are added to its object here and not
    // to the file's.
    for (const auto& assignment : assignments)
        assignmentArray.push_back(
            withOtherMembers(JSONObject{{"documentID", assignment.documentID.uuidString()},
                                        {"customerID", assignment.customerID.uuidString()}},
                             assignment.otherMembers));
    JSONObject states;
    for (const auto& [key, state] : syncStates)
        states.set(key, stateJSON(state));
    // The three sections are written even when empty. Since members written here win, an unknown
    // member cannot replace a section.
    return withOtherMembers(JSONObject{{"customers", std::move(customerArray)},
                                       {"assignments", std::move(assignmentArray)},
                                       {"sync_states", std::move(states)}},
                            otherMembers);
}

CustomerSyncFile CustomerSyncFile::fromJSON(const JSONValue& value) {
    const auto& object = coding::object(value);
    CustomerSyncFile file;
    // Each section may be missing and then stays empty, so an empty object reads as an empty file.
    // Inside a section nothing is skipped: one bad entry throws and no file is returned.
    if (const auto* customers = coding::optionalMember(object, "customers"))
        for (const auto& entry : array(*customers, "customers"))
            file.customers.push_back(entryFrom(entry));
    if (const auto* assignments = coding::optionalMember(object, "assignments"))
        for (const auto& element : array(*assignments, "assignments")) {
            const auto& assignment = coding::object(element);
            // The braced list reads documentID before customerID, so with both bad the first is
            // reported.
            file.assignments.push_back(
                {coding::uuid(coding::requiredMember(assignment, "documentID"), "documentID"),
                 coding::uuid(coding::requiredMember(assignment, "customerID"), "customerID"),
                 unknownMembersOf(assignment, {"documentID", "customerID"})});
        }
    if (const auto* states = coding::optionalMember(object, "sync_states"))
        objectMember(*states, "sync_states").forEach([&](const std::string& key, const JSONValue& state) {
            // Unlike operator[], insert_or_assign does not need a default-constructed state to
            // assign to.
            file.syncStates.insert_or_assign(key, stateFrom(state));
        });
    file.otherMembers = unknownMembersOf(object, {"customers", "assignments", "sync_states"});
    return file;
}

CustomerRecord CustomerRecord::fromEntry(const CustomerSyncFileEntry& entry) {
    // The record has no place for the entry's unknown members, so they are dropped here.
    return {entry.id,   entry.name,           entry.identifier,
            entry.note, entry.agencyClientID, entry.office.value_or(CustomerOfficeFields::standard())};
}

CustomerSyncFileEntry CustomerRecord::dateiEintrag() const {
    // The entry is built without other members. A caller that replaces an entry read from a file
    // has to carry the old entry's otherMembers over to keep them.
    return {id, name, identifier, note, agencyClientID, office};
}

} // namespace kelvo::assets

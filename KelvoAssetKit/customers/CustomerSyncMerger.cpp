/*
 * Detects, applies and merges edits to a customer field by field, using the time recorded for each
 * field's sync key to settle conflicts. aenderungen produces the change list that anwenden takes,
 * while zusammenfuehren works on two complete sides. Both of these build their result in a copy,
 * so an exception leaves no half-applied state with the caller. Both finish by raising the
 * revision where due, trimming the history and naming the last editor.
 */
#include "KelvoAssetKit/customers/CustomerSyncMerger.hpp"

#include <algorithm>
#include <limits>

namespace kelvo::assets::CustomerSyncMerger {

namespace {

std::optional<CustomerField> fieldForSyncKey(std::string_view key) {
    for (const auto field : allCases<CustomerField>())
        if (kanonischGleich(syncSchluessel(field), key)) return field;
    return std::nullopt;
}

std::optional<CustomerSyncTime> recordedTime(const CustomerSyncState& state, const std::string& key) {
    const auto found = state.fieldTimestamps.find(key);
    if (found == state.fieldTimestamps.end()) return std::nullopt;
    return found->second;
}

// A missing time is the distant past: it loses against every recorded time and ties with another missing one.
bool later(const std::optional<CustomerSyncTime>& a, const std::optional<CustomerSyncTime>& b) {
    // The comparison is strict, so equal times are not later: 100 against 100 gives false, 100
    // against a missing time gives true.
    if (!a) return false;
    return !b || *a > *b;
}

// The file cannot store a non-finite time; refusing here keeps the customer writable.
void requireFinite(CustomerSyncTime time, const std::string& key) {
    if (!time.isFinite()) throw CustomerSyncError(CustomerSyncError::Kind::ungueltigeZeit, key, "");
}

// Stays at the largest value instead of overflowing, which would be undefined for a signed
// integer.
int64_t plusOne(int64_t revision) {
    return revision == std::numeric_limits<int64_t>::max() ? revision : revision + 1;
}

// New entries are appended, so the surplus is taken from the front: with 7 entries and a limit of
// 5 the first two go. A limit of 0 empties the history.
void cut(std::vector<CustomerFieldChange>& history, std::size_t limit) {
    if (history.size() > limit)
        history.erase(history.begin(), history.end() - static_cast<std::ptrdiff_t>(limit));
}

} // namespace

std::vector<CustomerFieldChange> aenderungen(const CustomerRecord& von, const CustomerRecord& zu,
                                             CustomerSyncTime um, const std::string& durch) {
    std::vector<CustomerFieldChange> changes;
    for (const auto field : allCases<CustomerField>()) {
        auto before = wert(field, von);
        auto after = wert(field, zu);
        if (!kanonischGleich(before, after))
            changes.push_back({syncSchluessel(field), std::move(before), std::move(after), um, durch});
    }
    return changes;
}

CustomerSyncSide anwenden(const std::vector<CustomerFieldChange>& eigeneAenderungen,
                          const CustomerRecord& auf, const CustomerSyncState& stand, CustomerSyncTime um,
                          const std::string& durch, std::size_t verlaufLimit) {
    // Checked before the loop, so a non-finite time is refused even when the change list is empty.
    requireFinite(um, "um");
    CustomerSyncSide result{auf, stand};
    auto& state = result.state;
    for (const auto& change : eigeneAenderungen) {
        const auto field = fieldForSyncKey(change.field);
        if (!field) continue;
        // With a recorded time of 100, an edit at 90 loses and only the log entry is added. An
        // edit at exactly 100 goes through.
        if (later(recordedTime(state, change.field), um)) {
            state.history.push_back({change.field, change.newValue, wert(*field, result.record), um, durch});
            continue;
        }
        // This time is separate from `um` and enters the history with the change, so it needs its
        // own check. A losing change is logged with `um` instead and does not reach this point.
        requireFinite(change.at, change.field);
        setze(*field, change.newValue, result.record);
        state.fieldTimestamps[change.field] = um;
        state.history.push_back(change);
    }
    // Counts the call, not the applied changes: revision 7 becomes 8 even if every change lost or
    // was skipped.
    if (!eigeneAenderungen.empty()) state.revision = plusOne(state.revision);
    cut(state.history, verlaufLimit);
    state.updatedBy = durch;
    return result;
}

CustomerSyncSide zusammenfuehren(const CustomerSyncSide& lokal, const CustomerSyncSide& mit, CustomerSyncTime,
                                 const std::string& durch, std::size_t verlaufLimit) {
    CustomerSyncSide result = lokal;
    auto& state = result.state;
    const auto& other = mit.state;
    for (const auto& entry : other.history) {
        // Compares whole entries, so history both sides already share is not doubled. Entries just
        // appended are searched too, which also collapses repeats within the other history.
        if (std::find(state.history.begin(), state.history.end(), entry) != state.history.end()) continue;
        requireFinite(entry.at, entry.field);
        state.history.push_back(entry);
    }
    bool taken = false;
    for (const auto field : allCases<CustomerField>()) {
        const auto localText = wert(field, lokal.record);
        const auto otherText = wert(field, mit.record);
        if (kanonischGleich(localText, otherText)) continue;
        const auto key = syncSchluessel(field);
        const auto otherTime = recordedTime(other, key);
        // Ties stay local: 200 against 200 keeps the local text, while 150 against a missing local
        // time takes the other. Passing this test also means otherTime holds a value, which the
        // dereferences below rely on.
        if (!later(otherTime, recordedTime(lokal.state, key))) continue;
        requireFinite(*otherTime, key);
        setze(field, otherText, result.record);
        state.history.push_back(
            {key, localText, otherText, *otherTime, other.updatedBy.empty() ? durch : other.updatedBy});
        // The field keeps the time of the original edit, not the time of the merge. A later edit
        // made elsewhere can therefore still win against it.
        state.fieldTimestamps[key] = *otherTime;
        taken = true;
    }
    state.revision = std::max(lokal.state.revision, other.revision);
    // With revisions 4 and 9 the result is 10 if a field was taken, otherwise 9.
    if (taken) state.revision = plusOne(state.revision);
    cut(state.history, verlaufLimit);
    state.updatedBy = durch;
    return result;
}

CustomerDeletion loeschErgebnis(bool belegbezugVorhanden) {
    return belegbezugVorhanden ? CustomerDeletion::blockedInUse : CustomerDeletion::deleted;
}

} // namespace kelvo::assets::CustomerSyncMerger

/*
 * Keeps a time and an optional revision for each document marked as autosaved and answers from
 * them whether the next copy is due. Questions and marks take lock_ and first drop entries of
 * released documents; a regular save erases the entry. Whether a file may be written is a separate
 * question, passed on to the document lock without touching that table.
 */
#include "KelvoPreferences/AutosaveService.hpp"

#include <algorithm>

namespace kelvo::preferences {

AutosaveService::AutosaveService()
    : AutosaveService([] { return std::chrono::system_clock::now(); }, nullptr) {}

AutosaveService::AutosaveService(Clock clock, ui::KelvoDokumentSperre* sperre)
    : clock_(std::move(clock))
    , sperre_(sperre) {}

AutosaveService& AutosaveService::shared() {
    static AutosaveService service;
    return service;
}

// The shared lock is looked up at each use, not when the service is made.
ui::KelvoDokumentSperre& AutosaveService::sperre() const {
    return sperre_ ? *sperre_ : ui::KelvoDokumentSperre::shared();
}

// Needs lock_ held. An empty document pointer gives a key that is expired from the start, so its
// mark does not outlast the next purge.
void AutosaveService::purgeReleased() {
    std::erase_if(states_, [](const auto& entry) { return entry.first.expired(); });
}

// Needs lock_ held, and the returned pointer may be used only as long as it is: a later purge or
// erase can remove the entry.
const AutosaveService::Entry* AutosaveService::lookup(const Document& document) {
    purgeReleased();
    const auto it = states_.find(Key(document));
    return it == states_.end() ? nullptr : &it->second;
}

bool AutosaveService::elapsed(const Entry& entry, std::int64_t intervalMinutes) const {
    // In seconds as floating point: minutes beyond the clock's nanosecond range must not wrap round
    // into an interval that is due at once.
    const double interval = static_cast<double>(std::max<std::int64_t>(intervalMinutes, 1)) * 60.0;
    // An interval of 5 is due from 300 seconds on; 0 and negative values count as one minute, 60
    // seconds. If the system clock is set back, the difference shrinks or turns negative and the
    // copy waits longer.
    return std::chrono::duration<double>(clock_() - entry.date).count() >= interval;
}

bool AutosaveService::shouldAutosave(const Document& document, bool hasChanges,
                                     std::int64_t intervalMinutes) {
    if (!hasChanges) return false;
    std::lock_guard guard(lock_);
    const Entry* entry = lookup(document);
    return !entry || elapsed(*entry, intervalMinutes);
}

bool AutosaveService::shouldAutosave(const Document& document, std::uint64_t currentRevision,
                                     std::int64_t intervalMinutes) {
    std::lock_guard guard(lock_);
    const Entry* entry = lookup(document);
    // A mark at revision 7 makes revision 8 due at once, whereas 7 itself waits for the interval.
    if (!entry || !entry->revision || *entry->revision != currentRevision) return true;
    return elapsed(*entry, intervalMinutes);
}

void AutosaveService::markAutosaved(const Document& document) {
    std::lock_guard guard(lock_);
    purgeReleased();
    // The clock runs while lock_ is held, so a clock passed in must not call back into the
    // service: the mutex is not recursive.
    states_[Key(document)] = Entry{clock_(), std::nullopt};
}

void AutosaveService::markAutosaved(const Document& document, std::uint64_t revision) {
    std::lock_guard guard(lock_);
    purgeReleased();
    states_[Key(document)] = Entry{clock_(), revision};
}

void AutosaveService::markSaved(const Document& document) {
    std::lock_guard guard(lock_);
    states_.erase(Key(document));
}

size_t AutosaveService::entryCount() {
    std::lock_guard guard(lock_);
    purgeReleased();
    return states_.size();
}

std::optional<ui::KelvoDokumentSperre::Blockade>
AutosaveService::sperrgrund(const std::optional<std::filesystem::path>& url) const {
    if (!url) return std::nullopt;
    return sperre().blockade(*url);
}

bool AutosaveService::dateiGesperrt(const std::optional<std::filesystem::path>& url,
                                    std::function<void()> sichernUnter) {
    // A document without a file has nothing to lock, and neither outcome is reported.
    if (!url) return false;
    // The lock manager takes its own lock; ours is not held here.
    if (const auto grund = sperrgrund(url)) {
        sperre().autosaveBlockiert(*url, *grund, std::move(sichernUnter));
        return true;
    }
    // Reported on every unlocked check, so that the lock learns when a block has ended;
    // sichernUnter is then dropped unused.
    sperre().autosaveFrei(*url);
    return false;
}

} // namespace kelvo::preferences

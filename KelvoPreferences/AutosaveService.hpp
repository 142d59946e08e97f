// Decides per open document whether its backup copy is due and remembers when the last one was
// written; documents are held weakly, so a closed document leaves nothing behind.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "KelvoUI/documentlock/KelvoDokumentSperre.hpp"

namespace kelvo::preferences {

class AutosaveService {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    using Document = std::shared_ptr<const void>;

    AutosaveService();
    // Tests hand in their own clock and document lock (null: the shared lock).
    AutosaveService(Clock clock, ui::KelvoDokumentSperre* sperre);
    AutosaveService(const AutosaveService&) = delete;
    AutosaveService& operator=(const AutosaveService&) = delete;

    static AutosaveService& shared();

    // Without changes never due; otherwise due when never marked or when max(interval, 1) minutes have
    // passed since the last mark (equality counts).
    bool shouldAutosave(const Document& document, bool hasChanges, std::int64_t intervalMinutes);
    // Also due whenever the revision differs from the marked one, or the mark carries none.
    bool shouldAutosave(const Document& document, std::uint64_t currentRevision,
                        std::int64_t intervalMinutes);
    void markAutosaved(const Document& document);
    void markAutosaved(const Document& document, std::uint64_t revision);
    // Forgets the document: its next question with changes is due at once.
    void markSaved(const Document& document);

    std::optional<ui::KelvoDokumentSperre::Blockade>
    sperrgrund(const std::optional<std::filesystem::path>& url) const;
    bool isFileLocked(const std::optional<std::filesystem::path>& url) const {
        return sperrgrund(url).has_value();
    }
    // True tells the caller not to write the file; the lock reports the block once until it ends.
    bool dateiGesperrt(const std::optional<std::filesystem::path>& url, std::function<void()> sichernUnter);

    // Entries of live documents (released ones are dropped first).
    size_t entryCount();

private:
    struct Entry {
        std::chrono::system_clock::time_point date;
        std::optional<std::uint64_t> revision;
    };
    using Key = std::weak_ptr<const void>;

    ui::KelvoDokumentSperre& sperre() const;
    // Under the lock.
    const Entry* lookup(const Document& document);
    bool elapsed(const Entry& entry, std::int64_t intervalMinutes) const;
    void purgeReleased();

    Clock clock_;
    ui::KelvoDokumentSperre* sperre_;
    std::mutex lock_;
    std::map<Key, Entry, std::owner_less<Key>> states_;
};

} // namespace kelvo::preferences

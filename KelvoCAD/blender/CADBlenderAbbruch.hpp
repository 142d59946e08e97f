// Cancellation of a Blender run, shared between whoever offers it and the running job; the ending of
// the whole process; and the progress a run reports.
#pragma once

#include <atomic>
#include <cstdint>

namespace kelvo::cad {

class CADBlenderAbbruch {
public:
    // Idempotent; any thread, before, during or after a run. Once set it stays set.
    void abbrechen() { flag_.store(true); }
    bool angefordert() const { return flag_.load(); }

private:
    std::atomic<bool> flag_{false};
};

// The process is ending on a termination signal: every Blender child of the process ends (TERM, then
// KILL), also in a run that offers no cancellation, and the run fails as cancelled. Set from a signal
// handler, so no more than a lock-free flag.
class CADBlenderProzessEnde {
public:
    static void anfordern() noexcept { flag_.store(true); }
    static bool angefordert() noexcept { return flag_.load(); }
    // For a new guard of a process that goes on after a run (tests run many in one).
    static void zuruecksetzen() noexcept { flag_.store(false); }

private:
    static_assert(std::atomic<bool>::is_always_lock_free);
    static inline std::atomic<bool> flag_{false};
};

struct CADBlenderRenderFortschritt {
    CADBlenderRenderFortschritt(std::int64_t fertig, std::int64_t gesamt)
        : fertig(fertig)
        , gesamt(gesamt) {}

    std::int64_t fertig; // 1-based number of the picture just written
    std::int64_t gesamt;
    bool operator==(const CADBlenderRenderFortschritt&) const = default;
};

} // namespace kelvo::cad

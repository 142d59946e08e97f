// Cancellation of a Blender run, shared between whoever offers it and the running job; and the
// progress a run reports.
#pragma once

#include <atomic>

namespace kelvo::cad {

class CADBlenderAbbruch {
public:
    // Idempotent; any thread, before, during or after a run. Once set it stays set.
    void abbrechen() { flag_.store(true); }
    bool angefordert() const { return flag_.load(); }

private:
    std::atomic<bool> flag_{false};
};

struct CADBlenderRenderFortschritt {
    int fertig = 0; // 1-based number of the picture just written
    int gesamt = 0;
    bool operator==(const CADBlenderRenderFortschritt&) const = default;
};

} // namespace kelvo::cad

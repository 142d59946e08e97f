// Whether the start assistant has been shown: two closures, so the application state can be given
// a stand-in; the standard instance keeps the answer in the user defaults.
#pragma once

#include <functional>
#include <utility>

namespace kelvo::platform {
class UserDefaults;
}

namespace kelvo::cad {

struct CADAssistentGedaechtnis {
    // Both operations come from the creator; there is no memory without them.
    CADAssistentGedaechtnis(std::function<bool()> gesehen, std::function<void()> merken)
        : gesehen(std::move(gesehen))
        , merken(std::move(merken)) {}

    std::function<bool()> gesehen; // may be called from any thread
    std::function<void()> merken;  // may be called from any thread

    // Boolean default "cad.assistentGesehen" of the given defaults (false when absent); the defaults
    // must outlive the instance.
    static CADAssistentGedaechtnis standard(platform::UserDefaults& defaults);
    // Over UserDefaults::standard().
    static CADAssistentGedaechtnis standard();
};

} // namespace kelvo::cad

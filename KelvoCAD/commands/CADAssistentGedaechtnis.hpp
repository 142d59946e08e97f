// Whether the start assistant has been shown: two closures, so the application state can be given
// a stand-in; the standard instance keeps the answer in the user defaults.
#pragma once

#include <functional>

namespace kelvo::platform {
class UserDefaults;
}

namespace kelvo::cad {

struct CADAssistentGedaechtnis {
    std::function<bool()> gesehen; // may be called from any thread
    std::function<void()> merken;  // may be called from any thread

    // Boolean default "cad.assistentGesehen" of the given defaults (false when absent); the defaults
    // must outlive the instance.
    static CADAssistentGedaechtnis standard(platform::UserDefaults& defaults);
    // Over UserDefaults::standard().
    static CADAssistentGedaechtnis standard();
};

} // namespace kelvo::cad

// The desktop's Secret Service (freedesktop.org, served by a keyring daemon over the session bus),
// through libsecret: one secret per item, found by its text attributes under a named schema. Calls
// block their thread; there is no plaintext fallback when no service answers.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvo::platform {

namespace SecretService {

enum class Outcome {
    ok,
    notFound,     // no item matches
    notAvailable, // no session bus, or no Secret Service on it
    locked,       // the collection is locked and could not be unlocked
    cancelled,    // the unlock prompt was dismissed
    failed,       // any other error of the service or the bus
};

struct Answer {
    Outcome outcome = Outcome::ok;
    std::string bytes;   // lookup: the secret
    std::string message; // the service's text for a failure
};

using Attributes = std::vector<std::pair<std::string, std::string>>;

// The secret of the first matching item.
Answer lookup(const std::string& schema, const Attributes& attributes);
// Creates the item in the default collection, or replaces the secret and label of the one that matches.
Answer store(const std::string& schema, const Attributes& attributes, const std::string& label,
             std::string_view bytes);
// Removes every matching item; notFound when there was none.
Answer clear(const std::string& schema, const Attributes& attributes);

} // namespace SecretService

} // namespace kelvo::platform

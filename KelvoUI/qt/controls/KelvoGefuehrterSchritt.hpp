// One step of a guided flow: texts shown as the caller gives them, and whether its requirement is met.
#pragma once

#include <optional>
#include <string>

namespace kelvo::ui {

struct KelvoGefuehrterSchritt {
    std::string id;
    std::string titel;
    std::string hinweis;
    // Answer to a frequent question; an empty text is still shown (as an empty section).
    std::optional<std::string> faq;
    // Set by the caller; the flow only reads it.
    bool erfuellt = false;

    bool operator==(const KelvoGefuehrterSchritt&) const = default;
};

} // namespace kelvo::ui

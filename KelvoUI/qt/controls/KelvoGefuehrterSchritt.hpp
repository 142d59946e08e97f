// One step of a guided flow: texts shown as the caller gives them, and whether its requirement is met.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace kelvo::ui {

struct KelvoGefuehrterSchritt {
    KelvoGefuehrterSchritt(std::string id, std::string titel, std::string hinweis,
                           std::optional<std::string> faq, bool erfuellt)
        : titel(std::move(titel))
        , hinweis(std::move(hinweis))
        , faq(std::move(faq))
        , erfuellt(erfuellt)
        , id_(std::move(id)) {}

    // Fixed at creation: the frame tells steps apart by it.
    const std::string& id() const { return id_; }

    std::string titel;
    std::string hinweis;
    // Answer to a frequent question; an empty text is still shown (as an empty section).
    std::optional<std::string> faq;
    // Set by the caller; the flow only reads it.
    bool erfuellt;

    bool operator==(const KelvoGefuehrterSchritt&) const = default;

private:
    std::string id_;
};

} // namespace kelvo::ui

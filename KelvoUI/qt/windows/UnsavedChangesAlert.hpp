// The common question before a document or window goes away: save, discard or cancel (or only discard
// or cancel). It only asks; the caller carries the answer out. Texts arrive localised.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace kelvo::ui::UnsavedChangesAlert {

enum class Decision { save, discard, cancel };

// What one question shows; without `saveTitle` there is no save button.
struct Frage {
    std::string title;
    std::string message;
    std::optional<std::string> saveTitle;
    std::string discardTitle;
    std::string cancelTitle;
};

// Shows the question and answers the position of the pressed button (0 for the first added), none when
// it ended any other way.
using Anzeige = std::function<std::optional<int>(const Frage& frage)>;

// Main thread only; application-modal, returns once answered. Buttons in the order save, discard,
// cancel, the first the default. Anything but the first two buttons (Escape and closing included) is
// cancel.
Decision run(const std::string& title, const std::string& message, const std::string& saveTitle,
             const std::string& discardTitle, const std::string& cancelTitle);
// As run without the save button: the first button is discard; never answers save.
Decision runWithoutSave(const std::string& title, const std::string& message, const std::string& discardTitle,
                        const std::string& cancelTitle);

// The answer for a pressed button position (by position, never by title).
Decision entscheidung(const Frage& frage, std::optional<int> knopf);

// The warning message box, the presenter in force unless replaced.
std::optional<int> nachrichtenBox(const Frage& frage);
// Replaces the presenter (scripted runs, tests of callers); nullptr restores the message box. Answers
// the presenter it replaced.
Anzeige setAnzeige(Anzeige anzeige);

} // namespace kelvo::ui::UnsavedChangesAlert

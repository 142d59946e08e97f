// The one alert for a file action that failed: a title by action, an optional subject line and the
// error's description, one OK button.
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace kelvo::ui::KelvoFailureAlert {

enum class Action { open, save, importing, export_, send, print };

// The title key ("common.failure.open" …), which is also the action's raw value.
std::string_view rawValue(Action action);
// Exact match of a title key; anything else gives none.
std::optional<Action> fromRawValue(std::string_view raw);

// The text the user reads for an error: the localised description where the error has one.
std::string description(const std::exception& error);

// The description alone without a subject; otherwise the subject line, an empty line, the description.
std::string informativeText(const std::string& description, const std::optional<std::string>& subject);
std::string informativeText(const std::exception& error, const std::optional<std::string>& subject);

// On the main thread: modal, returns once closed. Elsewhere: posted to the main-thread executor,
// returns at once.
void show(Action action, const std::exception& error, const std::optional<std::string>& subject);

} // namespace kelvo::ui::KelvoFailureAlert

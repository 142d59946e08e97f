// The one-button warnings of the duplicator and the recent-documents menu, shown through a replaceable
// presenter so tests can answer them.
#pragma once

#include <functional>
#include <string>

class QMessageBox;
class QWidget;

namespace kelvo::preferences {

struct PreferencesAlert {
    std::string title;   // the message text
    std::string message; // the informative text
    bool operator==(const PreferencesAlert&) const = default;
};

// Shows the alert and returns once the user closed it.
using AlertPresenter = std::function<void(QWidget* parent, const PreferencesAlert& alert)>;

// A warning box: title as message text, message as informative text, one "common.ok" button.
QMessageBox* makePreferencesAlert(const PreferencesAlert& alert, QWidget* parent = nullptr);

// Runs makePreferencesAlert modally.
void presentAlertModally(QWidget* parent, const PreferencesAlert& alert);

} // namespace kelvo::preferences

// The app's manual in a plain, scrollable, resizable window, one per app; and the Help menu item.
#pragma once

#include <QString>
#include <QTextDocument>

#include <filesystem>
#include <memory>
#include <optional>
#include <utility>

#include "KelvoUI/suite/AppIdentity.hpp"

class QAction;
class QObject;
class QWidget;

namespace kelvo::ui {

namespace KelvoHilfeFenster {

struct Inhalt {
    Inhalt(QString titel, std::unique_ptr<QTextDocument> text, bool gefunden)
        : titel(std::move(titel))
        , text(std::move(text))
        , gefunden(gefunden) {}

    QString titel;
    std::unique_ptr<QTextDocument> text;
    // A manual was read (also an empty one); false when the message for a missing manual stands.
    bool gefunden;
};

// The manual after the line rules with its inline forms, or the missing-manual message when there is
// no file or it is no UTF-8 text. Reads the file on the calling thread.
Inhalt inhalt(const AppIdentity& identity, const std::optional<std::filesystem::path>& handbuch);

// Brings the app's visible help window to the front (the manual argument is then ignored); otherwise
// reads the manual (the given one, else the one found among the resources) into a new window that
// replaces the app's earlier one. Links open on the desktop only for http, https and mailto.
void zeige(const AppIdentity& identity, const std::optional<std::filesystem::path>& handbuch);
// The app's window last built, or null.
QWidget* fenster(const AppIdentity& identity);
// Closes and deletes every help window (tests and shutdown).
void verwerfen();

// Whether a link of the manual may be handed to the desktop.
bool darfOeffnen(const QUrl& url);

} // namespace KelvoHilfeFenster

struct KelvoHilfeCommands {
    AppIdentity identity;
    // The Help item, titled with the app's name, with its shortcuts Ctrl+? and F1 for the whole
    // application; it opens the help window.
    QAction* hilfeAktion(QObject* parent) const;
};

} // namespace kelvo::ui

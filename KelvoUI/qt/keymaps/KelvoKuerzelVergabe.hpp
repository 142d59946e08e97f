// The one owner of every key sequence an action carries. Qt fires neither of two enabled actions that
// share a sequence, so each sequence goes to one action id only: the common actions first, in their
// fixed order, then the application's own ids in the order they were first registered. Every widget
// that wants a shortcut on an action registers it here instead of setting one itself.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QKeySequence>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include "KelvoUI/qt/keymaps/KeyboardShortcut.hpp"

class QAction;

namespace kelvo::ui {

class KeymapManager;

// Main thread only. Never destroyed.
class KelvoKuerzelVergabe : public QObject {
    Q_OBJECT
public:
    static KelvoKuerzelVergabe& shared();

    // Registers (or registers again) the action under the id and gives it its keys at once. Several
    // actions may share one id (one per window); they get the same keys.
    // - keymap: source of the bindings; null means KeymapManager::aktiv(), else the built-in defaults;
    // - standard: the keys of an id that is no common action while the keymap does not bind it;
    // - ersatz: taken when the binding gives no key sequence, and only while no other action holds it.
    void registriere(QAction& aktion, const std::string& aktionId, KeymapManager* keymap = nullptr,
                     std::vector<KeyboardShortcut> standard = {},
                     std::optional<KeyboardShortcut> ersatz = std::nullopt);
    // Takes the action's keys away and frees them for others.
    void abmelden(QAction& aktion);
    // The id that holds the sequence now, if any.
    std::optional<std::string> besitzer(const QKeySequence& sequenz) const;
    // Hands out all keys again; runs by itself on every change of a keymap in use.
    void verteilen();

    // Called by KeymapManager when aktiv() changes.
    static void aktivGeaendert();

private:
    KelvoKuerzelVergabe() = default;
    void beobachte(KeymapManager* keymap);

    struct Eintrag {
        QPointer<QAction> aktion;
        std::string id;
        std::vector<KeyboardShortcut> standard;
        std::optional<KeyboardShortcut> ersatz;
        QPointer<KeymapManager> keymap;
    };
    std::vector<Eintrag> eintraege_;
    std::map<std::string, std::size_t> ersteRegistrierung_;
    std::map<QKeySequence, std::string> besitz_;
    QMetaObject::Connection aktivAbo_;
};

} // namespace kelvo::ui

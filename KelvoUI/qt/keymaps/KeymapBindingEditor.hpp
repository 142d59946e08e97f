// The list in which a user rebinds one application's actions: category headings in the order of the
// actions' first appearance, one row per action with its recorder and, while customised, a reset
// button. A shortcut another action holds goes through the conflict alert first. Every change goes
// through the keymap manager; the editor keeps no copy of the bindings.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QWidget>

#include "KelvoUI/qt/keymaps/Keymap.hpp"
#include "KelvoUI/qt/keymaps/KeymapKonfliktAlert.hpp"
#include "KelvoUI/qt/keymaps/ShortcutCaptureResult.hpp"

class QAbstractButton;
class QScrollArea;

namespace kelvo::ui {

class KelvoThemaText;
class KeymapManager;
class ShortcutRecorderView;

class KeymapBindingEditor : public QWidget {
    Q_OBJECT
public:
    struct Conflict {
        KeyboardShortcut shortcut;
        std::string actionID;
        // Titles of the other holders by ascending action id; an action not listed shows its id.
        std::vector<std::string> conflictingTitles;
    };

    // Main thread only. A message box asks about a conflict.
    KeymapBindingEditor(KeymapManager& manager, std::vector<KeymapAction> actions, QWidget* parent = nullptr);
    // The same with the caller's conflict alert (tests answer it); a null one is the message box.
    KeymapBindingEditor(KeymapManager& manager, std::vector<KeymapAction> actions,
                        std::unique_ptr<KeymapKonfliktAlert> alert, QWidget* parent = nullptr);
    ~KeymapBindingEditor() override;

    // The pending conflict; present only while the alert is shown.
    const std::optional<Conflict>& conflict() const { return conflict_; }

    // For tests and pictures.
    std::vector<QString> headings() const;
    ShortcutRecorderView* recorder(const std::string& actionID) const;
    // The reset button of the action's first row, or null when it is not listed; hidden unless
    // customised.
    QAbstractButton* resetButton(const std::string& actionID) const;
    QScrollArea* scrollArea() const { return scroll_; }

private:
    // What the recorder of the action's row reported.
    void handleCapture(const ShortcutCaptureResult& result, const KeymapAction& action);
    // The translation under "keymap.category." + the category in lower case, else the category.
    static std::string categoryTitle(const std::string& category);
    // Categories in the order of their first action; exact, case-sensitive.
    static std::vector<std::string> groupedCategories(const std::vector<KeymapAction>& actions);

    struct Zeile {
        ShortcutRecorderView* recorder = nullptr;
        QAbstractButton* reset = nullptr;
    };

    void aktualisieren();

    KeymapManager& manager_;
    std::vector<KeymapAction> actions_;
    std::unique_ptr<KeymapKonfliktAlert> alert_;
    std::optional<Conflict> conflict_;
    std::vector<KelvoThemaText*> headings_;
    std::vector<Zeile> zeilen_; // one per entry of actions_
    QScrollArea* scroll_ = nullptr;
};

} // namespace kelvo::ui

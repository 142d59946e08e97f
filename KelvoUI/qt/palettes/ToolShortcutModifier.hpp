// Single-key tool switching for the content of a drawing window: while the content is shown, a key
// pressed without Ctrl, Alt or Meta in its active window whose character is a tool's shortcut writes
// that tool's id into the selection the palette writes too, and the key goes no further (also not to
// a menu action on the same bare key). Keys typed into a text input pass on.
#pragma once

#include <vector>

#include <QObject>
#include <QPointer>

#include "KelvoUI/qt/palettes/ToolPaletteItem.hpp"
#include "KelvoUI/qt/palettes/ToolSelection.hpp"

class QWidget;

namespace kelvo::ui {

class ToolShortcutModifier : public QObject {
    Q_OBJECT
public:
    // Owned by the content. The key handler is in place while the content is shown; it works on the
    // items it was given when it was put in place.
    ToolShortcutModifier(QWidget* inhalt, std::vector<ToolPaletteItem> items, ToolSelection& selection);
    ~ToolShortcutModifier() override;

    // Takes effect the next time the content is shown.
    void setItems(std::vector<ToolPaletteItem> items) { items_ = std::move(items); }
    bool istInstalliert() const { return installiert_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void installieren();
    void entfernen();
    bool taste(QObject* empfaenger, QEvent* event);

    QWidget* inhalt_;
    std::vector<ToolPaletteItem> items_;
    std::vector<ToolPaletteItem> aktiveItems_;
    QPointer<ToolSelection> selection_;
    bool installiert_ = false;
};

// Gives the content its tool keys; returns the modifier it owns.
ToolShortcutModifier* toolShortcuts(QWidget* inhalt, std::vector<ToolPaletteItem> items,
                                    ToolSelection& selection);

} // namespace kelvo::ui

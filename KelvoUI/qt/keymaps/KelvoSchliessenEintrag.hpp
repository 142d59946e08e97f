// The File menu's Close item: the keymap's binding of "file.close", else Ctrl+W while no other action
// holds it, so Close keeps a key when the user unbinds it.
#pragma once

#include <functional>

#include <QObject>

class QAction;
class QWidget;

namespace kelvo::ui {

class KeymapManager;

class KelvoSchliessenEintrag : public QObject {
    Q_OBJECT
public:
    // Without `aktion` the item closes its window (zielFenster), as its close button would; nothing
    // happens when there is none.
    explicit KelvoSchliessenEintrag(KeymapManager& keymap, std::function<void()> aktion = {},
                                    QObject* parent = nullptr);

    // Owned by this object; titled "common.close".
    QAction* aktion() const { return aktion_; }
    // The window Close acts on: the active one, else the window that holds the item (right after a
    // dialog closed the activation may still be on its way while the key already came). Null when
    // there is neither.
    QWidget* zielFenster() const;
    // Looks the title up again.
    void aktualisieren();

private:
    QAction* aktion_;
};

} // namespace kelvo::ui

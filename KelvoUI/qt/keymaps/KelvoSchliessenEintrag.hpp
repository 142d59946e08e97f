// The File menu's Close item: the keymap's binding of "file.close", else Ctrl+W while no other action
// holds it, so Close keeps a key when the user unbinds it.
#pragma once

#include <functional>

#include <QObject>

class QAction;

namespace kelvo::ui {

class KeymapManager;

class KelvoSchliessenEintrag : public QObject {
    Q_OBJECT
public:
    // Without `aktion` the item closes the active window, as its close button would; nothing happens
    // when there is none.
    explicit KelvoSchliessenEintrag(KeymapManager& keymap, std::function<void()> aktion = {},
                                    QObject* parent = nullptr);

    // Owned by this object; titled "common.close".
    QAction* aktion() const { return aktion_; }
    // Looks the title up again.
    void aktualisieren();

private:
    QAction* aktion_;
};

} // namespace kelvo::ui

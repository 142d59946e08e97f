// The View menu's four zoom items. The menu bar of each window carries its own group, but all of them
// act on one process-wide model: that of the window whose content was activated last.
#pragma once

#include <array>
#include <string>

#include <QObject>
#include <QPointer>

class QAction;
class QMenu;

namespace kelvo::ui {

class CanvasZoomModel;
class KeymapManager;

// Main thread only. The items are never disabled; without a live active model they do nothing.
class KelvoZoomCommands : public QObject {
    Q_OBJECT
public:
    // Shortcuts come from the keymap layer: the bindings of "view.zoomIn", "view.zoomOut",
    // "view.zoomFit" and "view.zoomReset" in `keymap` (null: the active manager, else the defaults),
    // else Ctrl++, Ctrl+-, Ctrl+0 and Ctrl+Alt+0 while no other action holds them. A window whose keys
    // are to work without a visible menu adds the four actions to itself.
    explicit KelvoZoomCommands(KeymapManager* keymap);
    ~KelvoZoomCommands() override;

    // Weak: reads as null once the model is gone.
    static CanvasZoomModel* activeModel();
    static void setActiveModel(CanvasZoomModel* model);
    static void attach(CanvasZoomModel& model) { setActiveModel(&model); }

    QAction* zoomIn() const { return aktionen_[0]; }
    QAction* zoomOut() const { return aktionen_[1]; }
    QAction* zoomFit() const { return aktionen_[2]; }
    QAction* zoomReset() const { return aktionen_[3]; }

    // The four items, then a separator.
    void fuelleAnsichtMenue(QMenu& menue);
    // Looks the titles up again; also on every language change of the application.
    void aktualisieren();

protected:
    bool eventFilter(QObject* objekt, QEvent* event) override;

private:
    std::array<QAction*, 4> aktionen_{};
};

} // namespace kelvo::ui

// The document tabs of the main window: the UI kit's tab strip bound to the window state, one tab per
// session. It holds no state of its own: one event-loop turn after the window state announces a change
// (or the active document's title changes) the strip is built again from the state's tabs, and only
// when they or the active tab differ from what it shows. Main thread only.
#pragma once

#include "KelvoPlatform/UUID.hpp"
#include "KelvoReactiveKit/Published.hpp"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

#include "KelvoUI/qt/windows/DocumentTab.hpp"

class QHBoxLayout;

namespace kelvo::ui {
class DocumentTabBar;
}

namespace kelvo::app {

class CADAppState;

class CADTabLeiste : public QWidget {
    Q_OBJECT
public:
    using IdAktion = std::function<void(const UUID&)>;

    // What the strip's controls do, each bound to the window state.
    struct Aktionen {
        // Activates the first session with that id; an unknown id does nothing.
        IdAktion waehlen;
        // Closes the first session with that id, asking about unsaved changes; unknown ids do nothing.
        IdAktion schliessen;
        // A new empty document (reusing an untouched or start-screen session), then the start assistant.
        std::function<void()> neu;
        // Moves the tab's document into a window of its own; the window root decides whether it can.
        IdAktion loesen;
    };

    // The actions do nothing once the state is gone.
    static Aktionen aktionen(CADAppState& ablage, IdAktion loesen);

    // `loesen` receives the session id of a tab to detach; the state must outlive the strip or the
    // strip goes quiet when it dies.
    CADTabLeiste(CADAppState& ablage, IdAktion loesen, QWidget* parent = nullptr);
    ~CADTabLeiste() override;

    // The strip as last built.
    ui::DocumentTabBar* leiste() const { return leiste_; }
    // Builds the strip from the state now when its tabs or active tab differ from the shown ones.
    void aktualisiere();

private:
    void vormerken();
    void folgeAktivemDokument();
    std::function<void()> geschuetzt(std::function<void()> aktion);

    QPointer<CADAppState> ablage_;
    Aktionen aktionen_;
    QHBoxLayout* zeile_;
    ui::DocumentTabBar* leiste_ = nullptr;
    std::vector<ui::DocumentTab> gezeigt_;
    std::optional<UUID> gezeigtAktiv_;
    bool vorgemerkt_ = false;
    // Actions of the strip on the call stack: the strip must not be replaced under them.
    int inAktion_ = 0;
    reactive::Subscription titelBeobachter_;
};

} // namespace kelvo::app

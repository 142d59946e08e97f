// The application's windows: the one main window, whose closing waits for its window state's consent,
// and the windows documents are detached into.
#pragma once

#include "KelvoUI/qt/windows/KelvoDokumentFenster.hpp"
#include "KelvoUI/qt/windows/KelvoFensterAnsicht.hpp"

namespace kelvo::preferences {
class PreferencesStore;
}

namespace kelvo::app {

class CADAppState;
class ContentView;

class CADHauptfenster : public ui::KelvoDokumentFenster {
    Q_OBJECT
public:
    static constexpr int standardBreite = 1400;
    static constexpr int standardHoehe = 900;
    static constexpr int mindestBreite = 1024;
    static constexpr int mindestHoehe = 700;

    explicit CADHauptfenster(CADAppState& ablage, QWidget* parent = nullptr);

    ContentView* inhalt() const { return inhalt_; }
    // Shows the window again after it was closed, raised and active.
    void zeigeVorn();

protected:
    // The window guard: every changed session is asked in tab order; the first refusal keeps it open.
    void closeEvent(QCloseEvent* event) override;

private:
    CADAppState& ablage_;
    ContentView* inhalt_ = nullptr;
};

// A window of its own for the document of `ansicht`, deleted on close. It closes itself when its
// document can be neither taken over nor opened.
ui::KelvoDokumentFenster* oeffneDokumentFenster(CADAppState& hauptAblage,
                                                const ui::KelvoFensterAnsicht& ansicht,
                                                preferences::PreferencesStore* einstellungen);

} // namespace kelvo::app

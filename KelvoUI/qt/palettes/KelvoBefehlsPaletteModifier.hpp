// Lets a window's content show the command palette: an overlay over the content that, while the
// palette control shows in this content's window, catches clicks outside the panel (they close it)
// and holds the panel 80 px below the top, centred.
#pragma once

#include <functional>

#include <QPointer>
#include <QWidget>

#include "KelvoUI/qt/palettes/KelvoBefehlsKatalog.hpp"

namespace kelvo::ui {

class KelvoBefehlsPaletteSteuerung;
class KelvoBefehlsPaletteView;

// Main thread only. A child of the content; hidden while the palette is not shown here.
class KelvoBefehlsPaletteModifier : public QWidget {
    Q_OBJECT
public:
    static constexpr int abstandOben = 80;

    // `katalog` is asked once per showing; the shared control shows and hides the palette.
    KelvoBefehlsPaletteModifier(QWidget* inhalt, std::function<KelvoBefehlsKatalog()> katalog);
    // The same with the caller's control (tests keep their own).
    KelvoBefehlsPaletteModifier(QWidget* inhalt, std::function<KelvoBefehlsKatalog()> katalog,
                                KelvoBefehlsPaletteSteuerung& steuerung);

    // The panel while it shows here, else null.
    KelvoBefehlsPaletteView* panel() const { return panel_.data(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void aktualisieren();
    void platzieren();

    QWidget* inhalt_;
    std::function<KelvoBefehlsKatalog()> katalog_;
    KelvoBefehlsPaletteSteuerung& steuerung_;
    QPointer<KelvoBefehlsPaletteView> panel_;
};

} // namespace kelvo::ui

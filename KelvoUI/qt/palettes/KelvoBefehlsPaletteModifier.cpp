#include "KelvoUI/qt/palettes/KelvoBefehlsPaletteModifier.hpp"

#include <QEvent>
#include <QMouseEvent>

#include "KelvoUI/qt/controls/MainThread.hpp"
#include "KelvoUI/qt/palettes/KelvoBefehlsPaletteSteuerung.hpp"
#include "KelvoUI/qt/palettes/KelvoBefehlsPaletteView.hpp"

namespace kelvo::ui {

KelvoBefehlsPaletteModifier::KelvoBefehlsPaletteModifier(QWidget* inhalt,
                                                         std::function<KelvoBefehlsKatalog()> katalog)
    : KelvoBefehlsPaletteModifier(inhalt, std::move(katalog), KelvoBefehlsPaletteSteuerung::shared()) {}

KelvoBefehlsPaletteModifier::KelvoBefehlsPaletteModifier(QWidget* inhalt,
                                                         std::function<KelvoBefehlsKatalog()> katalog,
                                                         KelvoBefehlsPaletteSteuerung& steuerung)
    : QWidget(inhalt)
    , inhalt_(inhalt)
    , katalog_(std::move(katalog))
    , steuerung_(steuerung) {
    assertMainThread();
    setObjectName("palette.overlay");
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
    inhalt_->installEventFilter(this);
    connect(&steuerung_, &KelvoBefehlsPaletteSteuerung::geaendert, this,
            &KelvoBefehlsPaletteModifier::aktualisieren);
    aktualisieren();
}

void KelvoBefehlsPaletteModifier::aktualisieren() {
    // Compared by identity with the control's window: another window's content shows nothing.
    const bool zeigen = steuerung_.zeigtIn(inhalt_->window());
    if (zeigen && !panel_) {
        setGeometry(inhalt_->rect());
        KelvoBefehlsPaletteSteuerung* steuerung = &steuerung_;
        panel_ = new KelvoBefehlsPaletteView(
            katalog_ ? katalog_() : KelvoBefehlsKatalog(std::vector<KelvoBefehl>{}),
            [steuerung] { steuerung->schliessen(); }, this);
        platzieren();
        show();
        raise();
        panel_->show();
    } else if (!zeigen && panel_) {
        // Later: the panel may be inside one of its own handlers.
        panel_->hide();
        panel_->deleteLater();
        panel_ = nullptr;
        hide();
    }
}

void KelvoBefehlsPaletteModifier::platzieren() {
    if (!panel_) return;
    panel_->adjustSize();
    panel_->move((width() - panel_->width()) / 2, abstandOben);
}

bool KelvoBefehlsPaletteModifier::eventFilter(QObject* watched, QEvent* event) {
    if (watched == inhalt_ && event->type() == QEvent::Resize) {
        setGeometry(inhalt_->rect());
        platzieren();
    }
    return QWidget::eventFilter(watched, event);
}

void KelvoBefehlsPaletteModifier::mousePressEvent(QMouseEvent* event) {
    event->accept();
    steuerung_.schliessen();
}

} // namespace kelvo::ui

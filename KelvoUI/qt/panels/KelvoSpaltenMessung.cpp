#include "KelvoUI/qt/panels/KelvoSpaltenMessung.hpp"

#include <QEvent>
#include <QWidget>

namespace kelvo::ui {

namespace {

// What the content needs, not what it was given: a scrolling column is stretched to fill its viewport.
double benoetigteHoehe(const QWidget& inhalt) {
    if (!inhalt.layout()) return inhalt.height();
    return inhalt.hasHeightForWidth() ? inhalt.heightForWidth(inhalt.width()) : inhalt.sizeHint().height();
}

} // namespace

KelvoSpaltenHaken& KelvoSpaltenMessung::inspector() {
    static KelvoSpaltenHaken haken;
    return haken;
}

KelvoSpaltenHaken& KelvoSpaltenMessung::sidebar() {
    static KelvoSpaltenHaken haken;
    return haken;
}

KelvoSpaltenMass::KelvoSpaltenMass(QWidget* inhalt, QWidget* spalte, KelvoSpaltenHaken& (*haken)())
    : QObject(inhalt)
    , inhalt_(inhalt)
    , spalte_(spalte)
    , haken_(haken) {
    inhalt->installEventFilter(this);
    if (spalte != inhalt) spalte->installEventFilter(this);
}

bool KelvoSpaltenMass::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched == inhalt_)
        melde(true);
    else if ((event->type() == QEvent::Resize && (watched == inhalt_ || watched == spalte_)) ||
             (event->type() == QEvent::LayoutRequest && watched == inhalt_))
        melde(false);
    return false;
}

void KelvoSpaltenMass::melde(bool immer) {
    const double inhalt = benoetigteHoehe(*inhalt_);
    const double spalte = spalte_->height();
    if (!immer && inhalt == letzteInhalt_ && spalte == letzteSpalte_) return;
    letzteInhalt_ = inhalt;
    letzteSpalte_ = spalte;
    if (!inhalt_->isVisible()) return;
    if (const auto& haken = haken_(); haken) haken(inhalt, spalte);
}

} // namespace kelvo::ui

/*
 * Places a caption and a control in one of two forms. einzeiligAb derives the least width for one
 * line from the current texts and size hints; heightForWidth and setGeometry both decide by it, so
 * the height reported matches the form that is laid out. The class caches none of these widths, so
 * a changed text counts at the next call. With Art::wert the control must be a KelvoBeschriftung,
 * because it is cast to one unchecked.
 */
#include "KelvoUI/qt/controls/KelvoZeilenLayout.hpp"

#include <QWidget>
#include <algorithm>

#include "KelvoUI/qt/controls/KelvoBeschriftung.hpp"

namespace kelvo::ui {

KelvoZeilenLayout::KelvoZeilenLayout(Art art, KelvoBeschriftung* beschriftung, QWidget* control,
                                     QWidget* parent)
    : QLayout(parent)
    , art_(art)
    , beschriftung_(beschriftung)
    , control_(control) {
    setContentsMargins(0, 0, 0, 0);
    // addWidget gives the widget to the parent and wraps it in an item that arrives through
    // addItem. The placing itself uses beschriftung_ and control_; the items serve Qt's own walk
    // through the layout.
    addWidget(beschriftung);
    addWidget(control);
}

KelvoZeilenLayout::~KelvoZeilenLayout() {
    // The layout owns the items but not the widgets, which belong to their parent.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void KelvoZeilenLayout::addItem(QLayoutItem* item) {
    items_.append(item);
}

int KelvoZeilenLayout::count() const {
    return static_cast<int>(items_.size());
}

QLayoutItem* KelvoZeilenLayout::itemAt(int index) const {
    // Qt counts upward until it gets null, so an index past the end is an ordinary call.
    return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

QLayoutItem* KelvoZeilenLayout::takeAt(int index) {
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

int KelvoZeilenLayout::einzeiligAb() const {
    const int control = art_ == Art::wert ? static_cast<KelvoBeschriftung*>(control_)->volleBreite()
                                          : control_->sizeHint().width();
    switch (art_) {
    case Art::feld:
        // A caption of 50 and a control of 80 need 64 + 4 + 80 = 148, raised to 164; a caption of
        // 90 needs 90 + 4 + 80 = 174.
        return std::max(feldMindestBreite, feldBeschriftungsBreite() + abstand + control);
    case Art::schalter:
        // The stack's spacing lies on both sides of the spacer between caption and switch.
        return beschriftung_->volleBreite() + abstand + abstand + control;
    case Art::wert:
        return beschriftung_->volleBreite() + abstand + wertLueckeMin + abstand + control;
    }
    return 0;
}

int KelvoZeilenLayout::feldBeschriftungsBreite() const {
    // A caption longer than the column widens it: cut, a caption in another language says nothing.
    return std::max(beschriftungsBreite, beschriftung_->volleBreite());
}

QSize KelvoZeilenLayout::sizeHint() const {
    return {einzeiligAb(), zeilenHoehe};
}

QSize KelvoZeilenLayout::minimumSize() const {
    // A least width of 0 lets the parent make the row narrower than the one-line form; with the
    // size hint's width here the stacked form would not be reached.
    return {0, zeilenHoehe};
}

int KelvoZeilenLayout::controlHoehe(int breite) const {
    if (control_->hasHeightForWidth()) return control_->heightForWidth(breite);
    return control_->sizeHint().height();
}

int KelvoZeilenLayout::gestapelteHoehe(int breite) const {
    const int caption = beschriftung_->hoeheUmbrochen(breite);
    const int control = art_ == Art::wert ? static_cast<KelvoBeschriftung*>(control_)->hoeheUmbrochen(breite)
                                          : controlHoehe(breite);
    // A caption wrapped to 32 over a control 20 high takes 2 + 32 + 4 + 20 + 2 = 60.
    return std::max(zeilenHoehe, polster + caption + abstand + control + polster);
}

int KelvoZeilenLayout::heightForWidth(int width) const {
    return einzeilig(width) ? zeilenHoehe : gestapelteHoehe(width);
}

void KelvoZeilenLayout::setGeometry(const QRect& rect) {
    // The base class stores the rectangle that geometry() returns.
    QLayout::setGeometry(rect);
    const int breite = rect.width();
    auto* caption = beschriftung_;
    if (einzeilig(breite)) {
        caption->setEineZeile(true);
        // Extra height is split evenly above and below the line; in a rectangle lower than 20 the
        // line starts at the top.
        const int oben = rect.y() + std::max(0, (rect.height() - zeilenHoehe) / 2);
        const int hoch = std::min(zeilenHoehe, std::max(controlHoehe(breite), 0));
        switch (art_) {
        case Art::feld: {
            const int b = feldBeschriftungsBreite();
            caption->setGeometry(rect.x(), oben, b, zeilenHoehe);
            const int x = rect.x() + b + abstand;
            // In a row 200 wide with the caption column at 64, the control starts at 68 and takes
            // the remaining 132.
            control_->setGeometry(x, oben + (zeilenHoehe - hoch) / 2, rect.x() + breite - x, hoch);
            break;
        }
        case Art::schalter: {
            const int b = caption->volleBreite();
            caption->setGeometry(rect.x(), oben, b, zeilenHoehe);
            const QSize s = control_->sizeHint();
            control_->setGeometry(rect.x() + b + abstand + abstand, oben + (zeilenHoehe - s.height()) / 2,
                                  s.width(), s.height());
            break;
        }
        case Art::wert: {
            const int b = caption->volleBreite();
            caption->setGeometry(rect.x(), oben, b, zeilenHoehe);
            static_cast<KelvoBeschriftung*>(control_)->setEineZeile(true);
            const int w = static_cast<KelvoBeschriftung*>(control_)->volleBreite();
            control_->setGeometry(rect.x() + breite - w, oben, w, zeilenHoehe);
            break;
        }
        }
        return;
    }
    caption->setEineZeile(false);
    if (art_ == Art::wert) static_cast<KelvoBeschriftung*>(control_)->setEineZeile(false);
    // From here the steps follow the sum in gestapelteHoehe; change both together, or the control
    // is cut off or leaves a gap.
    int y = rect.y() + polster;
    const int ch = caption->hoeheUmbrochen(breite);
    caption->setGeometry(rect.x(), y, breite, ch);
    y += ch + abstand;
    switch (art_) {
    case Art::feld:
        control_->setGeometry(rect.x(), y, breite, controlHoehe(breite));
        break;
    case Art::schalter: {
        const QSize s = control_->sizeHint();
        // The switch keeps its own size here, while a field or a value takes the full width.
        control_->setGeometry(rect.x(), y, s.width(), s.height());
        break;
    }
    case Art::wert: {
        auto* wert = static_cast<KelvoBeschriftung*>(control_);
        control_->setGeometry(rect.x(), y, breite, wert->hoeheUmbrochen(breite));
        break;
    }
    }
}

} // namespace kelvo::ui

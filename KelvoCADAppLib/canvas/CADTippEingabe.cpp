/*
 * Wires one text field and two buttons to three callbacks that the owner assigns. Typing goes to
 * textGeaendert, while Return in the field, a click on the confirm button and Ctrl+Return all end
 * in bestaetigt, which carries no value, so the owner fetches it with text(). Each callback is
 * tested when it is due, so it may be set after construction or left empty. Nothing here parses
 * the text or hides the panel.
 */
#include "KelvoCADAppLib/canvas/CADTippEingabe.hpp"

#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/tokens/StetigeEcken.hpp"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace kelvo::app {

CADTippEingabe::CADTippEingabe(const QString& name, QWidget* parent)
    : QFrame(parent)
    , beschriftung_(new QLabel(this))
    , feld_(new QLineEdit(this))
    , setzen_(new QPushButton(this))
    , abbrechen_(new QPushButton(this)) {
    setObjectName(name);
    // The children's names hang off the panel's: "mass" gives "mass.feld", so two panels with
    // different names stay distinguishable.
    feld_->setObjectName(name + QStringLiteral(".feld"));
    setzen_->setObjectName(name + QStringLiteral(".setzen"));
    abbrechen_->setObjectName(name + QStringLiteral(".abbrechen"));
    feld_->setFixedWidth(90);
    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(10, 10, 10, 10);
    zeile->addWidget(beschriftung_);
    zeile->addWidget(feld_);
    zeile->addWidget(setzen_);
    zeile->addWidget(abbrechen_);
    // Key events go to whichever child has the focus, so all three are watched; with the field
    // alone, Ctrl+Escape would do nothing once a button had the focus.
    feld_->installEventFilter(this);
    setzen_->installEventFilter(this);
    abbrechen_->installEventFilter(this);
    connect(feld_, &QLineEdit::returnPressed, this, [this] {
        if (bestaetigt) bestaetigt();
    });
    // textEdited, unlike textChanged, stays silent on setText(), so setzeText() does not come back
    // as typing.
    connect(feld_, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (textGeaendert) textGeaendert(t);
    });
    connect(setzen_, &QPushButton::clicked, this, [this] {
        if (bestaetigt) bestaetigt();
    });
    connect(abbrechen_, &QPushButton::clicked, this, [this] {
        if (abgebrochen) abgebrochen();
    });
}

void CADTippEingabe::setzeBeschriftung(const QString& text) {
    beschriftung_->setText(text);
}

void CADTippEingabe::setzeFeld(const QString& platzhalter, const QString& zugaenglicherName) {
    feld_->setPlaceholderText(platzhalter);
    feld_->setAccessibleName(zugaenglicherName);
}

void CADTippEingabe::setzeKnoepfe(const QString& setzen, const QString& setzenName, const QString& abbrechen,
                                  const QString& abbrechenName) {
    setzen_->setText(setzen);
    setzen_->setAccessibleName(setzenName);
    abbrechen_->setText(abbrechen);
    abbrechen_->setAccessibleName(abbrechenName);
}

void CADTippEingabe::setzeText(const QString& text) {
    if (feld_->text() != text) feld_->setText(text);
}

QString CADTippEingabe::text() const {
    return feld_->text();
}

bool CADTippEingabe::eventFilter(QObject* objekt, QEvent* e) {
    if (e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride) {
        auto* taste = static_cast<QKeyEvent*>(e);
        const bool strg = taste->modifiers().testFlag(Qt::ControlModifier);
        // Key_Enter is the number pad's key.
        const bool setzen = strg && (taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter);
        const bool abbrechen = strg && taste->key() == Qt::Key_Escape;
        if (!setzen && !abbrechen) return QFrame::eventFilter(objekt, e);
        // Qt asks with ShortcutOverride before it tries shortcuts; accepting makes the key arrive
        // as an ordinary KeyPress, which then runs the action below, once.
        if (e->type() == QEvent::ShortcutOverride) {
            // The focused entry owns these keys, before any window action.
            taste->accept();
            return true;
        }
        const auto& aktion = setzen ? bestaetigt : abgebrochen;
        if (aktion) aktion();
        // Consumed even without a callback; passed on, Ctrl+Return could also make the field emit
        // returnPressed and confirm twice.
        return true;
    }
    return QFrame::eventFilter(objekt, e);
}

void CADTippEingabe::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The theme is looked up at each paint, so a repaint is enough to follow a change.
    painter.setBrush(ui::qColor(ui::DesignTokens::Color::surfaceOverlay(ui::kelvoTheme(this))));
    painter.drawPath(ui::stetigesRundRechteck(QRectF(rect()), 10));
}

} // namespace kelvo::app

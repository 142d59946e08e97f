/*
 * Keeps a text field in step with its owner's value through two pieces of state: the last text the
 * owner gave and a flag for edits not yet handed over. Typing raises the flag; Return and focus
 * loss both run uebernehmen, which hands the number to the callback. The owner answers through
 * setText, which fills the field only while the flag is down. Losing focus ends every edit by
 * showing the owner's text again.
 */
#include "KelvoCADAppLib/tools/PaletteFeld.hpp"

#include "KelvoUI/design/DesignTokens.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"
#include "KelvoUI/qt/palettes/KelvoDezimalText.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>

namespace kelvo::app {

PaletteFeld::PaletteFeld(const QString& titel, const QString& text, std::function<void(double)> commit,
                         bool mitBeschriftung, QWidget* parent)
    : QWidget(parent)
    , wertText_(text)
    , commit_(std::move(commit)) {
    const int hoehe = static_cast<int>(ui::DesignTokens::Layout::fieldHeight);
    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(4);
    // The caption names the value; its unit goes without saying.
    const QString name = titelOhneEinheit(titel);
    beschriftung_ = new ui::KelvoThemaText(name, ui::DesignTokens::Typography::caption,
                                           ui::KelvoThemaText::Rolle::standard, this);
    beschriftung_->setObjectName(QStringLiteral("beschriftung"));
    beschriftung_->setMinimumWidth(beschriftung_->sizeHint().width());
    beschriftung_->setVisible(mitBeschriftung);
    zeile->addWidget(beschriftung_);
    rahmen_ = new QWidget(this);
    rahmen_->setFixedSize(breite, hoehe);
    auto* innen = new QHBoxLayout(rahmen_);
    innen->setContentsMargins(4, 2, 4, 2);
    eingabe_ = new QLineEdit(text, rahmen_);
    eingabe_->setPlaceholderText(titel);
    eingabe_->setAccessibleName(name);
    eingabe_->setFont(ui::kelvoFont(ui::DesignTokens::Typography::fieldValue));
    eingabe_->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    // The field draws the rounded border itself, so it follows the theme of whatever hosts it.
    eingabe_->setFrame(false);
    // The frame's height less the inner layout's margins of 2 px above and below.
    eingabe_->setFixedHeight(hoehe - 4);
    innen->addWidget(eingabe_);
    zeile->addWidget(rahmen_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    eingabe_->installEventFilter(this);
    setFocusProxy(eingabe_);
    // textEdited fires for user input only, not for setText, so showing the owner's value never
    // counts as an edit.
    connect(eingabe_, &QLineEdit::textEdited, this, [this] { bearbeitet_ = true; });
    connect(eingabe_, &QLineEdit::returnPressed, this, [this] { uebernehmen(); });
}

QString PaletteFeld::titelOhneEinheit(const QString& titel) {
    QString ohne = titel;
    for (const QString& einheit : {QStringLiteral(" (mm)"), QStringLiteral(" (°)")})
        ohne.remove(einheit);
    return ohne;
}

std::optional<double> PaletteFeld::lese(const QString& text) {
    QString punkte = text;
    // Both separators are accepted: "2,5" is read as 2.5.
    punkte.replace(QLatin1Char(','), QLatin1Char('.'));
    return ui::leseDezimal(punkte.toStdString());
}

QString PaletteFeld::titel() const {
    return beschriftung_->text();
}

bool PaletteFeld::fokussiert() const {
    return eingabe_->hasFocus();
}

void PaletteFeld::setText(const QString& text) {
    wertText_ = text;
    // During an edit the new value is only stored; it appears when focus leaves.
    if (!bearbeitet_) zeige(text);
}

void PaletteFeld::zeige(const QString& text) {
    // Setting equal text again would still move the cursor and clear the undo history.
    if (eingabe_->text() != text) eingabe_->setText(text);
    bearbeitet_ = false;
}

void PaletteFeld::uebernehmen() {
    if (!bearbeitet_) return;
    const auto zahl = lese(eingabe_->text());
    // The flag stays up here, so setText cannot overwrite the unfinished text.
    if (!zahl) return;
    // Consumed: the owner's answer (possibly a clamped value) is shown even while the field has focus.
    bearbeitet_ = false;
    if (commit_) commit_(*zahl);
}

void PaletteFeld::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(palette().color(eingabe_->hasFocus() ? QPalette::Highlight : QPalette::Mid), 1));
    p.setBrush(palette().color(QPalette::Base));
    const double r = ui::DesignTokens::Layout::fieldCornerRadius;
    // A 1 px pen is centred on its path, so the half-pixel inset keeps the border inside the frame
    // and sharp.
    p.drawRoundedRect(QRectF(rahmen_->geometry()).adjusted(0.5, 0.5, -0.5, -0.5), r, r);
}

bool PaletteFeld::eventFilter(QObject* watched, QEvent* event) {
    // The border's colour depends on the input's focus, but this widget paints it and must be told
    // to repaint.
    if (watched == eingabe_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    if (watched == eingabe_ && event->type() == QEvent::FocusOut) {
        // Must run before zeige, which replaces the typed text and lowers the flag.
        uebernehmen();
        // Text that was no number, or a value the owner overtook meanwhile.
        zeige(wertText_);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kelvo::app

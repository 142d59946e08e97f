/*
 * Turns an optional contrast result into an icon, a line of text and one accessible name.
 * setResult stores the result and aktualisiere derives the text from it; the icon holds no state
 * and asks the hint while painting, so a repaint is enough to bring it up to date. The static
 * functions map a result to its state, and a state to glyph and colour, without needing a widget.
 */
#include "KelvoUI/qt/colour/ContrastHint.hpp"

#include <QHBoxLayout>
#include <QPainter>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"
#include "KelvoUI/qt/controls/KelvoZugangsMarken.hpp"
#include "KelvoUI/qt/glyphs/KelvoGlyphView.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

namespace kelvo::ui {

namespace {

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

// The verdict's icon at toolbar size; its colour is asked of the hint at every paint, so a theme
// change needs no bookkeeping.
class Symbol : public QWidget {
public:
    explicit Symbol(ContrastHint* hint)
        : QWidget(hint)
        , hint_(hint) {
        const int seite =
            static_cast<int>(DesignTokens::Layout::punkte(DesignTokens::Layout::GlyphSize::toolbar));
        setFixedSize(seite, seite);
        // Mouse events over the icon go to the hint beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter maler(this);
        const DesignTokens::Theme theme = kelvoTheme(this);
        const auto zustand = hint_->zustand();
        // The fixed square size lets width() stand for the glyph's whole side.
        KelvoGlyphView::zeichne(maler, ContrastHint::glyph(zustand), false, width(),
                                ContrastHint::symbolFarbe(zustand, theme), theme);
    }

private:
    // A plain pointer is enough: the hint is the parent and destroys this child with itself.
    ContrastHint* hint_;
};

} // namespace

ContrastHint::ContrastHint(std::optional<KelvoContrast::Result> result, QWidget* parent)
    : QWidget(parent)
    , result_(result) {
    // One element that says everything by its name: icon and text are not offered on their own.
    KelvoZugangsMarken::einrichten(this);
    KelvoZugangsMarken::setzeRolle(this, QAccessible::StaticText);
    KelvoZugangsMarken::setzeOhneKinder(this);
    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(6);
    symbol_ = new Symbol(this);
    // Starts empty; aktualisiere fills it at the end of the constructor, when both parts exist.
    text_ =
        new KelvoThemaText({}, DesignTokens::Typography::caption, KelvoThemaText::Rolle::textSecondary, this);
    text_->setWordWrap(true);
    text_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    zeile->addWidget(symbol_, 0, Qt::AlignVCenter);
    // The stretch gives the text all width the icon leaves over, and wrapping uses it.
    zeile->addWidget(text_, 1, Qt::AlignVCenter);
    aktualisiere();
}

void ContrastHint::setResult(std::optional<KelvoContrast::Result> result) {
    result_ = result;
    aktualisiere();
}

// An absent result is a state of its own and not a failed check, so it is tested before passes()
// is asked.
ContrastHint::Zustand ContrastHint::zustand(const std::optional<KelvoContrast::Result>& result) {
    if (!result) return Zustand::unreadable;
    return result->passes() ? Zustand::pass : Zustand::fail;
}

KelvoGlyph ContrastHint::glyph(Zustand zustand) {
    // Without a default label a compiler can warn when a new state is not handled; the return
    // after the switch serves the unreadable state.
    switch (zustand) {
    case Zustand::pass:
        return KelvoGlyph::checkCircle;
    case Zustand::fail:
        return KelvoGlyph::warning;
    case Zustand::unreadable:
        break;
    }
    return KelvoGlyph::question;
}

// The green is the same in every theme, while the other two colours are taken from the theme
// passed in.
QColor ContrastHint::symbolFarbe(Zustand zustand, const DesignTokens::Theme& theme) {
    switch (zustand) {
    case Zustand::pass:
        return QColor(0x34, 0xC7, 0x59);
    case Zustand::fail:
        return qColor(DesignTokens::Color::warning(theme));
    case Zustand::unreadable:
        break;
    }
    return qColor(theme.textSecondary);
}

QString ContrastHint::zeilenText(const std::optional<KelvoContrast::Result>& result) {
    // Without a result there is no ratio to show, so the note stands alone.
    if (!result) return qt(L10n::resolve("a11y.contrast.unreadable"));
    const char* urteil = result->passes() ? "a11y.contrast.pass" : "a11y.contrast.fail";
    return qt(L10n::resolve(urteil) + " \u00B7 " + result->displayText());
}

// Has to run after every change of result_, since text and accessible name are stored copies. Both
// come from the same string, so what is read out matches what is shown.
void ContrastHint::aktualisiere() {
    const QString text = zeilenText(result_);
    text_->setText(text);
    // One element for assistive technologies: the parts say nothing of their own.
    text_->setAccessibleName(QString());
    symbol_->setAccessibleName(QString());
    setAccessibleName(qt(L10n::resolve("a11y.contrast.title")) + QStringLiteral(": ") + text);
    // The icon has no property that changed, so its repaint must be requested.
    symbol_->update();
    // A new text may wrap to another number of lines, so the surrounding layout is told to ask for
    // the size again.
    updateGeometry();
}

} // namespace kelvo::ui

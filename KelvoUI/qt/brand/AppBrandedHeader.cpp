/*
 * Lines up an app's glyph and name in a row, each of them optional. The glyph gets the accent
 * colour once, in the constructor, while the name's colour is taken from the theme again after
 * every palette or parent change. The constructor applies the theme last, when the label already
 * exists.
 */
#include "KelvoUI/qt/brand/AppBrandedHeader.hpp"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

#include "KelvoUI/qt/glyphs/KelvoGlyphView.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTextfarbe.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

namespace kelvo::ui {

AppBrandedHeader::AppBrandedHeader(AppIdentity identity, bool showIcon, bool showName, QWidget* parent)
    : QWidget(parent)
    , identity_(std::move(identity)) {
    auto* reihe = new QHBoxLayout(this);
    reihe->setContentsMargins(0, 0, 0, 0);
    reihe->setSpacing(static_cast<int>(DesignTokens::Layout::smallPadding));
    if (showIcon) {
        icon_ = new KelvoGlyphView(identity_.glyph, false, DesignTokens::Layout::GlyphSize::toolbar, this);
        // The glyph outline takes the text colour.
        setKelvoTextfarbe(icon_, qColor(identity_.accentColor));
        reihe->addWidget(icon_, 0, Qt::AlignVCenter);
    }
    if (showName) {
        // Shown verbatim: an app's name is never translated.
        name_ = new QLabel(QString::fromStdString(identity_.name), this);
        name_->setFont(kelvoFont(DesignTokens::Typography::headline));
        name_->setTextFormat(Qt::PlainText);
        reihe->addWidget(name_, 0, Qt::AlignVCenter);
    }
    // With nothing to show, the header keeps to its size hint and a surrounding layout does not
    // stretch it.
    if (!showIcon && !showName) setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    themaAbgleichen();
}

void AppBrandedHeader::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A new parent counts as well, since the theme may come from an ancestor.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange) themaAbgleichen();
}

void AppBrandedHeader::themaAbgleichen() {
    // The name follows the theme in effect, the dark one where no ancestor sets any.
    if (name_ != nullptr) setKelvoTextfarbe(name_, qColor(kelvoTheme(this).textPrimary));
}

} // namespace kelvo::ui

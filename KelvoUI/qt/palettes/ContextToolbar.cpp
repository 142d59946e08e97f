#include "KelvoUI/qt/palettes/ContextToolbar.hpp"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/controls/KelvoTooltipModifier.hpp"
#include "KelvoUI/qt/controls/KelvoZugangsMarken.hpp"
#include "KelvoUI/qt/palettes/KelvoGlyphKnopf.hpp"
#include "KelvoUI/qt/palettes/KelvoLeistenTeiler.hpp"
#include "KelvoUI/qt/palettes/KelvoVorrangLayout.hpp"
#include "KelvoUI/qt/panels/KelvoThemenText.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

namespace kelvo::ui {

namespace {

QString text(const char* key) {
    return QString::fromStdString(L10n::resolve(key));
}

} // namespace

ContextToolbar::ContextToolbar(const QString& toolName, QWidget* content, QWidget* erweitert, QWidget* parent)
    : QWidget(parent)
    , toolName_(toolName)
    // The first tool counts as seen: starting from an empty name, a first change to a tool without
    // a name would count as no change and leave the previous tool's extra row open.
    , zuletztGezeigtesWerkzeug_(toolName) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* stapel = new QVBoxLayout(this);
    stapel->setContentsMargins(0, 0, 0, 0);
    stapel->setSpacing(0);

    grundzeile_ = new QWidget(this);
    grundzeile_->setObjectName(QStringLiteral("contextToolbar.grundzeile"));
    grundzeile_->setFixedHeight(height);
    grundzeile_->setAccessibleName(text("contextToolbar.title"));
    auto* zeile = new KelvoVorrangLayout(grundzeile_);
    zeile->setContentsMargins(6, 0, 6, 0);
    zeile->setSpacing(9);
    werkzeug_ = new KelvoThemenText(toolName_, &DesignTokens::Theme::textSecondary, grundzeile_);
    // Caption for the tool name alone: the controls keep their own size.
    werkzeug_->setFont(kelvoFont(DesignTokens::Typography::caption));
    zeile->addWidget(werkzeug_, KelvoVorrangLayout::Vorrang::fest);
    zeile->addWidget(new KelvoLeistenTeiler(grundzeile_), KelvoVorrangLayout::Vorrang::fest);
    if (!content) content = new QWidget;
    zeile->addWidget(content, KelvoVorrangLayout::Vorrang::normal);
    zeile->addFlexibel();
    if (erweitert) {
        mehr_ = new KelvoGlyphKnopf(KelvoGlyph::caretDown, DesignTokens::Layout::GlyphSize::toolbar, 16,
                                    grundzeile_);
        KelvoZugangsMarken::einrichten(mehr_);
        mehr_->setObjectName(QStringLiteral("contextToolbar.more"));
        mehr_->setAccessibleName(text("contextToolbar.more"));
        kelvoTooltip(mehr_, text("contextToolbar.more"));
        connect(mehr_, &QAbstractButton::clicked, this, [this] { setErweitertOffen(!erweitertOffen_); });
        zeile->addWidget(mehr_, KelvoVorrangLayout::Vorrang::fest);
    }
    stapel->addWidget(grundzeile_);

    if (erweitert) {
        erweiterteZeile_ = new QWidget(this);
        erweiterteZeile_->setObjectName(QStringLiteral("contextToolbar.erweitert"));
        auto* innen = new QHBoxLayout(erweiterteZeile_);
        innen->setContentsMargins(6, 4, 6, 4);
        innen->setSpacing(0);
        innen->addWidget(erweitert);
        innen->addStretch(1);
        stapel->addWidget(erweiterteZeile_);
        // The toolbar's height is fixed by hand: a change of the extra content must reach it.
        erweiterteZeile_->installEventFilter(this);
    }
    beschreiben();
}

void ContextToolbar::setToolName(const QString& toolName) {
    toolName_ = toolName;
    werkzeug_->setText(toolName_);
    if (toolName != zuletztGezeigtesWerkzeug_) {
        zuletztGezeigtesWerkzeug_ = toolName;
        erweitertOffen_ = false;
    }
    beschreiben();
}

void ContextToolbar::setErweitertOffen(bool offen) {
    erweitertOffen_ = offen;
    beschreiben();
}

void ContextToolbar::beschreiben() {
    werkzeug_->setAccessibleName(text("contextToolbar.activeTool") + QStringLiteral(": ") + toolName_);
    if (erweiterteZeile_) erweiterteZeile_->setVisible(erweitertOffen_);
    if (mehr_) {
        mehr_->setGlyph(erweitertOffen_ ? KelvoGlyph::caretUp : KelvoGlyph::caretDown);
        KelvoZugangsMarken::setzeAusgewaehlt(mehr_, erweitertOffen_);
    }
    const int h = height + (erweiterteZeile_ && erweitertOffen_ ? erweiterteZeile_->sizeHint().height() : 0);
    setFixedHeight(h);
    update();
}

bool ContextToolbar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == erweiterteZeile_ && event->type() == QEvent::LayoutRequest && erweitertOffen_)
        beschreiben();
    return QWidget::eventFilter(watched, event);
}

void ContextToolbar::paintEvent(QPaintEvent*) {
    const auto theme = kelvoTheme(this);
    QPainter painter(this);
    painter.fillRect(rect(), qColor(theme.backgroundSecondary));
    // Under the extra row while it is open, drawn over the toolbar.
    const int unten = size().height();
    painter.fillRect(QRect(0, unten - 1, size().width(), 1), qColor(theme.separator));
}

ContextToolbarField::ContextToolbarField(const QString& label, QWidget* control, QWidget* parent)
    : QWidget(parent)
    , control_(control) {
    auto* zeile = new KelvoVorrangLayout(this);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(4);
    auto* beschriftung = new KelvoThemenText(label, &DesignTokens::Theme::textSecondary, this);
    beschriftung->setFont(kelvoFont(DesignTokens::Typography::caption));
    // Read as one element: the label is said by the row and its control, never on its own.
    KelvoZugangsMarken::verbergenIn(this, beschriftung, QAccessible::Grouping);
    zeile->addWidget(beschriftung, KelvoVorrangLayout::Vorrang::fest);
    zeile->addWidget(control_, KelvoVorrangLayout::Vorrang::normal);
    setAccessibleName(label);
    control_->setAccessibleName(label);
}

} // namespace kelvo::ui

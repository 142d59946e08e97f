#include "KelvoAssetKit/qt/GrundbestandSection/GrundbestandKategorieKopf.hpp"

#include <QHBoxLayout>

#include "KelvoUI/qt/controls/KelvoThemaText.hpp"
#include "KelvoUI/qt/controls/KelvoZugangsMarken.hpp"
#include "KelvoUI/qt/glyphs/KelvoGlyphView.hpp"

namespace kelvo::assets {

GrundbestandKategorieKopf::GrundbestandKategorieKopf(const QString& name, const QString& anzahl,
                                                     QWidget* parent)
    : QToolButton(parent) {
    using G = ui::DesignTokens::Layout::GlyphSize;
    using Rolle = ui::KelvoThemaText::Rolle;
    namespace T = ui::DesignTokens::Typography;
    einrichten();
    setObjectName(QStringLiteral("stock.kategorie"));
    setCheckable(true);
    setAutoRaise(true);
    setAccessibleName(name);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(2, 2, 2, 2);
    zu_ = new ui::KelvoGlyphView(ui::KelvoGlyph::caretRight, false, G::status, this);
    zu_->setObjectName(QStringLiteral("stock.kategorie.chevron"));
    auf_ = new ui::KelvoGlyphView(ui::KelvoGlyph::caretDown, false, G::status, this);
    auf_->setObjectName(QStringLiteral("stock.kategorie.chevron"));
    auf_->hide();
    for (QWidget* w : {static_cast<QWidget*>(zu_), static_cast<QWidget*>(auf_)}) {
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
        ui::KelvoZugangsMarken::verbergen(w);
        zeile->addWidget(w);
    }
    connect(this, &QToolButton::toggled, this, [this](bool offen) {
        zu_->setVisible(!offen);
        auf_->setVisible(offen);
        if (!QAccessible::isActive()) return;
        QAccessible::State geaendert;
        geaendert.expanded = true;
        geaendert.collapsed = true;
        QAccessibleStateChangeEvent ereignis(this, geaendert);
        QAccessible::updateAccessibility(&ereignis);
    });
    auto* titel = new ui::KelvoThemaText(name, T::body, Rolle::textPrimary, this);
    titel->setObjectName(QStringLiteral("stock.kategorie.name"));
    titel->setAttribute(Qt::WA_TransparentForMouseEvents);
    zahl_ = new ui::KelvoThemaText(anzahl, T::caption, Rolle::textSecondary, this);
    zahl_->setObjectName(QStringLiteral("stock.kategorie.anzahl"));
    zahl_->setAttribute(Qt::WA_TransparentForMouseEvents);
    zeile->addWidget(titel);
    zeile->addStretch(1);
    zeile->addWidget(zahl_);
}

QSize GrundbestandKategorieKopf::sizeHint() const {
    return layout()->sizeHint();
}

QSize GrundbestandKategorieKopf::minimumSizeHint() const {
    return layout()->minimumSize();
}

// Open and closed, as a disclosure group says it; the check state behind the toggle is not told.
void GrundbestandKategorieKopf::zugangsZustand(QAccessible::State& zustand) const {
    zustand.checkable = false;
    zustand.checked = false;
    zustand.expandable = true;
    zustand.expanded = isChecked();
    zustand.collapsed = !isChecked();
}

} // namespace kelvo::assets

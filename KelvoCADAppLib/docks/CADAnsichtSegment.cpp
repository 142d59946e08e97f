#include "KelvoCADAppLib/docks/CADAnsichtSegment.hpp"

#include "KelvoCAD/model/CADEnum.hpp"
#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"
#include "KelvoUI/design/DesignTokens.hpp"
#include "KelvoUI/qt/controls/KelvoTooltipModifier.hpp"
#include "KelvoUI/qt/glyphs/KelvoGlyphView.hpp"
#include "KelvoUI/qt/tokens/StetigeEcken.hpp"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

#include <string>

namespace kelvo::app {

namespace {

ui::KelvoGlyph glyphFuer(cad::CADArbeitsbereich b) {
    switch (b) {
    case cad::CADArbeitsbereich::dreiD:
        return ui::KelvoGlyph::ansicht3D;
    case cad::CADArbeitsbereich::plan:
        return ui::KelvoGlyph::fileText;
    default:
        return ui::KelvoGlyph::plan;
    }
}

} // namespace

CADAnsichtSegment::CADAnsichtSegment(cad::CADArbeitsbereich bereich, QWidget* parent)
    : QWidget(parent)
    , bereich_(bereich) {
    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(2, 2, 2, 2);
    zeile->setSpacing(2);
    for (std::size_t i = 0; i < bereiche.size(); ++i) {
        const auto b = bereiche[i];
        auto* k = new QToolButton(this);
        k->setAutoRaise(true);
        k->setFixedSize(24, 20);
        const auto schluessel = "cad.tab." + std::string(cad::text(b));
        k->setObjectName(QString::fromStdString(schluessel));
        k->setAccessibleName(werkzeugText(schluessel));
        ui::kelvoTooltip(k, werkzeugText(schluessel));
        auto* innen = new QHBoxLayout(k);
        innen->setContentsMargins(0, 0, 0, 0);
        connect(k, &QToolButton::clicked, this, [this, b] {
            setArbeitsbereich(b);
            Q_EMIT gewaehlt(b);
        });
        zeile->addWidget(k, 0, Qt::AlignVCenter);
        knoepfe_[i] = k;
    }
    gesichter();
}

void CADAnsichtSegment::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange) return;
    for (std::size_t i = 0; i < bereiche.size(); ++i) {
        const auto text = werkzeugText("cad.tab." + std::string(cad::text(bereiche[i])));
        knoepfe_[i]->setAccessibleName(text);
        ui::kelvoTooltip(knoepfe_[i], text);
    }
}

void CADAnsichtSegment::setArbeitsbereich(cad::CADArbeitsbereich bereich) {
    if (bereich == bereich_) return;
    bereich_ = bereich;
    gesichter();
}

QToolButton* CADAnsichtSegment::knopf(cad::CADArbeitsbereich bereich) const {
    for (std::size_t i = 0; i < bereiche.size(); ++i)
        if (bereiche[i] == bereich) return knoepfe_[i];
    return nullptr;
}

bool CADAnsichtSegment::hervorgehoben(cad::CADArbeitsbereich bereich) const {
    const auto* k = knopf(bereich);
    const auto* g = k != nullptr ? k->findChild<ui::KelvoGlyphView*>() : nullptr;
    return g != nullptr && g->aktiv();
}

// The glyph view draws its highlight only from construction, so a change replaces the faces.
void CADAnsichtSegment::gesichter() {
    for (std::size_t i = 0; i < bereiche.size(); ++i) {
        auto* k = knoepfe_[i];
        delete k->findChild<ui::KelvoGlyphView*>();
        auto* g = new ui::KelvoGlyphView(glyphFuer(bereiche[i]), bereiche[i] == bereich_,
                                         ui::DesignTokens::Layout::GlyphSize::toolbar, k);
        g->setAttribute(Qt::WA_TransparentForMouseEvents);
        k->layout()->addWidget(g);
        k->layout()->setAlignment(g, Qt::AlignCenter);
    }
}

void CADAnsichtSegment::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor farbe = palette().color(QPalette::PlaceholderText);
    farbe.setAlphaF(0.12F);
    QPainterPath pfad = ui::stetigesRundRechteck(QRectF(rect()), 6);
    p.fillPath(pfad, farbe);
}

} // namespace kelvo::app

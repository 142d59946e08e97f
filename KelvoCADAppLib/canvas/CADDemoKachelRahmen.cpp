#include "KelvoCADAppLib/canvas/CADDemoKachelRahmen.hpp"

#include "KelvoCAD/commands/CADDemoKatalog.hpp"
#include "KelvoCADAppLib/canvas/CADWerkzeugBild.hpp"
#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"
#include "KelvoUI/qt/controls/KelvoThemaGlyph.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/tokens/StetigeEcken.hpp"

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPropertyAnimation>
#include <QVBoxLayout>

#include <string>

namespace kelvo::app {

namespace DT = ui::DesignTokens;
using Rolle = ui::KelvoThemaText::Rolle;

namespace {

class Platzhalter : public QWidget {
public:
    explicit Platzhalter(QWidget* parent)
        : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ui::qColor(DT::Color::surfaceOverlay(ui::kelvoTheme(this))));
        painter.drawPath(ui::stetigesRundRechteck(QRectF(rect()), 10));
    }
};

} // namespace

CADDemoKachelRahmen::CADDemoKachelRahmen(QWidget* parent)
    : QWidget(parent)
    , fabrik_(&CADDemoKachelRahmen::platzhalter)
    , effekt_(new QGraphicsOpacityEffect(this))
    , animation_(new QPropertyAnimation(effekt_, "opacity", this)) {
    setObjectName(QStringLiteral("demoKachelRahmen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    effekt_->setOpacity(0);
    setGraphicsEffect(effekt_);
    animation_->setDuration(dauerMs);
    animation_->setEasingCurve(QEasingCurve::OutCubic);
    connect(animation_, &QPropertyAnimation::finished, this, [this] {
        if (!werkzeug_) hide();
    });
    hide();
}

double CADDemoKachelRahmen::deckkraft() const {
    return effekt_->opacity();
}

void CADDemoKachelRahmen::zeige(std::optional<cad::Werkzeug> werkzeug) {
    if (werkzeug == werkzeug_) return;
    const bool kommt = werkzeug.has_value();
    if (kommt) {
        if (!kachel_ || werkzeug != werkzeug_) {
            delete kachel_;
            kachel_ = fabrik_ ? fabrik_(*werkzeug, this) : nullptr;
            if (kachel_) layout()->addWidget(kachel_);
        }
        show();
    }
    werkzeug_ = werkzeug;
    animation_->stop();
    animation_->setStartValue(effekt_->opacity());
    animation_->setEndValue(kommt ? 1.0 : 0.0);
    animation_->start();
}

QWidget* CADDemoKachelRahmen::platzhalter(cad::Werkzeug werkzeug, QWidget* parent) {
    auto* kachel = new Platzhalter(parent);
    kachel->setObjectName(QStringLiteral("demoKachel"));
    kachel->setFixedWidth(240);
    auto* spalte = new QVBoxLayout(kachel);
    spalte->setContentsMargins(12, 10, 12, 10);
    spalte->setSpacing(4);
    auto* kopf = new QHBoxLayout();
    kopf->setSpacing(6);
    kopf->addWidget(new ui::KelvoThemaGlyph(werkzeugGlyph(werkzeug), DT::Layout::GlyphSize::toolbar,
                                            Rolle::textSecondary, QSize(16, 16), kachel));
    kopf->addWidget(new ui::KelvoThemaText(QString::fromStdString(cad::anzeigeName(werkzeug)),
                                           DT::Typography::headline, Rolle::textPrimary, kachel),
                    1);
    spalte->addLayout(kopf);
    const auto schritte = cad::CADDemoKatalog::schritte(werkzeug);
    if (!schritte.empty()) {
        auto* schritt = new ui::KelvoThemaText(werkzeugText(schritte.front().titelSchluessel),
                                               DT::Typography::caption, Rolle::textSecondary, kachel);
        schritt->setWordWrap(true);
        spalte->addWidget(schritt);
    }
    return kachel;
}

} // namespace kelvo::app

#include "KelvoUI/qt/panels/KelvoAufklappAnimation.hpp"

#include <QEasingCurve>
#include <QLabel>
#include <QLayout>
#include <QVariantAnimation>
#include <QWidget>

namespace kelvo::ui {

KelvoAufklappAnimation::KelvoAufklappAnimation(QWidget* ziel)
    : QObject(ziel)
    , ziel_(ziel)
    , animation_(new QVariantAnimation(this)) {
    animation_->setDuration(dauerMs);
    animation_->setEasingCurve(QEasingCurve::InOutQuad);
    connect(animation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& wert) { ziel_->setFixedHeight(wert.toInt()); });
    connect(animation_, &QVariantAnimation::finished, this, [this] {
        if (bild_) bild_->deleteLater();
        ziel_->setMinimumHeight(0);
        ziel_->setMaximumHeight(QWIDGETSIZE_MAX);
    });
}

KelvoAufklappAnimation::~KelvoAufklappAnimation() = default;

bool KelvoAufklappAnimation::laeuft() const {
    return animation_->state() == QAbstractAnimation::Running;
}

void KelvoAufklappAnimation::beenden() {
    if (!laeuft()) return;
    animation_->setCurrentTime(animation_->duration());
    animation_->stop();
    if (bild_) bild_->deleteLater();
    ziel_->setMinimumHeight(0);
    ziel_->setMaximumHeight(QWIDGETSIZE_MAX);
}

void KelvoAufklappAnimation::vorher(QWidget* inhalt) {
    beenden();
    alteHoehe_ = ziel_->isVisible() ? ziel_->height() : -1;
    altesBild_ = {};
    if (alteHoehe_ > 0 && inhalt && inhalt->isVisible() && inhalt->parentWidget() == ziel_) {
        altesBild_ = inhalt->grab();
        alterOrt_ = inhalt->geometry();
    }
}

int KelvoAufklappAnimation::zielHoehe() const {
    QLayout* l = ziel_->layout();
    if (l && l->hasHeightForWidth()) return l->totalHeightForWidth(ziel_->width());
    return ziel_->sizeHint().height();
}

void KelvoAufklappAnimation::starten() {
    const int alt = alteHoehe_;
    alteHoehe_ = -1;
    if (alt <= 0 || !ziel_->isVisible()) return;
    const int neu = zielHoehe();
    if (neu <= 0 || neu == alt) return;
    if (neu < alt && !altesBild_.isNull()) {
        bild_ = new QLabel(ziel_);
        bild_->setAttribute(Qt::WA_TransparentForMouseEvents);
        bild_->setPixmap(altesBild_);
        bild_->setGeometry(alterOrt_);
        bild_->show();
        bild_->raise();
    }
    altesBild_ = {};
    ziel_->setFixedHeight(alt);
    animation_->setStartValue(alt);
    animation_->setEndValue(neu);
    animation_->start();
}

} // namespace kelvo::ui

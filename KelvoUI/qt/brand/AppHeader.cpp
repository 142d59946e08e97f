#include "KelvoUI/qt/brand/AppHeader.hpp"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTextfarbe.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

namespace kelvo::ui {

namespace {

QWidget* slot(const AppHeader::Inhalt& inhalt, QWidget* parent) {
    QWidget* widget = inhalt ? inhalt() : nullptr;
    if (widget == nullptr) {
        // An empty slot is hidden, so the layout gives it neither width nor spacing.
        widget = new QWidget(parent);
        widget->setFixedSize(0, 0);
        widget->hide();
    }
    return widget;
}

// A box layout places a fixed-height child taller than itself at the top edge; a slot taller than the
// bar is moved to the bar's vertical centre instead, overflowing it equally above and below (where the
// bar's bounds clip it, as Qt clips every child).
class Reihe : public QHBoxLayout {
public:
    using QHBoxLayout::QHBoxLayout;

    void setGeometry(const QRect& rect) override {
        QHBoxLayout::setGeometry(rect);
        for (int i = 0; i < count(); ++i) {
            QWidget* w = itemAt(i)->widget();
            if (w != nullptr && w->height() > rect.height())
                w->move(w->x(), rect.y() + (rect.height() - w->height()) / 2);
        }
    }
};

} // namespace

AppHeader::AppHeader(const QString& title, const Inhalt& leading, const Inhalt& trailing, QWidget* parent)
    : QWidget(parent) {
    namespace L = DesignTokens::Layout;
    const int abstand = static_cast<int>(L::mediumPadding);
    auto* reihe = new Reihe(this);
    reihe->setContentsMargins(abstand, 0, abstand, 0);
    reihe->setSpacing(abstand);
    leading_ = slot(leading, this);
    trailing_ = slot(trailing, this);
    titel_ = new QLabel(title, this);
    titel_->setTextFormat(Qt::PlainText);
    titel_->setFont(kelvoFont(DesignTokens::Typography::body));
    reihe->addWidget(leading_, 0, Qt::AlignVCenter);
    reihe->addStretch(1);
    reihe->addWidget(titel_, 0, Qt::AlignVCenter);
    reihe->addStretch(1);
    reihe->addWidget(trailing_, 0, Qt::AlignVCenter);
    setFixedHeight(static_cast<int>(L::headerHeight));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    themaAbgleichen();
}

void AppHeader::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange) themaAbgleichen();
}

void AppHeader::themaAbgleichen() {
    setKelvoTextfarbe(titel_, qColor(kelvoTheme(this).textPrimary));
}

void AppHeader::paintEvent(QPaintEvent*) {
    const DesignTokens::Theme theme = kelvoTheme(this);
    QPainter painter(this);
    painter.fillRect(rect(), qColor(theme.backgroundSecondary));
    const double dicke = DesignTokens::Layout::separatorThickness;
    painter.fillRect(QRectF(0, height() - dicke, width(), dicke), qColor(theme.separator));
}

} // namespace kelvo::ui

#include "KelvoUI/qt/panels/TabBar.hpp"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/tokens/StetigeEcken.hpp"

namespace kelvo::ui {

namespace {

class Reiter : public QAbstractButton {
public:
    Reiter(const QString& titel, TabBar* leiste, std::size_t index)
        : QAbstractButton(leiste)
        , leiste_(leiste)
        , index_(index) {
        setText(titel);
        setAccessibleName(titel);
        setFocusPolicy(Qt::StrongFocus);
        setFont(kelvoFont(DesignTokens::Typography::caption));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override {
        // No line limit: a title's line breaks stand, the tab as wide as its longest line.
        const QSizeF text = QFontMetricsF(font()).size(0, this->text());
        return {static_cast<int>(std::ceil(text.width())) + 18,
                static_cast<int>(std::ceil(text.height())) + 12};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const auto theme = kelvoTheme(this);
        const bool gewaehlt = leiste_->istGewaehlt(index_);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath form = stetigesRundRechteck(QRectF(rect()), 6);
        painter.setClipPath(form);
        if (gewaehlt) painter.fillRect(rect(), qColor(theme.surfaceOverlay));
        painter.setPen(qColor(gewaehlt ? theme.textPrimary : theme.textSecondary));
        painter.setFont(font());
        painter.drawText(rect().adjusted(9, 6, -9, -6), Qt::AlignCenter, text());
        if (hasFocus()) {
            painter.setPen(QPen(qColor(theme.accent), 1));
            painter.drawPath(form);
        }
    }

private:
    TabBar* leiste_;
    std::size_t index_;
};

} // namespace

TabBar::TabBar(const QStringList& titel, std::function<bool(std::size_t)> istGewaehlt,
               std::function<void(std::size_t)> waehle, QWidget* parent)
    : QWidget(parent)
    , istGewaehlt_(std::move(istGewaehlt)) {
    setFixedHeight(hoehe);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(6, 0, 6, 0);
    zeile->setSpacing(0);
    for (qsizetype i = 0; i < titel.size(); ++i) {
        auto* reiter = new Reiter(titel[i], this, static_cast<std::size_t>(i));
        connect(reiter, &QAbstractButton::clicked, this, [this, waehle, i] {
            waehle(static_cast<std::size_t>(i));
            update();
        });
        zeile->addWidget(reiter, 0, Qt::AlignVCenter);
        reiter_.push_back(reiter);
    }
    zeile->addStretch(1);
}

void TabBar::paintEvent(QPaintEvent*) {
    const auto theme = kelvoTheme(this);
    QPainter painter(this);
    painter.fillRect(rect(), qColor(theme.backgroundSecondary));
    painter.fillRect(QRect(0, height() - 1, width(), 1), qColor(theme.separator));
}

} // namespace kelvo::ui

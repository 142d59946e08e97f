#include "KelvoUI/qt/palettes/PropertyBarText.hpp"

#include <QHBoxLayout>
#include <QPainter>

#include "KelvoUI/qt/panels/KelvoThemenText.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

namespace kelvo::ui {

class PropertyBarText::Wert : public QWidget {
public:
    Wert(const QString& text, QWidget* parent)
        : QWidget(parent)
        , text_(text) {
        DesignTokens::FontToken schrift = DesignTokens::Typography::caption;
        schrift.gleicheZiffern = true;
        setFont(kelvoFont(schrift));
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    QString text_;
    QString gezeigt() const { return fontMetrics().elidedText(text_, Qt::ElideMiddle, width()); }
    QSize sizeHint() const override {
        return {fontMetrics().horizontalAdvance(text_) + 1, fontMetrics().height()};
    }
    QSize minimumSizeHint() const override { return {0, fontMetrics().height()}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(qColor(kelvoTheme(this).textPrimary));
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, gezeigt());
    }
};

PropertyBarText::PropertyBarText(const QString& label, const QString& value, QWidget* parent)
    : QWidget(parent) {
    setFont(kelvoFont(DesignTokens::Typography::caption));
    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(4);
    auto* beschriftung = new KelvoThemenText(label, &DesignTokens::Theme::textSecondary, this);
    zeile->addWidget(beschriftung, 0, Qt::AlignVCenter);
    wert_ = new Wert(value, this);
    wert_->setAccessibleName(label.isEmpty() ? value : label + QStringLiteral(": ") + value);
    zeile->addWidget(wert_, 1, Qt::AlignVCenter);
}

QString PropertyBarText::value() const {
    return wert_->text_;
}

QString PropertyBarText::gezeigterWert() const {
    return wert_->gezeigt();
}

void PropertyBarText::setValue(const QString& value) {
    wert_->text_ = value;
    wert_->updateGeometry();
    wert_->update();
}

} // namespace kelvo::ui

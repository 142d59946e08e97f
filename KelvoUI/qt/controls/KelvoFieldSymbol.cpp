#include "KelvoUI/qt/controls/KelvoFieldSymbol.hpp"

#include <QPainter>
#include <QWidget>
#include <algorithm>

#include "KelvoUI/qt/glyphs/KelvoGlyphView.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

namespace kelvo::ui {

namespace {

class SymbolGlyph : public QWidget {
public:
    SymbolGlyph(KelvoGlyph glyph, QWidget* parent)
        : QWidget(parent)
        , glyph_(glyph) {}
    QSize sizeHint() const override { return {12, 12}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const auto theme = kelvoTheme(this);
        painter.translate((width() - 12) / 2.0, (height() - 12) / 2.0);
        KelvoGlyphView::zeichne(painter, glyph_, false, 12, qColor(theme.textSecondary), theme);
    }

private:
    KelvoGlyph glyph_;
};

class SymbolZeichen : public QWidget {
public:
    SymbolZeichen(const QString& text, QWidget* parent)
        : QWidget(parent)
        , text_(text) {
        setFont(kelvoFont(DesignTokens::Typography::fieldLabel));
    }
    QSize sizeHint() const override { return {QFontMetrics(font()).horizontalAdvance(text_), 14}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setPen(qColor(kelvoTheme(this).textSecondary));
        QFont f = font();
        const int voll = QFontMetrics(f).horizontalAdvance(text_);
        // Shrinks down to 0.7 of its size to fit; beyond that it is cut.
        if (voll > width() && voll > 0) {
            const double faktor = std::max(0.7, double(width()) / voll);
            f.setPixelSize(std::max(1, int(f.pixelSize() * faktor)));
        }
        painter.setFont(f);
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text_);
    }

private:
    QString text_;
};

} // namespace

QWidget* KelvoFieldSymbol::view(QWidget* parent) const {
    if (const auto* g = std::get_if<KelvoGlyph>(&wert)) return new SymbolGlyph(*g, parent);
    return new SymbolZeichen(std::get<QString>(wert), parent);
}

} // namespace kelvo::ui

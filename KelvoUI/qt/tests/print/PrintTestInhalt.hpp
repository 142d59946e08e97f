// A printable of given page sizes for the print tests: each page's left half black, its right half
// mid grey; it records which pages were drawn and the appearance and painter they were drawn under.
#pragma once

#include <QPainter>
#include <QTransform>
#include <cstdint>
#include <vector>

#include "KelvoUI/design/KelvoPaperAppearance.hpp"
#include "KelvoUI/qt/print/KelvoPrintable.hpp"

namespace kelvo::ui::test {

class PrintTestInhalt : public KelvoPrintable {
public:
    explicit PrintTestInhalt(std::vector<QSizeF> seiten)
        : seiten_(std::move(seiten)) {}

    std::int64_t pageCount() const override { return static_cast<std::int64_t>(seiten_.size()); }
    QSizeF pageSize(std::int64_t index) const override { return seiten_.at(static_cast<size_t>(index)); }
    void draw(std::int64_t page, QPainter& painter, const QRectF& rect) override {
        gezeichnet.push_back(page);
        erscheinungen.push_back(KelvoPaperAppearance::zeichenErscheinung());
        textFarben.push_back(KelvoPaperAppearance::farben().primaerText);
        transformationen.push_back(painter.worldTransform());
        rechtecke.push_back(rect);
        painter.fillRect(QRectF(0, 0, rect.width() / 2, rect.height()), Qt::black);
        painter.fillRect(QRectF(rect.width() / 2, 0, rect.width() / 2, rect.height()), QColor(128, 128, 128));
    }

    std::vector<std::int64_t> gezeichnet;
    std::vector<AppearanceName> erscheinungen;
    std::vector<DesignTokens::KelvoColor> textFarben;
    std::vector<QTransform> transformationen;
    std::vector<QRectF> rechtecke;

private:
    std::vector<QSizeF> seiten_;
};

} // namespace kelvo::ui::test

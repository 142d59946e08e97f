// The browser's chips: an icon chip with a tooltip (the type filters), a text chip (tags, clients,
// projects) and the labelled row that lines the text chips up 70 points from its start.
#pragma once

#include "KelvoUI/glyphnames/KelvoGlyph.hpp"

#include <functional>
#include <optional>
#include <vector>

#include <QAbstractButton>
#include <QWidget>

class QLabel;

namespace kelvo::assets {

class AssetFilterChipButton : public QAbstractButton {
    Q_OBJECT
public:
    // A text chip: the title in an 11-point system font.
    AssetFilterChipButton(const QString& titel, bool ausgewaehlt, std::function<void()> aktion,
                          QWidget* parent = nullptr);
    // An icon chip: the glyph at 12 points; `hilfe` is its accessible name and tooltip.
    AssetFilterChipButton(ui::KelvoGlyph glyph, const QString& hilfe, bool ausgewaehlt,
                          std::function<void()> aktion, QWidget* parent = nullptr);

    bool ausgewaehlt() const { return ausgewaehlt_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<ui::KelvoGlyph> glyph_;
    bool ausgewaehlt_;
};

// A label in a 64-point column, then the chips in a flow 6 apart.
class AssetChipZeile : public QWidget {
    Q_OBJECT
public:
    static constexpr int labelBreite = 64;
    static constexpr int abstand = 6;

    AssetChipZeile(const QString& label, const std::vector<QWidget*>& chips, QWidget* parent = nullptr);
    QLabel* label() const { return label_; }

private:
    QLabel* label_;
};

} // namespace kelvo::assets

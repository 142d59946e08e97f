// One selectable 20 px line of a compact palette list: optional caller widgets at both ends, an
// optional small icon, a title and a subtitle. The whole row is the click target; it is tinted while
// the pointer is over it and in the accent at 12 % while selected (selection wins).
#pragma once

#include <functional>
#include <optional>

#include <QWidget>

#include "KelvoUI/qt/controls/KelvoSymbol.hpp"

namespace kelvo::ui {

class KelvoThemaText;

class KelvoPaletteRow : public QWidget {
    Q_OBJECT
public:
    static constexpr int hoehe = 20;

    // `leading` and `trailing` are taken over (may be null). The row never changes its selection itself.
    KelvoPaletteRow(std::optional<KelvoSymbol> symbol, const QString& title,
                    const std::optional<QString>& subtitle, bool isSelected, std::function<void()> action,
                    QWidget* leading = nullptr, QWidget* trailing = nullptr, QWidget* parent = nullptr);

    bool isSelected() const { return isSelected_; }
    void setSelected(bool isSelected);
    bool isHovering() const { return isHovering_; }
    bool hatAktion() const { return static_cast<bool>(action_); }
    // Title, then ", " and the subtitle when there is a non-empty one.
    QString zugangsText() const;
    // The fill behind the row now; transparent when neither selected nor hovered.
    QColor hintergrund() const;

    KelvoThemaText* titel() const { return titel_; }
    // Null when the row has no (non-empty) subtitle or no symbol.
    KelvoThemaText* untertitel() const { return untertitel_; }
    QWidget* symbolAnsicht() const { return symbol_; }

    QSize sizeHint() const override;

public slots:
    // The accessibility press action.
    void drueckeZugaenglich();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QString title_;
    std::optional<QString> subtitle_;
    bool isSelected_;
    bool isHovering_ = false;
    bool gedrueckt_ = false;
    std::function<void()> action_;
    QWidget* symbol_ = nullptr;
    KelvoThemaText* titel_ = nullptr;
    KelvoThemaText* untertitel_ = nullptr;
};

} // namespace kelvo::ui

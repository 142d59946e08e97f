// A square 28 px toolbar button that shows only a glyph: a rounded fill while hovered, the primary
// text colour and the glyph's fill when active, optionally mirrored. Its tooltip and accessible name
// are the command's name with the shortcut in parentheses, fixed when the button is made.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include <QAbstractButton>

#include "KelvoUI/glyphnames/KelvoGlyph.hpp"

namespace kelvo::ui {

class KelvoIconButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int seite = 28;

    // `shortcut` is shown verbatim; none when the command has no shortcut.
    KelvoIconButton(KelvoGlyph glyph, bool aktiv, std::string_view l10nKey,
                    const std::optional<QString>& shortcut, bool gespiegelt, std::function<void()> action,
                    QWidget* parent = nullptr);

    // The localised name of the key, then " (", the shortcut and ")" when there is one.
    static QString tooltipText(std::string_view l10nKey, const std::optional<QString>& shortcut);
    const QString& tooltipText() const { return tooltipText_; }

    KelvoGlyph glyph() const { return glyph_; }
    bool aktiv() const { return aktiv_; }
    void setAktiv(bool aktiv);
    bool gespiegelt() const { return gespiegelt_; }
    void setGespiegelt(bool gespiegelt);
    bool isHovering() const { return isHovering_; }

    QSize sizeHint() const override { return {seite, seite}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    KelvoGlyph glyph_;
    bool aktiv_;
    bool gespiegelt_;
    bool isHovering_ = false;
    QString tooltipText_;
};

} // namespace kelvo::ui

// One selectable navigation row of a sidebar: icon, title on one line and an optional badge. The
// selected row is drawn in the accent on an accent tint, which wins over the hover fill.
#pragma once

#include <functional>
#include <optional>

#include <QAbstractButton>

#include "KelvoUI/glyphnames/KelvoGlyph.hpp"
#include "KelvoUI/qt/controls/KelvoZugang.hpp"

namespace kelvo::ui {

class KelvoThemenGlyph;
class KelvoThemenText;

class SidebarNavItem : public QAbstractButton, public KelvoZugang {
    Q_OBJECT
public:
    // The title is also the accessible name and the object name.
    SidebarNavItem(const QString& title, KelvoGlyph icon, std::optional<KelvoGlyph> badge, bool isSelected,
                   std::function<void()> action, QWidget* parent = nullptr);

    bool isSelected() const { return isSelected_; }
    void setSelected(bool selected);
    bool isHovering() const { return isHovering_; }
    const KelvoThemenGlyph* badge() const { return badge_; }

    void zugangsZustand(QAccessible::State& zustand) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void faerbe();

    bool isSelected_;
    bool isHovering_ = false;
    KelvoThemenGlyph* icon_;
    KelvoThemenText* titel_;
    KelvoThemenGlyph* badge_ = nullptr;
};

} // namespace kelvo::ui

// The placeholder or hint text of a sidebar, panel or inspector: secondary caption text wrapped over
// as many lines as it needs, never cut, with 6 px around it.
#pragma once

#include "KelvoUI/qt/controls/KelvoBeschriftung.hpp"

namespace kelvo::ui {

class SidebarEmptyState : public KelvoBeschriftung {
    Q_OBJECT
public:
    explicit SidebarEmptyState(const QString& text, QWidget* parent = nullptr);
};

} // namespace kelvo::ui

// Pop-up menus (QComboBox) and tab bars (QTabBar) named by their title for assistive tools. Qt names
// both by the entry they show ("Visualisation", "Symbols"), so a screen reader never hears what the
// choice is about. Here the name is the widget's accessible name, the shown entry stays the value
// (menus) or the selected tab (tab bars); role, children and actions are what Qt gives them.
#pragma once

#include <QString>

class QWidget;

namespace kelvo::ui::KelvoTitelZugang {

// Marks a QComboBox or QTabBar (other widgets are left alone) and sets its accessible name, which
// may change later. Call it before anything else names the widget: Qt keeps the description it made
// when first asked, and setting an accessible name already asks.
void einrichten(QWidget* widget, const QString& titel);

} // namespace kelvo::ui::KelvoTitelZugang

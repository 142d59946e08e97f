// Shows a widget as on paper: the light theme on it and its subtree, whatever theme the window has.
#pragma once

class QWidget;

namespace kelvo::ui {

void aufPapier(QWidget* widget);

} // namespace kelvo::ui

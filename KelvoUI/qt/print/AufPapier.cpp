/*
 * Hands the widget the light theme through setKelvoTheme; a null pointer does nothing.
 */
#include "KelvoUI/qt/print/AufPapier.hpp"

#include "KelvoUI/design/DesignTokens.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

namespace kelvo::ui {

void aufPapier(QWidget* widget) {
    if (widget) setKelvoTheme(widget, DesignTokens::Themes::light());
}

} // namespace kelvo::ui

#include "print/AufPapier.hpp"

#include "DesignTokens.hpp"
#include "tokens/KelvoTheme.hpp"

namespace kelvo::ui {

void aufPapier(QWidget* widget) {
    if (widget) setKelvoTheme(widget, DesignTokens::Themes::light());
}

} // namespace kelvo::ui

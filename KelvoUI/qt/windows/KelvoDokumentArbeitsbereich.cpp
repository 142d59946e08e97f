/*
 * Lets a window close at once when nothing would be lost, and otherwise only if the user does not
 * cancel.
 */
#include "KelvoUI/qt/windows/KelvoDokumentArbeitsbereich.hpp"

namespace kelvo::ui {

bool KelvoDokumentArbeitsbereich::darfFensterSchliessen() {
    return !hatVerlustbehafteteDokumente() || schliessenSichernOderVerwerfen();
}

} // namespace kelvo::ui

/*
 * Relays the change signal when the actions prove observable at run time; for null or other
 * actions the cast yields null and no connection is made.
 */
#include "KelvoUI/qt/keymaps/KelvoAktionenAuffrischer.hpp"

#include "KelvoUI/qt/keymaps/KelvoWindowActions.hpp"

namespace kelvo::ui {

KelvoAktionenAuffrischer::KelvoAktionenAuffrischer(KelvoWindowActions* actions, QObject* parent)
    : QObject(parent) {
    if (auto* beobachtbar = dynamic_cast<KelvoBeobachtbareWindowActions*>(actions))
        abo_ = connect(beobachtbar, &KelvoBeobachtbareWindowActions::geaendert, this,
                       &KelvoAktionenAuffrischer::aufgefrischt);
}

} // namespace kelvo::ui

/*
 * Attaches a window's identity to its top-level widget as a dynamic Qt property and reads it back
 * from there. Both setters go through `markiere` and then pass the identity to the window's
 * tracker, if it has one; they differ in which tracker method they call. The context menu part
 * builds a fresh menu on each request, so it follows whether an opener is set at that moment.
 */
#include "KelvoUI/qt/windows/KelvoFensterKennung.hpp"

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/windows/KelvoFensterSatz.hpp"
#include "KelvoUI/qt/windows/KelvoFensterVerfolger.hpp"

#include <QApplication>
#include <QMenu>
#include <QWidget>

namespace kelvo::ui {

namespace {
constexpr const char* eigenschaft = "kelvoFensterAnsicht";

std::optional<KelvoFensterAnsicht> gesetzte(const QWidget* fenster) {
    if (!fenster) return std::nullopt;
    // A property that was never set comes back as an invalid QVariant, whose type fails the check
    // below; an unmarked window therefore has no identity.
    const QVariant v = fenster->property(eigenschaft);
    // Read the stored value itself: Qt's value<T>() would need an identity made from nothing.
    if (v.metaType() != QMetaType::fromType<KelvoFensterAnsicht>()) return std::nullopt;
    return *static_cast<const KelvoFensterAnsicht*>(v.constData());
}
} // namespace

namespace {
// Needs a non-null widget. The window is returned so that the callers can look up its tracker.
QWidget* markiere(QWidget* widget, const KelvoFensterAnsicht& ansicht) {
    QWidget* fenster = widget->window();
    // Qt keeps a property whose new value compares equal, and identities compare by `kennung` alone.
    fenster->setProperty(eigenschaft, QVariant());
    fenster->setProperty(eigenschaft, QVariant::fromValue(ansicht));
    return fenster;
}
} // namespace

void kelvoFenster(QWidget* widget, const KelvoFensterAnsicht& ansicht) {
    if (auto* verfolger = KelvoFensterVerfolger::von(markiere(widget, ansicht)))
        verfolger->setAnsicht(ansicht);
}

void kelvoFensterUmbenannt(QWidget* widget, const KelvoFensterAnsicht& ansicht) {
    if (auto* verfolger = KelvoFensterVerfolger::von(markiere(widget, ansicht)))
        verfolger->uebernimm(ansicht);
}

KelvoFensterAnsicht kelvoFensterAnsicht(const QWidget* widget) {
    // A null widget and an unmarked window both fall through to the main identity.
    if (auto a = gesetzte(widget ? widget->window() : nullptr)) return *a;
    return KelvoFensterAnsicht::haupt();
}

std::optional<KelvoFensterAnsicht> kelvoAktuelleAnsicht() {
    return gesetzte(QApplication::activeWindow());
}

QMenu* neuesFensterMenue(const std::string& art, const std::optional<std::string>& parameter,
                         KelvoFensterSatz& satz, QWidget* parent) {
    auto* menue = new QMenu(parent);
    if (!satz.hatOeffner()) return menue;
    auto* eintrag = menue->addAction(QString::fromStdString(L10n::resolve("window.openInNewWindow")));
    // With `satz` as the context object the connection ends when it is destroyed, so the captured
    // reference is not used after that. The UUID is made when the entry is chosen, not when the
    // menu is built.
    QObject::connect(eintrag, &QAction::triggered, &satz, [&satz, art, parameter] {
        satz.oeffne({art, parameter, kelvo::UUID::generate(), std::nullopt});
    });
    return menue;
}

void kelvoInNeuemFenster(QWidget* widget, const std::string& art, const std::optional<std::string>& parameter,
                         KelvoFensterSatz& satz) {
    widget->setContextMenuPolicy(Qt::CustomContextMenu);
    // The handler lives as long as `widget` and holds `satz` by reference, so `satz` must outlive
    // the widget. Each call adds another handler; call it once per widget.
    QObject::connect(widget, &QWidget::customContextMenuRequested, widget,
                     [widget, art, parameter, &satz](const QPoint& punkt) {
                         auto* menue = neuesFensterMenue(art, parameter, satz, widget);
                         // `popup` returns at once, so the menu has to delete itself when it
                         // closes.
                         menue->setAttribute(Qt::WA_DeleteOnClose);
                         // An empty menu is never shown and so never closes; it is deleted by
                         // hand.
                         if (menue->isEmpty()) {
                             delete menue;
                             return;
                         }
                         menue->popup(widget->mapToGlobal(punkt));
                     });
}

} // namespace kelvo::ui

/*
 * Shows a text value in a combo box, reaching it through a read and a write callback. The entries
 * come from liste(), which works from the fixed options and the value just read. A pick runs from
 * QComboBox::activated to the write callback and then to auffrischen(), which reads the value
 * again, so the menu ends on what the callback reports rather than on what was clicked.
 */
#include "KelvoUI/qt/text/KelvoPanelMenue.hpp"

#include <QSignalBlocker>

#include "KelvoUI/qt/controls/KelvoTooltipModifier.hpp"
#include "KelvoUI/qt/text/KelvoPanelMass.hpp"

namespace kelvo::ui {

KelvoPanelMenue::KelvoPanelMenue(const QString& label, Lesen auswahl, Schreiben waehlen,
                                 std::vector<KelvoPanelOption> optionen, QWidget* parent)
    : QComboBox(parent)
    , auswahl_(std::move(auswahl))
    , waehlen_(std::move(waehlen))
    , optionen_(std::move(optionen)) {
    setAttribute(Qt::WA_MacSmallSize);
    setFixedHeight(KelvoPanelMass::zeilenHoehe);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(4);
    setAccessibleName(label);
    kelvoTooltip(this, label);
    // This calls the read callback during construction, so it must already be callable here.
    auffrischen();
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (index < 0 || index >= static_cast<int>(angezeigt_.size())) return;
        // The index counts the shown entries, not optionen_. With options a, b and the value x the
        // menu lists x, a, b, so index 1 writes a.
        waehlen_(angezeigt_[static_cast<std::size_t>(index)].id);
        auffrischen();
    });
}

std::vector<KelvoPanelOption> KelvoPanelMenue::liste(const std::string& auswahl,
                                                     const std::vector<KelvoPanelOption>& optionen) {
    if (auswahl.empty()) return optionen;
    for (const auto& o : optionen)
        if (o.id == auswahl) return optionen;
    std::vector<KelvoPanelOption> mitAuswahl{{auswahl, auswahl}};
    mitAuswahl.insert(mitAuswahl.end(), optionen.begin(), optionen.end());
    return mitAuswahl;
}

void KelvoPanelMenue::auffrischen() {
    // clear(), addItem() and setCurrentIndex() can all change the current index; the blocker keeps
    // listeners from taking a refresh for a change.
    const QSignalBlocker sperre(this);
    const std::string aktuell = auswahl_();
    auto neu = liste(aktuell, optionen_);
    // The items are made again only when the list differs, for example when a value that was not
    // offered gives way to one that is.
    if (neu != angezeigt_) {
        angezeigt_ = std::move(neu);
        clear();
        for (const auto& o : angezeigt_)
            addItem(QString::fromStdString(o.name), QString::fromStdString(o.id));
    }
    // -1 selects nothing. It stays for an empty value, even if an option has an empty id; with
    // duplicate ids the first one wins.
    int gewaehlt = -1;
    for (std::size_t i = 0; i < angezeigt_.size() && !aktuell.empty(); ++i)
        if (angezeigt_[i].id == aktuell) {
            gewaehlt = static_cast<int>(i);
            break;
        }
    setCurrentIndex(gewaehlt);
}

} // namespace kelvo::ui

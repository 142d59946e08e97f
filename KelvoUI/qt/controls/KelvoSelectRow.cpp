#include "KelvoUI/qt/controls/KelvoSelectRow.hpp"

#include <QComboBox>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

#include "KelvoUI/qt/tokens/KelvoFonts.hpp"

namespace kelvo::ui {

namespace {

// Qt sizes a menu by its entries' ink, but paints (and elides) them by their advance, which can be a
// pixel or two wider: the longest entry would lose its last letter. This menu asks for the advance.
class AuswahlZeilenMenue : public QComboBox {
public:
    QSize sizeHint() const override { return breitGenug(QComboBox::sizeHint()); }
    QSize minimumSizeHint() const override { return breitGenug(QComboBox::minimumSizeHint()); }

private:
    QSize breitGenug(QSize basis) const {
        int breite = basis.width();
        for (int i = 0; i < count(); ++i) {
            QStyleOptionComboBox option;
            initStyleOption(&option);
            option.currentText = itemText(i);
            const bool mitSymbol = !itemIcon(i).isNull();
            const QSize inhalt(fontMetrics().horizontalAdvance(itemText(i)) +
                                   (mitSymbol ? iconSize().width() + 4 : 0),
                               fontMetrics().height());
            breite = std::max(breite,
                              style()->sizeFromContents(QStyle::CT_ComboBox, &option, inhalt, this).width());
        }
        return {breite, basis.height()};
    }
};

QComboBox* neuesMenue(const QString& label, const std::vector<KelvoAuswahl>& eintraege) {
    auto* menue = new AuswahlZeilenMenue;
    menue->setFont(kelvoFont(DesignTokens::Typography::fieldValue));
    menue->setAccessibleName(label);
    menue->setFixedHeight(20);
    menue->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (const auto& eintrag : eintraege)
        menue->addItem(eintrag.titel, eintrag.wert);
    // Never narrower than its longest entry (the hint follows later changes of the entries), so a
    // squeezed column cuts no entry.
    menue->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    return menue;
}

} // namespace

KelvoSelectRow::KelvoSelectRow(const QString& label, const std::vector<KelvoAuswahl>& eintraege,
                               const QVariant& selection, QWidget* parent)
    : KelvoFieldRow(label, std::nullopt, std::nullopt, neuesMenue(label, eintraege), parent) {
    setSelection(selection);
    connect(menue(), &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) emit selectionChanged(menue()->itemData(index));
    });
}

QComboBox* KelvoSelectRow::menue() const {
    return static_cast<QComboBox*>(content());
}

QVariant KelvoSelectRow::selection() const {
    return menue()->currentData();
}

void KelvoSelectRow::setSelection(const QVariant& value) {
    const QSignalBlocker still(menue());
    menue()->setCurrentIndex(menue()->findData(value));
}

} // namespace kelvo::ui

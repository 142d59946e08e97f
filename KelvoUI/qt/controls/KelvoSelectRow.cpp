#include "KelvoUI/qt/controls/KelvoSelectRow.hpp"

#include <QComboBox>
#include <QSignalBlocker>

#include "KelvoUI/qt/tokens/KelvoFonts.hpp"

namespace kelvo::ui {

namespace {

QComboBox* neuesMenue(const QString& label, const std::vector<KelvoAuswahl>& eintraege) {
    auto* menue = new QComboBox;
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

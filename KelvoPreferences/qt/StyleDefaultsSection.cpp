#include "KelvoPreferences/qt/StyleDefaultsSection.hpp"

#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "KelvoPreferences/StyleDefaultsState.hpp"
#include "KelvoPreferences/qt/PreferencesBausteine.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"

namespace kelvo::preferences {

StyleDefaultsSection::StyleDefaultsSection(StyleDefaultsState& state, QWidget* parent)
    : QWidget(parent)
    , state_(state) {
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    QFormLayout* form = addSection(this, lokal("preferences.styles.section"));
    form->addRow(makeHint(lokal("preferences.styles.hint"), this));
    const char* titel[3] = {"preferences.styles.paragraphGroup", "preferences.styles.characterGroup",
                            "preferences.styles.tableGroup"};
    for (int i = 0; i < 3; ++i) {
        namen_[i] = makeHint({}, this);
        namen_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        form->addRow(lokal(titel[i]), namen_[i]);
    }
    reset_ = new QPushButton(lokal("preferences.styles.reset"), this);
    reset_->setFlat(true);
    reset_->setCursor(Qt::PointingHandCursor);
    reset_->setAccessibleName(reset_->text());
    connect(reset_, &QPushButton::clicked, this, [this] { state_.resetToStandard(); });
    form->addRow(reset_);
    fehler_ = makeStatusLine(this);
    setStatus(fehler_, lokal("preferences.styles.resetFailed"), false);
    form->addRow(fehler_);
    spalte->addStretch(1);
    summaryAbo_ = state_.summaryPublisher().subscribe([this](const StyleDefaultsSummary&) { zeige(); });
    fehlerAbo_ = state_.resetFailedPublisher().subscribe([this](const bool&) { zeige(); });
    zeige();
}

void StyleDefaultsSection::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    state_.reload();
}

void StyleDefaultsSection::zeige() {
    const StyleDefaultsSummary& s = state_.summary();
    const std::vector<std::string>* listen[3] = {&s.paragraphNames, &s.characterNames, &s.tableNames};
    for (int i = 0; i < 3; ++i)
        namen_[i]->setText(listen[i]->empty() ? lokal("preferences.styles.none")
                                              : QString::fromStdString(joinedStyleNames(*listen[i])));
    fehler_->setVisible(state_.resetFailed());
}

} // namespace kelvo::preferences

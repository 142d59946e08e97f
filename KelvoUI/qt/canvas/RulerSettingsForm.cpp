/*
 * Builds the form once, in the constructor: a title, a radio button for each measurement unit and
 * a check box for ruler visibility. The controls take their starting state from the bindings in
 * `einstellungen_`, and later clicks write to those same bindings. Two signal connections are the
 * only way data flows out.
 */
#include "KelvoUI/qt/canvas/RulerSettingsForm.hpp"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"

namespace kelvo::ui {

namespace {

QString text(std::string_view key) {
    return QString::fromStdString(L10n::resolve(key));
}

} // namespace

RulerSettingsForm::RulerSettingsForm(CanvasRulerSettings einstellungen, QWidget* parent)
    : QWidget(parent)
    , einstellungen_(std::move(einstellungen)) {
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(9, 9, 9, 9);
    spalte->setSpacing(6);
    setMinimumWidth(200);
    auto* titel = new QLabel(text("canvas.ruler.settings"), this);
    titel->setFont(kelvoFont(DesignTokens::Typography::headline));
    spalte->addWidget(titel, 0, Qt::AlignLeft);

    auto* gruppe = new QWidget(this);
    gruppe->setObjectName("canvas.ruler.unit");
    auto* gruppenSpalte = new QVBoxLayout(gruppe);
    gruppenSpalte->setContentsMargins(0, 0, 0, 0);
    auto* beschriftung = new QLabel(text("canvas.ruler.unit"), gruppe);
    // The group is a plain widget with no caption of its own, so the label's text is handed to
    // assistive tools here.
    gruppe->setAccessibleName(beschriftung->text());
    gruppenSpalte->addWidget(beschriftung);
    einheiten_ = new QButtonGroup(this);
    const MeasurementUnit aktuell = einstellungen_.unit();
    for (std::size_t i = 0; i < allMeasurementUnits.size(); ++i) {
        const MeasurementUnit unit = allMeasurementUnits[i];
        auto* knopf = new QRadioButton(QString::fromStdString(title(unit)), gruppe);
        // The length is passed explicitly, so the name doesn't rely on a terminating zero.
        knopf->setObjectName(QString::fromUtf8(rawValue(unit).data(), int(rawValue(unit).size())));
        knopf->setChecked(unit == aktuell);
        // The button id is the unit's index in `allMeasurementUnits`; the click handler below
        // turns it back into a unit by that index.
        einheiten_->addButton(knopf, int(i));
        gruppenSpalte->addWidget(knopf);
    }
    connect(einheiten_, &QButtonGroup::idClicked, this,
            [this](int id) { einstellungen_.unit.setze(allMeasurementUnits[std::size_t(id)]); });
    spalte->addWidget(gruppe);

    sichtbar_ = new QCheckBox(text("canvas.ruler.visible"), this);
    sichtbar_->setObjectName("canvas.ruler.visible");
    sichtbar_->setChecked(einstellungen_.showsRulers());
    // `toggled` also fires for changes made in code, so connecting after `setChecked` keeps the
    // starting value from being written back.
    connect(sichtbar_, &QCheckBox::toggled, this, [this](bool an) { einstellungen_.showsRulers.setze(an); });
    spalte->addWidget(sichtbar_);
}

} // namespace kelvo::ui

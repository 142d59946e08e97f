#include "KelvoPreferences/qt/PreferencesBausteine.hpp"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTextfarbe.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

namespace kelvo::preferences {

QString lokal(std::string_view key) {
    return QString::fromStdString(ui::L10n::resolve(key));
}

QString qText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

ui::KelvoThemaText* makeHint(const QString& text, QWidget* parent) {
    auto* hint = new ui::KelvoThemaText(text, ui::DesignTokens::Typography::caption,
                                        ui::KelvoThemaText::Rolle::textSecondary, parent);
    hint->setWordWrap(true);
    return hint;
}

QColor statusColor(const QWidget* widget, bool ok) {
    const bool dunkel = ui::kelvoTheme(widget).isDark();
    if (ok) return dunkel ? QColor(48, 209, 88) : QColor(40, 167, 69);
    return dunkel ? QColor(255, 69, 58) : QColor(255, 59, 48);
}

ui::KelvoThemaText* makeStatusLine(QWidget* parent) {
    auto* zeile = new ui::KelvoThemaText({}, ui::DesignTokens::Typography::caption,
                                         ui::KelvoThemaText::Rolle::standard, parent);
    zeile->setWordWrap(true);
    zeile->hide();
    return zeile;
}

void setStatus(ui::KelvoThemaText* line, const QString& text, bool ok) {
    line->setText(text);
    line->setProperty("kelvoStatusOK", ok);
    ui::setKelvoTextfarbe(line, statusColor(line, ok));
}

QFormLayout* addSection(QWidget* page, const QString& title, QGroupBox** box) {
    auto* gruppe = new QGroupBox(title, page);
    auto* form = new QFormLayout(gruppe);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setRowWrapPolicy(QFormLayout::DontWrapRows);
    if (auto* spalte = qobject_cast<QVBoxLayout*>(page->layout())) spalte->addWidget(gruppe);
    if (box != nullptr) *box = gruppe;
    return form;
}

KelvoStepper::KelvoStepper(int minimum, int maximum, int step, QWidget* parent)
    : QSpinBox(parent) {
    setLocale(QLocale::c());
    setRange(minimum, maximum);
    setSingleStep(step);
    setWrapping(false);
    // The value is chosen by stepping; typed digits would bypass the project's number parsing.
    lineEdit()->setReadOnly(true);
    setAccelerated(true);
    // A stepper, not a field: it keeps its own width in a growing form.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setMinimumWidth(90);
}

} // namespace kelvo::preferences

/*
 * Builds the print form once and afterwards refreshes it from settings_, restrictPages_ and the
 * two range numbers. Input from a control changes this state first and then goes through melde,
 * which updates the controls and emits the settings. Changes from outside, and showing the form,
 * go through syncFromSettings, which derives the range state from settings_ and emits nothing. The
 * range is held twice: as typed in rangeFrom_ and rangeTo_, and normalised in settings_.pageRange,
 * which applyRange fills from them. Typed text counts once its field is finished, so
 * uebernehmeEingaben must run before the settings are read while a field may still be in use.
 */
#include "KelvoUI/qt/print/PrintSettingsView.hpp"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <charconv>
#include <cmath>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/controls/KelvoFormRow.hpp"
#include "KelvoUI/qt/controls/KelvoNumberField.hpp"
#include "KelvoUI/qt/controls/KelvoSchalter.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"

namespace kelvo::ui {

namespace {

constexpr std::int64_t psvHoechsteKopien = 99;
// Whole numbers beyond this are no page numbers anyone types; it keeps the double exact.
constexpr double psvGroessteSeite = 1e15;

QString psvText(std::string_view key) {
    return QString::fromStdString(L10n::resolve(key));
}

QString psvKopienText(std::int64_t kopien) {
    return QString::fromStdString(L10n::string("common.print.copies", kopien));
}

// A whole number as typed, read by the project's number reader; none for anything else.
std::optional<std::int64_t> psvGanzzahl(const QString& text) {
    const auto wert = KelvoNumberField::parse(text, std::nullopt, std::nullopt);
    // NaN fails the comparison with its truncated value, and infinity passes it but exceeds the
    // bound; either would make the cast below undefined. 12 gives 12, 2.5 gives none.
    if (!wert || *wert != std::trunc(*wert) || std::abs(*wert) > psvGroessteSeite) return std::nullopt;
    return static_cast<std::int64_t>(*wert);
}

// The field starts without a parent; the layout that takes it hands it to its own widget, which
// then owns it.
QLineEdit* psvFeld(int breite, const QString& name) {
    auto* feld = new QLineEdit;
    feld->setFixedWidth(breite);
    feld->setObjectName(name);
    feld->setFocusPolicy(Qt::StrongFocus);
    return feld;
}

// Entries stand in the order of faelle, so an entry's index is also its place in the array. The
// activated handlers turn the index back into a value that way.
template <typename Enum, size_t N>
QComboBox* psvWahl(const std::array<Enum, N>& faelle, const QString& name) {
    auto* wahl = new QComboBox;
    wahl->setObjectName(name);
    for (const Enum fall : faelle)
        wahl->addItem(title(fall));
    return wahl;
}

} // namespace

// Rounds to three decimals, then drops trailing zeros and a bare point: 1.5 goes from 1.500 to
// 1.5, 2 from 2.000 to 2, and 0.0004 ends as 0.
QString PrintSettingsView::faktorText(double faktor) {
    char puffer[64];
    const auto [ende, fehler] =
        std::to_chars(puffer, puffer + sizeof puffer, faktor, std::chars_format::fixed, 3);
    // Fixed notation of a huge value can outgrow the buffer; the text is then empty.
    if (fehler != std::errc()) return QString();
    std::string text(puffer, ende);
    // Zeros are cut only behind a point, so those of a whole number stay. The point also ends the
    // loop.
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    // std::to_chars writes a point in any locale, so the separator is exchanged last, after the
    // trimming that looks for the point.
    return QString::fromStdString(text).replace(QLatin1Char('.'), KelvoNumberField::dezimalTrenner());
}

// All controls must exist before syncFromSettings at the end, because zeigeEinstellungen writes to
// them without null checks. The initial state is not reported through settingsChanged.
PrintSettingsView::PrintSettingsView(const KelvoPrintSettings& settings, std::int64_t pageCount,
                                     QWidget* parent)
    : QWidget(parent)
    , settings_(settings)
    , pageCount_(std::max<std::int64_t>(pageCount, 1)) {
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(8);

    papier_ = psvWahl(alleKelvoPaperSizes, QStringLiteral("common.print.paper"));
    lage_ = psvWahl(alleKelvoPageOrientations, QStringLiteral("common.orientation"));
    skala_ = psvWahl(alleKelvoScaleModes, QStringLiteral("common.print.scale"));
    spalte->addWidget(new KelvoFormRow(psvText("common.print.paper"), std::nullopt, papier_));
    spalte->addWidget(new KelvoFormRow(psvText("common.orientation"), std::nullopt, lage_));
    spalte->addWidget(new KelvoFormRow(psvText("common.print.scale"), std::nullopt, skala_));

    auto* faktorInhalt = new QWidget;
    auto* faktorReihe = new QHBoxLayout(faktorInhalt);
    faktorReihe->setContentsMargins(0, 0, 0, 0);
    faktorReihe->setSpacing(6);
    faktor_ = psvFeld(80, QStringLiteral("common.print.factor"));
    faktor_->setPlaceholderText(psvText("common.print.factor"));
    faktorHinweis_ = new KelvoThemaText(
        QStringLiteral("(") + faktorText(KelvoPrintSettings::minCustomScale) + QStringLiteral("× – ") +
            faktorText(KelvoPrintSettings::maxCustomScale) + QStringLiteral("×)"),
        DesignTokens::Typography::body, KelvoThemaText::Rolle::textSecondary);
    faktorReihe->addWidget(faktor_);
    faktorReihe->addWidget(faktorHinweis_);
    faktorReihe->addStretch(1);
    faktorZeile_ = new KelvoFormRow(psvText("common.print.factor"), std::nullopt, faktorInhalt);
    spalte->addWidget(faktorZeile_);

    auto* kopienInhalt = new QWidget;
    auto* kopienReihe = new QHBoxLayout(kopienInhalt);
    kopienReihe->setContentsMargins(0, 0, 0, 0);
    kopienReihe->setSpacing(2);
    weniger_ = new QToolButton;
    weniger_->setText(QStringLiteral("−"));
    weniger_->setObjectName(QStringLiteral("print.copies.minus"));
    mehr_ = new QToolButton;
    mehr_->setText(QStringLiteral("+"));
    mehr_->setObjectName(QStringLiteral("print.copies.plus"));
    kopienReihe->addWidget(weniger_);
    kopienReihe->addWidget(mehr_);
    kopienReihe->addStretch(1);
    kopienZeile_ = new KelvoFormRow(psvKopienText(settings_.copies), std::nullopt, kopienInhalt);
    spalte->addWidget(kopienZeile_);

    schalter_ = new KelvoSchalter;
    schalter_->setObjectName(QStringLiteral("common.print.pageRangeOnly"));
    schalter_->setFocusPolicy(Qt::StrongFocus);
    // QAbstractButton ignores setChecked and emits no toggled while it is not checkable, and the
    // page range depends on both.
    schalter_->setCheckable(true);
    schalter_->setAccessibleName(psvText("common.print.pageRangeOnly"));
    auto* schalterInhalt = new QWidget;
    auto* schalterReihe = new QHBoxLayout(schalterInhalt);
    schalterReihe->setContentsMargins(0, 0, 0, 0);
    schalterReihe->addWidget(schalter_);
    schalterReihe->addStretch(1);
    spalte->addWidget(new KelvoFormRow(psvText("common.print.pageRangeOnly"), std::nullopt, schalterInhalt));

    // The whole width of the form: two fields and three texts do not fit the control column.
    bereichZeile_ = new QWidget;
    auto* bereichReihe = new QHBoxLayout(bereichZeile_);
    bereichReihe->setContentsMargins(0, 0, 0, 0);
    bereichReihe->setSpacing(6);
    von_ = psvFeld(60, QStringLiteral("common.print.rangeFrom"));
    bis_ = psvFeld(60, QStringLiteral("common.print.rangeTo"));
    seitenAnzahl_ =
        new KelvoThemaText(QString::fromStdString(L10n::string("common.print.ofPages", pageCount_)),
                           DesignTokens::Typography::body, KelvoThemaText::Rolle::textSecondary);
    bereichReihe->addWidget(new QLabel(psvText("common.print.rangeFrom")));
    bereichReihe->addWidget(von_);
    bereichReihe->addWidget(new QLabel(psvText("common.print.rangeTo")));
    bereichReihe->addWidget(bis_);
    bereichReihe->addWidget(seitenAnzahl_);
    bereichReihe->addStretch(1);
    spalte->addWidget(bereichZeile_);
    spalte->addStretch(1);

    // activated comes only from a choice by the user, unlike currentIndexChanged. The
    // setCurrentIndex calls in zeigeEinstellungen therefore do not lead back into these handlers.
    connect(papier_, &QComboBox::activated, this, [this](int i) {
        settings_.paperSize = alleKelvoPaperSizes[static_cast<size_t>(i)];
        melde();
    });
    connect(lage_, &QComboBox::activated, this, [this](int i) {
        settings_.orientation = alleKelvoPageOrientations[static_cast<size_t>(i)];
        melde();
    });
    connect(skala_, &QComboBox::activated, this, [this](int i) {
        settings_.scaleMode = alleKelvoScaleModes[static_cast<size_t>(i)];
        melde();
    });
    // editingFinished comes on Return or when the focus leaves, so half-typed numbers such as the
    // 1 of 12 never reach the settings.
    connect(faktor_, &QLineEdit::editingFinished, this, &PrintSettingsView::faktorUebernehmen);
    connect(weniger_, &QToolButton::clicked, this, [this] { kopienAendern(-1); });
    connect(mehr_, &QToolButton::clicked, this, [this] { kopienAendern(1); });
    // Switching off clears only the range in the settings. rangeFrom_ and rangeTo_ stay, so 3 to 7
    // is back when the switch goes on again, unless a sync came in between.
    connect(schalter_, &QAbstractButton::toggled, this, [this](bool an) {
        if (an == restrictPages_) return;
        restrictPages_ = an;
        applyRange();
    });
    // The member goes in by reference, so one method serves both ends of the range.
    connect(von_, &QLineEdit::editingFinished, this, [this] { bereichUebernehmen(von_, rangeFrom_); });
    connect(bis_, &QLineEdit::editingFinished, this, [this] { bereichUebernehmen(bis_, rangeTo_); });

    syncFromSettings();
}

void PrintSettingsView::setSettings(const KelvoPrintSettings& settings) {
    settings_ = settings;
    syncFromSettings();
}

// Typed numbers give way to the normalised ones here: 3 to 20 in a document of 10 pages reads 3 to
// 10 when the form is shown again.
void PrintSettingsView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    syncFromSettings();
}

// Without a range in the settings the fields are preset to the whole document, so switching the
// restriction on starts with all pages.
void PrintSettingsView::syncFromSettings() {
    if (settings_.pageRange) {
        restrictPages_ = true;
        rangeFrom_ = settings_.pageRange->first;
        rangeTo_ = settings_.pageRange->last;
    } else {
        restrictPages_ = false;
        rangeFrom_ = 1;
        rangeTo_ = pageCount_;
    }
    zeigeEinstellungen();
}

// Orders the ends, then cuts them to 1 and pageCount_. With 10 pages, 8 to 3 becomes 3 to 8, and 0
// to 20 becomes 1 to 10. For 12 to 15 the cut gives 12 and 10, no longer a range, so 12 to 15 is
// stored. The typed members are not changed.
void PrintSettingsView::applyRange() {
    if (!restrictPages_) {
        settings_.pageRange.reset();
    } else {
        const std::int64_t kleiner = std::min(rangeFrom_, rangeTo_);
        const std::int64_t groesser = std::max(rangeFrom_, rangeTo_);
        const std::int64_t unten = std::max<std::int64_t>(kleiner, 1);
        const std::int64_t oben = std::min(groesser, pageCount_);
        // A pair that selects no page is kept ordered as typed: it prints nothing rather than all pages.
        settings_.pageRange = unten <= oben ? KelvoPageRange{unten, oben} : KelvoPageRange{kleiner, groesser};
    }
    melde();
}

void PrintSettingsView::faktorUebernehmen() {
    const auto wert = KelvoNumberField::parse(faktor_->text(), std::nullopt, std::nullopt);
    // A number equal to the current factor is not reported, nor is text that does not parse.
    if (wert && *wert != settings_.customScale) {
        settings_.customScale = *wert;
        settings_.clamp();
        melde();
    }
    // A factor beyond the bounds shows clamped at once; text that is no number goes back.
    faktor_->setText(faktorText(settings_.customScale));
}

// wert is rangeFrom_ or rangeTo_ itself, and it must be written before applyRange, which reads
// both members.
void PrintSettingsView::bereichUebernehmen(QLineEdit* feld, std::int64_t& wert) {
    const auto getippt = psvGanzzahl(feld->text());
    if (getippt && *getippt != wert) {
        wert = *getippt;
        applyRange();
    }
    // After Return the field still has the focus and zeigeEinstellungen leaves its text alone, so
    // it is rewritten here. Rejected text gives way to the number in force.
    feld->setText(QString::number(wert));
}

void PrintSettingsView::kopienAendern(std::int64_t schritt) {
    // Copies set from outside may lie beyond the limits: from 120, one step down lands on 99.
    const std::int64_t neu = std::clamp<std::int64_t>(settings_.copies + schritt, 1, psvHoechsteKopien);
    if (neu == settings_.copies) return;
    settings_.copies = neu;
    melde();
}

void PrintSettingsView::uebernehmeEingaben() {
    // The factor row is hidden unless the scale mode is custom. isVisibleTo asks about the state
    // within this form, so the answer does not depend on whether the form itself is on screen.
    if (faktor_->isVisibleTo(this) || faktor_->hasFocus()) faktorUebernehmen();
    if (restrictPages_) {
        const auto von = psvGanzzahl(von_->text());
        const auto bis = psvGanzzahl(bis_->text());
        // Both ends are taken before a single applyRange, so a change of both is reported once and
        // never as a mix of old and new. An end that does not parse keeps its number.
        if ((von && *von != rangeFrom_) || (bis && *bis != rangeTo_)) {
            if (von) rangeFrom_ = *von;
            if (bis) rangeTo_ = *bis;
            applyRange();
        }
    }
}

// The controls are refreshed before the signal, so a receiver finds them in step with the
// settings. It may call setSettings in return without a loop, since that emits nothing.
void PrintSettingsView::melde() {
    zeigeEinstellungen();
    emit settingsChanged(settings_);
}

void PrintSettingsView::zeigeEinstellungen() {
    // The enum's number serves as the index here, while the handlers read the value from the array
    // at that index. Enum and array must therefore keep the same order, for all three boxes.
    papier_->setCurrentIndex(static_cast<int>(settings_.paperSize));
    lage_->setCurrentIndex(static_cast<int>(settings_.orientation));
    skala_->setCurrentIndex(static_cast<int>(settings_.scaleMode));
    faktorZeile_->setVisible(settings_.scaleMode == KelvoScaleMode::custom);
    // A field being typed into keeps its text until it is left.
    if (!faktor_->hasFocus()) faktor_->setText(faktorText(settings_.customScale));
    kopienZeile_->beschriftung()->setText(psvKopienText(settings_.copies));
    weniger_->setEnabled(settings_.copies > 1);
    mehr_->setEnabled(settings_.copies < psvHoechsteKopien);
    {
        // setChecked emits toggled on a change, unlike the setters of the boxes with activated;
        // the blocker keeps a mere refresh from looking like a click.
        const QSignalBlocker stumm(schalter_);
        schalter_->setChecked(restrictPages_);
    }
    bereichZeile_->setVisible(restrictPages_);
    if (!von_->hasFocus()) von_->setText(QString::number(rangeFrom_));
    if (!bis_->hasFocus()) bis_->setText(QString::number(rangeTo_));
}

} // namespace kelvo::ui

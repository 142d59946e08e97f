// The form of the print sheet: paper, orientation, scale with its factor, copies and an optional page
// range. It edits its own copy of the settings and reports every change; the range fields keep what
// was typed, the settings get the range ordered and cut to the pages there are.
#pragma once

#include <cstdint>

#include <QWidget>

#include "KelvoUI/qt/print/KelvoPrintSettings.hpp"

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace kelvo::ui {

class KelvoFormRow;
class KelvoSchalter;
class KelvoThemaText;

class PrintSettingsView : public QWidget {
    Q_OBJECT
public:
    // The page count is stored as at least 1.
    PrintSettingsView(const KelvoPrintSettings& settings, std::int64_t pageCount, QWidget* parent = nullptr);

    const KelvoPrintSettings& settings() const { return settings_; }
    // A change from outside: the controls and range fields follow; reports nothing.
    void setSettings(const KelvoPrintSettings& settings);
    std::int64_t pageCount() const { return pageCount_; }

    bool restrictPages() const { return restrictPages_; }
    std::int64_t rangeFrom() const { return rangeFrom_; }
    std::int64_t rangeTo() const { return rangeTo_; }

    // Takes what stands in the number fields, as leaving them does (before the sheet confirms).
    void uebernehmeEingaben();

    QComboBox* papierWahl() const { return papier_; }
    QComboBox* lageWahl() const { return lage_; }
    QComboBox* skalaWahl() const { return skala_; }
    KelvoFormRow* faktorZeile() const { return faktorZeile_; }
    QLineEdit* faktorFeld() const { return faktor_; }
    KelvoThemaText* faktorHinweis() const { return faktorHinweis_; }
    KelvoFormRow* kopienZeile() const { return kopienZeile_; }
    QToolButton* wenigerKopien() const { return weniger_; }
    QToolButton* mehrKopien() const { return mehr_; }
    KelvoSchalter* bereichSchalter() const { return schalter_; }
    QWidget* bereichZeile() const { return bereichZeile_; }
    QLineEdit* vonFeld() const { return von_; }
    QLineEdit* bisFeld() const { return bis_; }
    KelvoThemaText* seitenAnzahl() const { return seitenAnzahl_; }

    // The factor as the field shows it: at most three decimals, the system locale's separator.
    static QString faktorText(double faktor);

signals:
    void settingsChanged(const kelvo::ui::KelvoPrintSettings& settings);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void syncFromSettings();
    void applyRange();
    void zeigeEinstellungen();
    void melde();
    void faktorUebernehmen();
    void bereichUebernehmen(QLineEdit* feld, std::int64_t& wert);
    void kopienAendern(std::int64_t schritt);

    KelvoPrintSettings settings_;
    std::int64_t pageCount_;
    bool restrictPages_ = false;
    std::int64_t rangeFrom_ = 1;
    std::int64_t rangeTo_ = 1;
    bool zeigt_ = false;

    QComboBox* papier_;
    QComboBox* lage_;
    QComboBox* skala_;
    KelvoFormRow* faktorZeile_;
    QLineEdit* faktor_;
    KelvoThemaText* faktorHinweis_;
    KelvoFormRow* kopienZeile_;
    QToolButton* weniger_;
    QToolButton* mehr_;
    KelvoSchalter* schalter_;
    QWidget* bereichZeile_;
    QLineEdit* von_;
    QLineEdit* bis_;
    KelvoThemaText* seitenAnzahl_;
};

} // namespace kelvo::ui

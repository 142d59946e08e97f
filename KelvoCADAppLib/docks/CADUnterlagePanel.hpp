// The underlays panel: the image underlays of the active storey with opacity, lock, calibration and
// delete, and the import of a PNG, JPEG, TIFF or the first page of a PDF. Holds no model state.
#pragma once

#include "KelvoInteropKit/formats/ContainerEntries.hpp"
#include "KelvoPlatform/UUID.hpp"

#include <QWidget>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QAbstractButton;
class QPushButton;
class QSlider;
class QVBoxLayout;

namespace kelvo::cad {
class CADWerkzeugController;
struct CADUnterlage;
} // namespace kelvo::cad

namespace kelvo::app {

class CADAppState;
class CADControllerBruecke;
class CADGlyphKnopf;
class CADZeilenKnopf;

class CADUnterlagePanel : public QWidget {
    Q_OBJECT
public:
    // The open panel: the chosen file, or none when the user cancelled.
    using DateiWahl = std::function<std::optional<std::filesystem::path>()>;

    struct PDFBild {
        interop::Bytes png;
        double breitePx = 0;
        double hoehePx = 0;
    };
    // Larger files are refused before they are read.
    static constexpr std::uintmax_t maxDateiBytes = std::uintmax_t{512} << 20;

    struct Zeile {
        UUID id;
        QWidget* flaeche = nullptr;
        QLabel* titel = nullptr;
        CADGlyphKnopf* entfernen = nullptr;
        QLabel* unkalibriert = nullptr;
        QSlider* deckkraft = nullptr;
        QCheckBox* sperren = nullptr;
        QPushButton* kalibrieren = nullptr;
    };

    // Without an app state nothing can be imported and a delete removes only the record. The
    // controller and app state must outlive the panel.
    CADUnterlagePanel(cad::CADWerkzeugController& controller, CADAppState* ablage, QWidget* parent = nullptr);

    // The first page at two pixels per point as PNG; none on any failure, a side above 16384 pixels
    // among them.
    static std::optional<PDFBild> pdfSeiteAlsPng(const interop::Bytes& daten);
    // The open dialog's name filters: first one that shows PNG, JPEG, TIFF and PDF files together.
    static QString dateiFilter();

    const std::vector<Zeile>& zeilen() const { return zeilen_; }
    QLabel* leerHinweis() const { return leer_; }
    QAbstractButton* hinzufuegenKnopf() const;
    QLabel* fehlerText() const { return fehler_; }
    // The divider lines between rows.
    int trennerAnzahl() const;

    // Where an accepted picture goes: the app state's import unless replaced (tests see the bytes).
    using ImportZiel = std::function<void(const interop::Bytes& daten, double breitePx, double hoehePx,
                                          const std::string& name)>;
    void setzeImportZiel(ImportZiel ziel) { importZiel_ = std::move(ziel); }
    // Replaces the platform's open dialog (tests choose the file).
    void setzeDateiWahl(DateiWahl wahl) { wahl_ = std::move(wahl); }

    void dateiOeffnen();
    void aktualisieren();

protected:
    void changeEvent(QEvent* event) override;

private:
    // "cad.unterlage.eintrag" with both sizes as the shortest text that reads back, at least one decimal.
    static QString anzeigeName(const cad::CADUnterlage& unterlage);
    Zeile baueZeile(const UUID& id);
    void zeigeImportFehler();
    void zeigeTextFehler();
    std::vector<cad::CADUnterlage> unterlagen() const;

    cad::CADWerkzeugController& controller_;
    CADAppState* ablage_;
    DateiWahl wahl_;
    ImportZiel importZiel_;
    QLabel* leer_;
    QVBoxLayout* zeilenSpalte_;
    CADZeilenKnopf* hinzufuegen_;
    QLabel* hinzufuegenText_;
    // Rows are built again at the next update: their texts are looked up when they are built.
    bool zeilenNeu_ = false;
    QLabel* fehler_;
    std::vector<Zeile> zeilen_;
    std::vector<QWidget*> trenner_;
    CADControllerBruecke* bruecke_;
};

} // namespace kelvo::app

// The filtered list of the document's layers: per row the active mark, the editable name, the lock
// and the visibility button. Rows are kept per layer id, so a filter or a refresh keeps each row's
// typed text with its layer. Every change goes through the controller.
#pragma once

#include "KelvoPlatform/UUID.hpp"

#include <QString>
#include <QWidget>

#include <map>
#include <vector>

class QVBoxLayout;

namespace kelvo::cad {
class CADWerkzeugController;
}

namespace kelvo::app {

class CADGlyphKnopf;
class EbenenNameFeld;

class CADEbenenPanel : public QWidget {
    Q_OBJECT
public:
    struct Zeile {
        QWidget* flaeche = nullptr;
        CADGlyphKnopf* aktiv = nullptr;
        EbenenNameFeld* name = nullptr;
        CADGlyphKnopf* sperre = nullptr;
        CADGlyphKnopf* auge = nullptr;
    };

    // The controller must outlive the panel.
    explicit CADEbenenPanel(cad::CADWerkzeugController& controller, QWidget* parent = nullptr);

    void setSuchfilter(const QString& filter);
    const QString& suchfilter() const { return suchfilter_; }
    // Reads the document again.
    void aktualisiere();

    // The shown rows in order, with their layer ids.
    const std::vector<UUID>& sichtbareIds() const { return reihenfolge_; }
    const Zeile* zeile(const UUID& id) const;

protected:
    void changeEvent(QEvent* event) override;

private:
    Zeile baueZeile(const UUID& id);

    cad::CADWerkzeugController& controller_;
    QString suchfilter_;
    QVBoxLayout* spalte_;
    std::map<UUID, Zeile> zeilen_;
    std::vector<UUID> reihenfolge_;
};

} // namespace kelvo::app

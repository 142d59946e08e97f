// The inspector of one selected room: name, number, dimension chain, area method, usage and floor
// covering; clear height, storey level and floor offset; area, perimeter, volume and the areas by
// DIN 277 and WoFlV; the room's dimension note; and its photos, record entries and inventory.
#pragma once

#include "KelvoCAD/model/Raum.hpp"
#include "KelvoCADAppLib/inspectors/ElementInspektor.hpp"
#include "KelvoCADAppLib/inspectors/InspektorTextZeile.hpp"
#include "KelvoCADAppLib/inspectors/InspektorWahlZeile.hpp"
#include "KelvoCADAppLib/inspectors/InspektorZahlZeile.hpp"

namespace kelvo::app {

class RaumAkteSektion;
class RaumFotoSektion;
class RaumInventarSektion;

class RaumInspektor : public ElementInspektor<cad::Raum> {
    Q_OBJECT
public:
    // The picker value of "no usage".
    static constexpr int keineNutzung = -1;

    RaumInspektor(cad::CADWerkzeugController& controller, const cad::Raum& raum, QWidget* parent = nullptr);

    void aktualisiere(const cad::Raum& raum);

    // Area × (clear height − half the floor slope's rise), m³.
    static double volumen(const cad::Raum& raum);
    // "10,00 m² · 13,00 m · 24,00 m³" in the words of the interface language.
    static QString masseText(const cad::Raum& raum);

    CommitTextField* name() const { return name_; }
    CommitTextField* nummer() const { return nummer_; }
    QPushButton* masskette() const { return masskette_; }
    ui::KelvoSelectRow* ermittlung() const { return ermittlung_; }
    // Shown only for a method with a boundary note.
    QLabel* grenze() const { return grenze_; }
    CommitTextField* nutzung() const { return nutzung_; }
    ui::KelvoSelectRow* nutzungsart() const { return nutzungsart_; }
    CommitTextField* bodenbelag() const { return bodenbelag_; }
    ui::InspectorSection* hoeheSektion() const { return hoeheSektion_; }
    MMEingabe* lichteHoehe() const { return lichteHoehe_; }
    MMEingabe* geschossZ() const { return geschossZ_; }
    MMEingabe* fussboden() const { return fussboden_; }
    ui::SidebarEmptyState* masse() const { return masse_; }
    ui::KelvoValueRow* flaecheDin277() const { return flaecheDin277_; }
    ui::KelvoValueRow* flaecheWoflv() const { return flaecheWoflv_; }
    // Shown only while the room has a dimension note (also an empty one).
    ui::InspectorSection* hinweisSektion() const { return hinweisSektion_; }
    QLabel* hinweis() const { return hinweis_; }
    RaumFotoSektion* fotos() const { return fotos_; }
    RaumAkteSektion* akte() const { return akte_; }
    RaumInventarSektion* inventar() const { return inventar_; }

private:
    void werteZeigen();

    InspektorZahlZeilen<cad::Raum> zahlZeilen_;
    InspektorTextZeilen<cad::Raum> textZeilen_;
    InspektorWahlZeilen<cad::Raum> wahlZeilen_;
    CommitTextField* name_;
    CommitTextField* nummer_;
    QPushButton* masskette_;
    ui::KelvoSelectRow* ermittlung_;
    QLabel* grenze_;
    CommitTextField* nutzung_;
    ui::KelvoSelectRow* nutzungsart_;
    CommitTextField* bodenbelag_;
    ui::InspectorSection* hoeheSektion_;
    MMEingabe* lichteHoehe_;
    MMEingabe* geschossZ_;
    MMEingabe* fussboden_;
    ui::SidebarEmptyState* masse_;
    ui::KelvoValueRow* flaecheDin277_;
    ui::KelvoValueRow* flaecheWoflv_;
    ui::InspectorSection* hinweisSektion_;
    QLabel* hinweis_;
    RaumFotoSektion* fotos_;
    RaumAkteSektion* akte_;
    RaumInventarSektion* inventar_;
};

} // namespace kelvo::app

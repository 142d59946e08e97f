// The material picker: swatches of the document's own materials followed by the built-ins; a click
// gives the material to the target element through the tool controller (or to a callback without a
// target), and a small form below edits the colour, scale and direction of the material clicked last.
// Every change goes through the controller, one undo step per finished gesture.
#pragma once

#include "KelvoCAD/materials/CADMaterial.hpp"

#include <functional>
#include <optional>
#include <vector>

#include <QWidget>

#include "KelvoUI/design/DesignTokens.hpp"

class QLineEdit;
class QSlider;
class QVBoxLayout;

namespace kelvo::cad {
class CADWerkzeugController;
}
namespace kelvo::ui {
class KelvoColorWell;
}

namespace kelvo::app {

class BildKachel;
class CADControllerBruecke;
class KachelGitter;

class CADMaterialKatalogView : public QWidget {
    Q_OBJECT
public:
    // What a click assigns the material to: a wall, a room's floor or a parametric body.
    struct Ziel {
        enum class Art { wand, raum, koerper };
        Art art;
        UUID id;
        static Ziel wand(UUID id) { return {Art::wand, id}; }
        static Ziel raum(UUID id) { return {Art::raum, id}; }
        static Ziel koerper(UUID id) { return {Art::koerper, id}; }
        bool operator==(const Ziel&) const = default;

    private:
        // Made through the cases above only.
        Ziel(Art art_, UUID id_)
            : art(art_)
            , id(id_) {}
    };

    // The controller must outlive the view. Without built-in materials of its own the controller is
    // given the catalogue's, so editing a built-in adds the document's copy.
    CADMaterialKatalogView(cad::CADWerkzeugController& controller, std::optional<Ziel> ziel,
                           std::function<void(const cad::CADMaterial&)> onMaterialGewaehlt,
                           QWidget* parent = nullptr);
    ~CADMaterialKatalogView() override;

    // The document's materials in document order, then the built-ins; not de-duplicated.
    std::vector<cad::CADMaterial> alleMaterialien() const;
    std::optional<UUID> gewaehltId() const { return gewaehltId_; }
    // The first material of the list with the chosen id.
    std::optional<cad::CADMaterial> gewaehlt() const;

    // The tiles in list order.
    std::vector<BildKachel*> kacheln() const;
    // Null while no material is chosen.
    QWidget* formular() const { return formular_; }
    ui::KelvoColorWell* farbFeld() const { return farbFeld_; }
    QLineEdit* skalierungFeld() const { return skalierungFeld_; }
    QSlider* richtungRegler() const { return richtungRegler_; }

    // The scale as the field shows it: shortest digits, the user's decimal separator.
    static QString skalierungText(double mm);

private:
    void neuAufbauen();
    void waehle(const cad::CADMaterial& m);
    void rahmenAktualisieren();
    void formularAktualisieren();
    void baueFormular(const cad::CADMaterial& m);
    void entferneFormular();
    void trenneFormular();
    void schreibe(const std::function<void(cad::CADMaterial&)>& aenderung);
    void farbeUebernehmen();
    void skalierungUebernehmen();
    void richtungUebernehmen();

    cad::CADWerkzeugController& controller_;
    std::optional<Ziel> ziel_;
    std::function<void(const cad::CADMaterial&)> onMaterialGewaehlt_;
    std::optional<UUID> gewaehltId_;

    CADControllerBruecke* bruecke_;
    std::vector<cad::CADMaterial> liste_;
    QVBoxLayout* spalte_;
    KachelGitter* gitter_;
    QWidget* formular_ = nullptr;
    std::optional<UUID> formularId_;
    ui::KelvoColorWell* farbFeld_ = nullptr;
    QLineEdit* skalierungFeld_ = nullptr;
    QSlider* richtungRegler_ = nullptr;
    // The colour picked while the popover is open, written when it closes.
    std::optional<ui::DesignTokens::KelvoColor> offeneFarbe_;
    bool setztRegler_ = false;
};

} // namespace kelvo::app

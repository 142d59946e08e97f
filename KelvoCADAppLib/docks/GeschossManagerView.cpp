#include "KelvoCADAppLib/docks/GeschossManagerView.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCADAppLib/inspectors/InspektorGeschoss.hpp"
#include "KelvoCADAppLib/state/CADControllerBruecke.hpp"
#include "KelvoCADAppLib/tools/CADGlyphKnopf.hpp"
#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"
#include "KelvoUI/design/DesignTokens.hpp"
#include "KelvoUI/qt/controls/KelvoNumberField.hpp"
#include "KelvoUI/qt/controls/KelvoZugang.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <utility>

namespace kelvo::app {

namespace {

constexpr auto gmGroesse = ui::DesignTokens::Layout::GlyphSize::status;

// The activate button tells accessibility whether its storey is the active one.
class GeschossAktivKnopf : public CADGlyphKnopf, public ui::KelvoZugang {
public:
    GeschossAktivKnopf(std::function<void()> aktion, QWidget* parent)
        : CADGlyphKnopf(ui::KelvoGlyph::circle, gmGroesse, 20, QString(), std::move(aktion), parent) {
        // A plain button's glyph in the label colour; only the eye beside it is the secondary one.
        setPrimaer(true);
        einrichten();
    }
    void setWert(const QString& wert) { wert_ = wert; }
    QString zugangsWert() const override { return wert_; }

private:
    QString wert_;
};

} // namespace

GeschossManagerView::GeschossManagerView(cad::CADWerkzeugController& controller, QWidget* parent)
    : QWidget(parent)
    , controller_(controller)
    , spalte_(new QVBoxLayout(this))
    , bruecke_(new CADControllerBruecke(controller, this)) {
    setObjectName(QStringLiteral("GeschossManagerView"));
    spalte_->setContentsMargins(6, 0, 6, 0);
    spalte_->setSpacing(2);
    spalte_->setAlignment(Qt::AlignTop);
    connect(bruecke_, &CADControllerBruecke::geaendert, this, &GeschossManagerView::aktualisieren);
    aktualisieren();
}

GeschossManagerView::Zeile GeschossManagerView::baueZeile(const UUID& id) {
    Zeile z;
    z.id = id;
    z.flaeche = new QWidget(this);
    auto* reihe = new QHBoxLayout(z.flaeche);
    reihe->setContentsMargins(0, 0, 0, 0);
    reihe->setSpacing(4);
    auto* c = &controller_;
    z.aktivieren = new GeschossAktivKnopf([c, id] { c->geschossWaehlen(id); }, z.flaeche);
    z.name = new QLabel(z.flaeche);
    // The storey's name as typed, never read as markup.
    z.name->setTextFormat(Qt::PlainText);
    z.name->setFont(ui::kelvoFont(ui::DesignTokens::Typography::caption));
    ui::KelvoNumberField::Einstellungen e(std::nullopt, std::nullopt, std::nullopt, 1, {}, std::nullopt,
                                          std::nullopt, {});
    e.fixedSuffix = QStringLiteral("mm");
    e.scrubStep = 10;
    // Once per typed value or finished drag; the value already stored takes no undo step.
    e.onCommit = [this, c, id] {
        for (const auto& zeile : zeilen_) {
            if (zeile.id != id) continue;
            const double wert = zeile.hoehe->points();
            const auto* g = c->dokument().geschoss(id);
            if (g != nullptr && g->hoehenlage != wert) rueckgaengigVorbereitenFuerGeschoss(*c, id, wert);
            return;
        }
    };
    double lage = 0;
    if (const auto* g = controller_.dokument().geschoss(id)) lage = g->hoehenlage;
    z.hoehe = new ui::KelvoNumberField(lage, e, z.flaeche);
    z.hoehe->setFixedWidth(92);
    z.sichtbar = new CADGlyphKnopf(
        ui::KelvoGlyph::eye, gmGroesse, 20, QString(), [c, id] { c->geschossUmschalten(id); }, z.flaeche);
    reihe->addWidget(z.aktivieren, 0, Qt::AlignVCenter);
    reihe->addWidget(z.name, 0, Qt::AlignVCenter);
    reihe->addStretch(1);
    reihe->addWidget(z.hoehe, 0, Qt::AlignVCenter);
    reihe->addWidget(z.sichtbar, 0, Qt::AlignVCenter);
    return z;
}

void GeschossManagerView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Every text of the panel is looked up when it is shown again.
    if (event->type() == QEvent::LanguageChange) aktualisieren();
}

void GeschossManagerView::aktualisieren() {
    setAccessibleName(werkzeugText("cad.panel.geschosse"));
    const auto& geschosse = controller_.dokument().geschosse;
    bool gleich = geschosse.size() == zeilen_.size();
    for (std::size_t i = 0; gleich && i < zeilen_.size(); ++i)
        gleich = geschosse[i].id == zeilen_[i].id;
    // Rows stay while the storeys do, so a field being typed into keeps its text.
    if (!gleich) {
        for (auto& z : zeilen_)
            delete z.flaeche;
        zeilen_.clear();
        for (const auto& g : geschosse) {
            zeilen_.push_back(baueZeile(g.id));
            spalte_->addWidget(zeilen_.back().flaeche);
        }
    }
    const auto aktiv = controller_.aktivesGeschoss();
    const auto& versteckt = controller_.ausgeblendeteGeschosse();
    for (std::size_t i = 0; i < zeilen_.size(); ++i) {
        const auto& g = geschosse[i];
        auto& z = zeilen_[i];
        const auto name = QString::fromStdString(g.name);
        const bool istAktiv = aktiv && aktiv->id == g.id;
        z.aktivieren->setGlyph(istAktiv ? ui::KelvoGlyph::checkCircle : ui::KelvoGlyph::circle);
        z.aktivieren->setLabel(werkzeugText("cad.geschoss.aktivieren", g.name));
        static_cast<GeschossAktivKnopf*>(z.aktivieren)
            ->setWert(istAktiv ? werkzeugText("cad.geschoss.istAktiv", g.name) : QString());
        z.name->setText(name);
        z.hoehe->setPoints(g.hoehenlage);
        z.hoehe->eingabe()->setAccessibleName(werkzeugText("cad.geschoss.hoeheAendern", g.name));
        const bool aus = versteckt.contains(g.id);
        z.sichtbar->setGlyph(aus ? ui::KelvoGlyph::eyeSlash : ui::KelvoGlyph::eye);
        z.sichtbar->setLabel(
            werkzeugText(aus ? "cad.geschoss.einblenden" : "cad.geschoss.ausblenden", g.name));
    }
}

} // namespace kelvo::app

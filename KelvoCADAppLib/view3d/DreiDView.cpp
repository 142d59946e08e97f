#include "KelvoCADAppLib/view3d/DreiDView.hpp"

#include "KelvoCAD/geometry/CADMassAnzeige.hpp"
#include "KelvoCAD/scene/CADSceneBild.hpp"
#include "KelvoCADAppLib/state/CADControllerBruecke.hpp"
#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"
#include "KelvoCADAppLib/view3d/DreiDKontextMenue.hpp"
#include "KelvoCADAppLib/view3d/DreiDSzenenWidget.hpp"
#include "KelvoUI/design/DesignTokens.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/tokens/StetigeEcken.hpp"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <cmath>
#include <memory>
#include <utility>

namespace kelvo::app {

namespace {

// The measure label: the theme's overlay material in a rounded box, outlined in the theme's accent at
// 60 %. A style sheet's border-radius bends circularly, so the box is painted.
class DreiDMassLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const auto theme = ui::kelvoTheme(this);
        QColor akzent = ui::qColor(theme.accent);
        akzent.setAlpha(153);
        painter.setPen(QPen(akzent, 1));
        painter.setBrush(ui::qColor(ui::DesignTokens::Color::surfaceOverlay(theme)));
        painter.drawPath(ui::stetigesRundRechteck(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6));
        painter.end();
        QLabel::paintEvent(event);
    }
};

} // namespace

DreiDView::DreiDView(cad::CADWerkzeugController& controller, QWidget* parent)
    : DreiDView(controller, parent, {}) {}

DreiDView::DreiDView(cad::CADWerkzeugController& controller, QWidget* parent,
                     const std::function<void(DreiDViewportKoordinator&)>& koordinatorVorbereiten)
    : QWidget(parent)
    , controller_(controller)
    , koordinator_(controller, zugAnzeige_)
    , zugFuehrung_(koordinator_)
    , widget_(new DreiDSzenenWidget(this))
    , label_(new DreiDMassLabel(this))
    , aufbau_(new QLabel(this))
    , bruecke_(new CADControllerBruecke(controller, this))
    , bauer_(this) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(widget_);

    koordinator_.ansichtSetzen(&widget_->ansicht());
    widget_->zugSteuerung = &zugFuehrung_;
    zugFuehrung_.anzeigeGeaendert = [this] {
        zugAnzeigeAktualisieren();
        widget_->update();
    };
    QPointer<DreiDView> selbst(this);
    widget_->kontextMenue = [selbst]() -> QMenu* {
        if (!selbst) return nullptr;
        return DreiDKontextMenue::erstellen(selbst->controller_, selbst->widget_);
    };

    label_->setObjectName("kelvocad.dreiD.massfeld");
    // The body text size, in the monospaced face.
    label_->setFont(ui::kelvoFont(ui::DesignTokens::Typography::monospaced));
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    themaAnwenden();
    // The outline is drawn over the padded box and adds nothing to its size.
    label_->setContentsMargins(8, 4, 8, 4);
    label_->hide();

    aufbau_->setObjectName("kelvocad.dreiD.aufbau");
    aufbau_->setAttribute(Qt::WA_TransparentForMouseEvents);
    aufbau_->move(8, 8);
    aufbau_->hide();
    beschriften();
    // Big documents build their scene off the main thread, so the window keeps answering meanwhile.
    koordinator_.imHintergrund = [this](DreiDViewportKoordinator::SzenenAuftrag auftrag,
                                        std::function<void(cad::CADSzene)> fertig) {
        // The camera is fitted there too, for the pane's size when the scene is done (the window has
        // mostly taken its layout by then), as the layout pass would fit it: the fit walks every vertex.
        // A pane of another size on arrival fits again.
        // Written by the build before its scene is handed over, read on the main thread after.
        auto eingepasst = std::make_shared<std::pair<int, int>>(0, 0);
        auto mitKamera = [auftrag = std::move(auftrag), groesse = widget_->groesse(), eingepasst] {
            cad::CADSzene szene = auftrag();
            const auto [breite, hoehe] = DreiDSzenenWidget::entpackt(groesse->load());
            if (breite > 10 && hoehe > 10) {
                cad::CADSceneBild::kameraEinpassen(szene.kamera, szene, cad::CADSceneBild::Kamera::iso,
                                                   static_cast<double>(breite) / hoehe);
                *eingepasst = {breite, hoehe};
            }
            return szene;
        };
        bauer_.baue(std::move(mitKamera),
                    [this, fertig = std::move(fertig), eingepasst](cad::CADSzene szene) {
                        auto& ansicht = widget_->ansicht();
                        const auto vorher = ansicht.szenenNummer();
                        fertig(std::move(szene));
                        // Only for the scene this build made (an older one is dropped by the coordinator),
                        // and not when isolation has hidden part of it since: the fit counts only what shows.
                        if (eingepasst->first > 0 && ansicht.szenenNummer() != vorher &&
                            !controller_.isoliereAuswahlImDreiD())
                            ansicht.eingepasstMelden(eingepasst->first, eingepasst->second);
                        aufbauAnzeigen();
                        widget_->update();
                    });
    };

    if (koordinatorVorbereiten) koordinatorVorbereiten(koordinator_);
    connect(bruecke_, &CADControllerBruecke::geaendert, this, &DreiDView::aktualisieren);
    aktualisieren();
}

DreiDView::~DreiDView() {
    widget_->zugSteuerung = nullptr;
    zugFuehrung_.anzeigeGeaendert = nullptr;
    koordinator_.ansichtSetzen(nullptr);
}

void DreiDView::aktualisieren() {
    koordinator_.aktualisiere();
    widget_->update();
    zugAnzeigeAktualisieren();
    aufbauAnzeigen();
}

void DreiDView::aufbauAnzeigen() {
    if (!koordinator_.szeneInArbeit()) {
        aufbau_->hide();
        return;
    }
    aufbau_->adjustSize();
    aufbau_->show();
    aufbau_->raise();
}

void DreiDView::zugAnzeigeAktualisieren() {
    if (!zugAnzeige_.wert) {
        label_->hide();
        return;
    }
    const double w = *zugAnzeige_.wert;
    const std::string text = zugAnzeige_.istWinkel
                                 ? cad::CADMassAnzeige::winkel(w)
                                 : cad::CADMassAnzeige::mass(w, controller_.effektiveEinheit());
    label_->setText(QString::fromStdString(text));
    label_->adjustSize();
    const auto mitte = zugAnzeige_.labelMitte();
    label_->move(static_cast<int>(std::lround(mitte.x - label_->width() / 2.0)),
                 static_cast<int>(std::lround(mitte.y - label_->height() / 2.0)));
    label_->show();
    label_->raise();
}

void DreiDView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) themaAnwenden();
    if (event->type() == QEvent::LanguageChange) beschriften();
}

void DreiDView::beschriften() {
    // Through the module's texts, so they are registered before the first lookup.
    label_->setAccessibleName(werkzeugText("cad.dreiD.massfeld"));
    aufbau_->setText(werkzeugText("cad.dreiD.wirdAufgebaut"));
}

// The build note stands on the theme's overlay material in a rounded box and follows a change of
// theme; the read-out paints its own box from the theme.
void DreiDView::themaAnwenden() {
    const QColor grund = ui::qColor(ui::DesignTokens::Color::surfaceOverlay(ui::kelvoTheme(this)));
    aufbau_->setStyleSheet(
        QString("QLabel { padding: 4px 8px; border-radius: 6px; background: rgba(%1, %2, %3, %4); }")
            .arg(grund.red())
            .arg(grund.green())
            .arg(grund.blue())
            .arg(grund.alpha()));
}

} // namespace kelvo::app

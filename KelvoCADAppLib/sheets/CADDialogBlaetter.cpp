#include "KelvoCADAppLib/sheets/CADDialogBlaetter.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCADAppLib/exchange/AustauschExportView.hpp"
#include "KelvoCADAppLib/exchange/CADBlenderRenderSheetInhalt.hpp"
#include "KelvoCADAppLib/exchange/CADDruckAssistentView.hpp"
#include "KelvoCADAppLib/exchange/CADMassstabFrageView.hpp"
#include "KelvoCADAppLib/inspectors/DachDesignerView.hpp"
#include "KelvoCADAppLib/plan/FlaechenberechnungView.hpp"
#include "KelvoCADAppLib/plan/PlanExportView.hpp"
#include "KelvoCADAppLib/plan/RaumbuchView.hpp"
#include "KelvoCADAppLib/sheets/CADEinsteigAssistentView.hpp"
#include "KelvoCADAppLib/sheets/LernpaketHinweisView.hpp"
#include "KelvoCADAppLib/state/CADFremdformatImport.hpp"
#include "KelvoCADAppLib/state/CADSzenenAusstehend.hpp"
#include "KelvoCADAppLib/text/InspektorTexte.hpp"
#include "KelvoPreferences/PreferencesStore.hpp"
#include "KelvoPreferences/qt/PreferencesView.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/canvas/CanvasSurface.hpp"
#include "KelvoUI/qt/keymaps/Keymap.hpp"
#include "KelvoUI/qt/keymaps/KeymapManager.hpp"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QMessageBox>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

namespace kelvo::app {

namespace {

constexpr int bannerAbstand = 12;
// Room around the banner for its shadow.
constexpr int schattenRand = 8;
// How long a shown window may wait for the window manager's activation before its sheets open anyway
// (a manager that never activates it, or none that answers).
constexpr int aktivierungFrist = 5000;
constexpr int wartenAufDialog = 100;
// How long after the window first shows a sheet waits for the document being read and the 3D pane's
// first scene at most (a plan so big that reading, building and drawing it takes longer gets its
// sheet meanwhile).
constexpr int ersteSzeneFrist = 3000;

} // namespace

CADDialogBlaetter::Inhalte CADDialogBlaetter::Inhalte::standard() {
    Inhalte i;
    i.assistent = [](CADAppState& ablage, QWidget* fenster) -> QDialog* {
        return new CADEinsteigAssistentView(ablage, fenster);
    };
    i.einstellungen = [](CADAppState& ablage, QWidget* fenster) -> QDialog* {
        auto* store = ablage.preferences() ? ablage.preferences() : &preferences::PreferencesStore::shared();
        auto* view = new preferences::PreferencesView(
            *store, ui::KeymapManager::aktiv(), ui::Keymap::CommonActions::all(),
            ui::KelvoCanvasSurfaceState::shared(), nullptr, nullptr, nullptr, fenster);
        view->setMinimumSize(480, 360);
        return view;
    };
    i.raumbuch = [](cad::CADWerkzeugController& controller, QWidget* fenster) -> QDialog* {
        return new RaumbuchView(controller, fenster);
    };
    i.flaechenberechnung = [](cad::CADWerkzeugController& controller, QWidget* fenster) -> QDialog* {
        return new FlaechenberechnungView(controller, fenster);
    };
    // The sheet binder writes the flag back when the designer closes.
    i.dachDesigner = [](cad::CADWerkzeugController& controller, QWidget* fenster) -> QDialog* {
        return new DachDesignerView(controller, fenster);
    };
    i.planExport = [](cad::CADWerkzeugController& controller, QWidget* fenster) -> QDialog* {
        return new PlanExportView(controller, fenster);
    };
    i.austauschExport = [](cad::CADWerkzeugController& controller, QWidget* fenster) -> QDialog* {
        return new AustauschExportView(controller, AustauschPanels::standard(fenster), fenster);
    };
    i.druckAssistent = [](cad::CADWerkzeugController& controller, DruckExport export_,
                          QWidget* fenster) -> QDialog* {
        return new CADDruckAssistentView(controller, std::move(export_), fenster);
    };
    i.massstab = [](CADAppState& ablage, const CADMassstabAnfrage& anfrage, QWidget* fenster) -> QDialog* {
        QPointer<CADAppState> zustand(&ablage);
        return new CADMassstabFrageView(
            anfrage,
            [zustand, anfrage](double massstab) {
                if (zustand) CADFremdformatImport::massstabBestaetigt(*zustand, anfrage, massstab);
            },
            [zustand] {
                if (zustand) zustand->setzeMassstabAnfrage(std::nullopt);
            },
            fenster);
    };
    i.blenderRender = [](CADBlenderRenderSheetModell modell, QWidget* fenster) -> QDialog* {
        return new CADBlenderRenderSheetInhalt(std::move(modell), fenster);
    };
    return i;
}

CADDialogBlaetter::CADDialogBlaetter(CADAppState& ablage, QWidget* fenster, Inhalte inhalte)
    : QObject(fenster)
    , ablage_(&ablage)
    , fenster_(fenster)
    , inhalte_(std::move(inhalte)) {
    fenster_->installEventFilter(this);
    frist_.setSingleShot(true);
    frist_.setInterval(aktivierungFrist);
    connect(&frist_, &QTimer::timeout, this, [this] {
        if (!fenster_->isVisible()) return;
        bereit_ = true;
        abgleichen();
    });
    warten_.setSingleShot(true);
    warten_.setInterval(wartenAufDialog);
    connect(&warten_, &QTimer::timeout, this, [this] {
        if (fenster_->isVisible()) abgleichen();
    });
    connect(&ablage, &CADAppState::blattGeaendert, this, [this](Blatt b, bool) { blattAbgleichen(b); });
    connect(&ablage, &CADAppState::massstabAnfrageGeaendert, this, [this] { massstabAbgleichen(); });
    connect(&ablage, &CADAppState::lernpaketErgebnisGeaendert, this, [this] { bannerAbgleichen(); });
    connect(&ablage, &CADAppState::controllerGewechselt, this, [this] { beobachteHinweis(); });
    beobachteHinweis();
    abgleichen();
}

CADDialogBlaetter::~CADDialogBlaetter() {
    hinweisBeobachter_.cancel();
}

QDialog* CADDialogBlaetter::blatt(Blatt b) const {
    return blaetter_[static_cast<std::size_t>(b)];
}

bool CADDialogBlaetter::eventFilter(QObject* objekt, QEvent* event) {
    if (objekt == fenster_) {
        switch (event->type()) {
        case QEvent::Show:
            if (!gezeigt_.isValid()) gezeigt_.start();
            abgleichen();
            break;
        case QEvent::WindowActivate:
            // Opened before the manager has mapped and activated the window, a modal sheet can end up
            // under it; once the window is active, the sheet stacks above it and takes the focus.
            if (!bereit_ && fenster_->isVisible()) {
                bereit_ = true;
                frist_.stop();
                abgleichen();
            }
            break;
        case QEvent::Hide:
            bereit_ = false;
            frist_.stop();
            break;
        case QEvent::Resize:
            bannerPlatzieren();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(objekt, event);
}

bool CADDialogBlaetter::bereit() {
    if (!fenster_->isVisible()) return false;
    // A window-modal sheet over an alert that is already up (the losses of a file opened at start)
    // would block the alert's buttons: one modal window at a time.
    if (fremderDialogOffen() || ersteSzeneAusstehend()) {
        if (!warten_.isActive()) warten_.start();
        return false;
    }
    if (fenster_->isActiveWindow()) bereit_ = true;
    if (!bereit_ && !frist_.isActive()) {
        fenster_->activateWindow();
        frist_.start();
    }
    return bereit_;
}

bool CADDialogBlaetter::ersteSzeneAusstehend() const {
    if (!gezeigt_.isValid() || gezeigt_.elapsed() >= ersteSzeneFrist) return false;
    // A document still being read brings its scene with it when it arrives.
    return (ablage_ && ablage_->liestGerade()) || CADSzenenAusstehend::ausstehend();
}

bool CADDialogBlaetter::fremderDialogOffen() const {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return false;
    if (modal == massstab_.data()) return false;
    return std::none_of(blaetter_.begin(), blaetter_.end(),
                        [modal](const QPointer<QDialog>& b) { return b.data() == modal; });
}

void CADDialogBlaetter::abgleichen() {
    for (std::size_t i = 0; i < CADAppState::blattAnzahl; ++i)
        blattAbgleichen(static_cast<Blatt>(i));
    massstabAbgleichen();
    bannerAbgleichen();
}

void CADDialogBlaetter::oeffne(QPointer<QDialog>& platz, QDialog* dialog, std::function<void()> zurueck) {
    if (!dialog) {
        zurueck();
        return;
    }
    platz = dialog;
    QPointer<QDialog> dieser(dialog);
    // However the sheet closes, its flag goes back; a later request then builds a fresh sheet.
    connect(dialog, &QDialog::finished, this, [this, &platz, dieser, zurueck = std::move(zurueck)] {
        if (platz == dieser) platz.clear();
        if (dieser) dieser->deleteLater();
        if (ablage_) zurueck();
    });
    dialog->open();
    // A manager raises what it activates; without one, a newly mapped window is on top already.
    dialog->activateWindow();
}

void CADDialogBlaetter::blattAbgleichen(Blatt b) {
    if (!ablage_) return;
    auto& platz = blaetter_[static_cast<std::size_t>(b)];
    const bool soll = ablage_->zeigt(b);
    if (!soll) {
        if (QPointer<QDialog> offen = platz) {
            platz.clear();
            // Closed from outside: finished() still runs and finds the flag already false.
            offen->done(QDialog::Rejected);
        }
        return;
    }
    if (platz || !bereit()) return;
    QPointer<CADAppState> ablage = ablage_;
    oeffne(platz, baue(b), [ablage, b] {
        if (ablage) ablage->setzeZeigen(b, false);
    });
}

QDialog* CADDialogBlaetter::baue(Blatt b) {
    auto& s = *ablage_;
    auto& controller = *s.aktiv()->ablage().controller();
    const auto mitController = [&](const ControllerInhalt& inhalt) {
        return inhalt ? inhalt(controller, fenster_) : nullptr;
    };
    switch (b) {
    case Blatt::assistent:
        return inhalte_.assistent ? inhalte_.assistent(s, fenster_) : nullptr;
    case Blatt::einstellungen:
        return inhalte_.einstellungen ? inhalte_.einstellungen(s, fenster_) : nullptr;
    case Blatt::raumbuch:
        return mitController(inhalte_.raumbuch);
    case Blatt::flaechenberechnung:
        return mitController(inhalte_.flaechenberechnung);
    case Blatt::dachDesigner:
        return mitController(inhalte_.dachDesigner);
    case Blatt::planExport:
        return mitController(inhalte_.planExport);
    case Blatt::austauschExport:
        return mitController(inhalte_.austauschExport);
    case Blatt::druckAssistent: {
        if (!inhalte_.druckAssistent) return nullptr;
        QPointer<CADAppState> ablage = ablage_;
        return inhalte_.druckAssistent(
            controller,
            [ablage](cad::CADDruckExportFormat format, cad::CADDruckPreset preset) {
                if (ablage) ablage->exportiereDruckformat(format, preset);
            },
            fenster_);
    }
    case Blatt::blenderRender:
        return inhalte_.blenderRender ? inhalte_.blenderRender(CADBlenderRenderSheetModell::fuer(s), fenster_)
                                      : nullptr;
    }
    return nullptr;
}

void CADDialogBlaetter::massstabAbgleichen() {
    if (!ablage_) return;
    const auto& anfrage = ablage_->massstabAnfrage();
    if (!anfrage) {
        if (QPointer<QDialog> offen = massstab_) {
            massstab_.clear();
            offen->done(QDialog::Rejected);
        }
        return;
    }
    if (massstab_ || !bereit()) return;
    QPointer<CADAppState> ablage = ablage_;
    const UUID id = anfrage->id;
    QDialog* dialog = inhalte_.massstab ? inhalte_.massstab(*ablage_, *anfrage, fenster_) : nullptr;
    oeffne(massstab_, dialog, [ablage, id] {
        // Only the question this sheet was opened for; a newer one keeps its sheet request.
        if (ablage && ablage->massstabAnfrage() && ablage->massstabAnfrage()->id == id)
            ablage->setzeMassstabAnfrage(std::nullopt);
    });
}

void CADDialogBlaetter::beobachteHinweis() {
    hinweisBeobachter_.cancel();
    if (!ablage_) return;
    auto controller = ablage_->aktiv()->ablage().controller();
    std::weak_ptr<cad::CADWerkzeugController> schwach = controller;
    QPointer<CADDialogBlaetter> selbst(this);
    hinweisBeobachter_ =
        controller->hinweis.beobachte([selbst, schwach](const std::optional<std::string>& text) {
            if (!text || !selbst) return;
            selbst->zeigeHinweis(*text);
            // Cleared once the publishing change has completed, so the same text can come again.
            QMetaObject::invokeMethod(
                selbst.data(),
                [schwach] {
                    if (auto c = schwach.lock()) c->hinweis.setze(std::nullopt);
                },
                Qt::QueuedConnection);
        });
}

void CADDialogBlaetter::zeigeHinweis(const std::string& text) {
    const QString nachricht = QString::fromStdString(text);
    if (hinweis_) {
        hinweis_->setInformativeText(nachricht);
        return;
    }
    auto* alarm = new QMessageBox(fenster_);
    alarm->setObjectName(QStringLiteral("hinweisAlarm"));
    // The title heads the alert, the hint below it: shown as the window's title alone, it would be lost
    // where the window manager draws no title bar.
    const QString titel = inspektorText("s30.cad.hinweis.titel");
    alarm->setWindowTitle(titel);
    alarm->setTextFormat(Qt::PlainText);
    alarm->setText(titel);
    alarm->setInformativeText(nachricht);
    alarm->addButton(QString::fromStdString(ui::L10n::string("common.ok")), QMessageBox::RejectRole);
    hinweis_ = alarm;
    connect(alarm, &QDialog::finished, alarm, &QObject::deleteLater);
    alarm->open();
}

void CADDialogBlaetter::bannerAbgleichen() {
    if (!ablage_) return;
    const auto& ergebnis = ablage_->lernpaketErgebnis();
    if (bannerRahmen_ && (!ergebnis || !banner_ || banner_->ergebnis().gruende != ergebnis->second.gruende ||
                          banner_->ergebnis().gueltig != ergebnis->second.gueltig)) {
        // Leaves upwards, fading; gone for the binding at once.
        QPointer<QWidget> rahmen = bannerRahmen_;
        bannerRahmen_.clear();
        banner_.clear();
        rahmen->setEnabled(false);
        auto* effekt = qobject_cast<QGraphicsOpacityEffect*>(rahmen->graphicsEffect());
        auto* gruppe = new QParallelAnimationGroup(rahmen);
        auto* weg = new QPropertyAnimation(rahmen, "pos", gruppe);
        weg->setEndValue(QPoint(rahmen->x(), -rahmen->height()));
        weg->setDuration(200);
        gruppe->addAnimation(weg);
        if (effekt) {
            auto* blass = new QPropertyAnimation(effekt, "opacity", gruppe);
            blass->setEndValue(0.0);
            blass->setDuration(200);
            gruppe->addAnimation(blass);
        }
        connect(gruppe, &QAbstractAnimation::finished, rahmen, &QObject::deleteLater);
        gruppe->start();
    }
    if (!ergebnis || bannerRahmen_) return;
    auto* rahmen = new QWidget(fenster_);
    rahmen->setObjectName(QStringLiteral("lernpaketRahmen"));
    rahmen->setAttribute(Qt::WA_TranslucentBackground);
    auto* liste = new QVBoxLayout(rahmen);
    liste->setContentsMargins(schattenRand, 0, schattenRand, schattenRand);
    QPointer<CADAppState> ablage = ablage_;
    banner_ = new LernpaketHinweisView(
        ergebnis->second,
        [ablage] {
            if (ablage) ablage->setzeLernpaketErgebnis(std::nullopt);
        },
        rahmen);
    liste->addWidget(banner_);
    bannerRahmen_ = rahmen;
    auto* effekt = new QGraphicsOpacityEffect(rahmen);
    effekt->setOpacity(0);
    rahmen->setGraphicsEffect(effekt);
    bannerPlatzieren();
    const QPoint ziel = rahmen->pos();
    rahmen->move(ziel.x(), -rahmen->height());
    rahmen->show();
    rahmen->raise();
    auto* gruppe = new QParallelAnimationGroup(rahmen);
    auto* herein = new QPropertyAnimation(rahmen, "pos", gruppe);
    herein->setEndValue(ziel);
    herein->setDuration(250);
    herein->setEasingCurve(QEasingCurve::OutCubic);
    auto* klar = new QPropertyAnimation(effekt, "opacity", gruppe);
    klar->setEndValue(1.0);
    klar->setDuration(250);
    gruppe->addAnimation(herein);
    gruppe->addAnimation(klar);
    gruppe->start(QAbstractAnimation::DeleteWhenStopped);
}

void CADDialogBlaetter::bannerPlatzieren() {
    if (!bannerRahmen_) return;
    const QSize groesse(
        LernpaketHinweisView::breite + 2 * schattenRand,
        bannerRahmen_->layout()->totalHeightForWidth(LernpaketHinweisView::breite + 2 * schattenRand));
    bannerRahmen_->resize(groesse);
    bannerRahmen_->move((fenster_->width() - groesse.width()) / 2, bannerAbstand);
}

} // namespace kelvo::app

#include "KelvoCADAppLib/docks/BaustellenSektion.hpp"

#include "KelvoUI/core/DesignTokens.hpp"
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoUI/qt/controls/KelvoNumberField.hpp"
#include "KelvoCAD/model/CADBaustelle.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMetaObject>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>
#include <string>

namespace kelvo::app {

namespace {

constexpr std::array<cad::CADBaustellenStatus, 3> alleStatus{cad::CADBaustellenStatus::geplant,
                                                             cad::CADBaustellenStatus::laufend,
                                                             cad::CADBaustellenStatus::abgeschlossen};

ui::KelvoNumberField* zahl(const QString& titel, QWidget* parent) {
    ui::KelvoNumberField::Einstellungen e;
    e.accessibilityLabel = titel;
    return new ui::KelvoNumberField(0, std::move(e), parent);
}

} // namespace

BaustelleBlatt::BaustelleBlatt(cad::CADWerkzeugController& controller, QWidget* parent)
    : QDialog(parent)
    , controller_(controller) {
    setWindowModality(Qt::WindowModal);
    setMinimumWidth(420);
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(12, 12, 12, 12);
    spalte->setSpacing(9);
    auto* kopf = new QLabel(werkzeugText("ux29.cad.baustelle.hinzufuegen"), this);
    kopf->setFont(ui::kelvoFont(ui::DesignTokens::Typography::headline));
    spalte->addWidget(kopf);
    const auto feld = [this](const char* schluessel) {
        auto* e = new QLineEdit(this);
        e->setPlaceholderText(werkzeugText(schluessel));
        e->setAccessibleName(e->placeholderText());
        return e;
    };
    titel_ = feld("ux29.cad.baustelle.titelFeld");
    gewerk_ = feld("ux29.cad.baustelle.gewerk");
    spalte->addWidget(titel_);
    spalte->addWidget(gewerk_);
    status_ = new QComboBox(this);
    status_->setAccessibleName(werkzeugText("ux29.cad.baustelle.status"));
    for (const auto s : alleStatus)
        status_->addItem(werkzeugText(cad::anzeigeSchluessel(s)));
    spalte->addWidget(status_);
    von_ = feld("ux29.cad.baustelle.von");
    bis_ = feld("ux29.cad.baustelle.bis");
    auto* daten = new QHBoxLayout;
    daten->addWidget(von_);
    daten->addWidget(bis_);
    spalte->addLayout(daten);
    x_ = zahl(QStringLiteral("X (mm)"), this);
    y_ = zahl(QStringLiteral("Y (mm)"), this);
    auto* lage = new QHBoxLayout;
    lage->addWidget(new QLabel(QStringLiteral("X (mm)"), this));
    lage->addWidget(x_);
    lage->addWidget(new QLabel(QStringLiteral("Y (mm)"), this));
    lage->addWidget(y_);
    spalte->addLayout(lage);
    ohneGeschoss_ = DockListenSektion::klein(werkzeugText("ux29.cad.baustelle.ohneGeschoss"), this);
    spalte->addWidget(ohneGeschoss_);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    auto* abbrechen = new QPushButton(werkzeugText("common.cancel"), this);
    abbrechen->setAutoDefault(false);
    speichern_ = new QPushButton(werkzeugText("ux29.cad.baustelle.speichern"), this);
    speichern_->setDefault(true);
    knoepfe->addWidget(abbrechen);
    knoepfe->addWidget(speichern_);
    spalte->addLayout(knoepfe);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(speichern_, &QPushButton::clicked, this, &BaustelleBlatt::sichern);
    connect(titel_, &QLineEdit::textChanged, this, &BaustelleBlatt::pruefen);
    pruefen();
}

void BaustelleBlatt::pruefen() {
    const bool mitGeschoss = !controller_.dokument().geschosse.empty();
    ohneGeschoss_->setVisible(!mitGeschoss);
    speichern_->setEnabled(mitGeschoss && !DockListenSektion::leerOhneRand(titel_->text()));
}

void BaustelleBlatt::sichern() {
    pruefen();
    if (!speichern_->isEnabled()) return;
    const auto optional = [](const QLineEdit* e) -> std::optional<std::string> {
        if (e->text().isEmpty()) return std::nullopt;
        return e->text().toStdString();
    };
    controller_.baustelleHinzufuegen(titel_->text().toStdString(), gewerk_->text().toStdString(),
                                     alleStatus.at(static_cast<std::size_t>(status_->currentIndex())),
                                     optional(von_), optional(bis_),
                                     cad::CADPoint{x_->points(), y_->points()});
    accept();
}

BaustellenSektion::BaustellenSektion(cad::CADWerkzeugController& controller, QWidget* parent)
    : DockListenSektion(controller, "ux29.cad.baustelle.leer", "ux29.cad.baustelle.hinzufuegen", parent) {
    connect(hinzufuegen(), &QPushButton::clicked, this, &BaustellenSektion::blattOeffnen);
    beobachten();
}

void BaustellenSektion::blattOeffnen() {
    if (blatt_) return;
    blatt_ = new BaustelleBlatt(controller_, this);
    blatt_->setAttribute(Qt::WA_DeleteOnClose);
    blatt_->open();
}

void BaustellenSektion::aktualisieren() {
    const auto& liste = controller_.dokument().baustellen;
    const bool leer = !liste || liste->empty();
    leeren(leer);
    if (leer) return;
    auto* c = &controller_;
    for (const auto& b : *liste) {
        auto* zeile = new QWidget(this);
        zeile->setObjectName(QStringLiteral("baustelle"));
        auto* z = new QVBoxLayout(zeile);
        z->setContentsMargins(0, 0, 0, 0);
        z->setSpacing(4);
        auto* titel = new QLabel(QString::fromStdString(b.titel), zeile);
        titel->setObjectName(QStringLiteral("titel"));
        titel->setWordWrap(true);
        auto* status = klein(werkzeugText(cad::anzeigeSchluessel(b.status)), zeile);
        status->setObjectName(QStringLiteral("status"));
        auto* oben = new QVBoxLayout;
        oben->setSpacing(2);
        oben->addWidget(titel);
        oben->addWidget(status);
        z->addLayout(oben);
        auto* knoepfe = new QHBoxLayout;
        auto* menueKnopf = new QToolButton(zeile);
        menueKnopf->setObjectName(QStringLiteral("statusMenue"));
        menueKnopf->setText(werkzeugText("ux29.cad.baustelle.status"));
        menueKnopf->setPopupMode(QToolButton::InstantPopup);
        auto* menue = new QMenu(menueKnopf);
        const UUID id = b.id;
        for (const auto s : alleStatus) {
            auto* a = menue->addAction(werkzeugText(cad::anzeigeSchluessel(s)));
            connect(a, &QAction::triggered, this,
                    [c, id, s] { c->baustelleAendern(id, [s](cad::CADBaustelle& x) { x.status = s; }); });
        }
        menueKnopf->setMenu(menue);
        auto* loeschen = new QPushButton(werkzeugText("ux29.cad.anbau.loeschen"), zeile);
        loeschen->setObjectName(QStringLiteral("loeschen"));
        connect(loeschen, &QPushButton::clicked, this, [c, id] { c->baustelleEntfernen(id); });
        knoepfe->addWidget(menueKnopf);
        knoepfe->addWidget(loeschen);
        knoepfe->addStretch(1);
        z->addLayout(knoepfe);
        zeileAnfuegen(zeile);
    }
}

} // namespace kelvo::app

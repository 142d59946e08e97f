#include "KelvoCADAppLib/docks/BaustellenSektion.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/model/CADBaustelle.hpp"
#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"
#include "KelvoUI/design/DesignTokens.hpp"
#include "KelvoUI/qt/controls/KelvoNumberField.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"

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
    ui::KelvoNumberField::Einstellungen e(std::nullopt, std::nullopt, std::nullopt, 1, {}, std::nullopt,
                                          std::nullopt, {});
    e.accessibilityLabel = titel;
    return new ui::KelvoNumberField(0, std::move(e), parent);
}

} // namespace

BaustelleBlatt::BaustelleBlatt(cad::CADWerkzeugController& controller, QWidget* parent)
    : DockBlatt(controller, "ux29.cad.baustelle.hinzufuegen", parent) {
    auto* spalte = this->spalte();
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
    // The picker shows its label beside it; the text fields name themselves by their placeholders.
    auto* statusZeile = new QHBoxLayout;
    auto* statusLabel = new QLabel(status_->accessibleName(), this);
    statusLabel->setObjectName(QStringLiteral("statusLabel"));
    statusLabel->setBuddy(status_);
    statusZeile->addWidget(statusLabel);
    statusZeile->addWidget(status_, 1);
    spalte->addLayout(statusZeile);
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
    knoepfeAnfuegen("ux29.cad.baustelle.speichern");
    connect(titel_, &QLineEdit::textChanged, this, &BaustelleBlatt::pruefen);
}

void BaustelleBlatt::pruefen() {
    const bool mitGeschoss = !controller_.dokument().geschosse.empty();
    ohneGeschoss_->setVisible(!mitGeschoss);
    speichern()->setEnabled(mitGeschoss && !DockListenSektion::leerOhneRand(titel_->text()));
}

void BaustelleBlatt::sichern() {
    const auto optional = [](const QLineEdit* e) -> std::optional<std::string> {
        if (e->text().isEmpty()) return std::nullopt;
        return e->text().toStdString();
    };
    controller_.baustelleHinzufuegen(titel_->text().toStdString(), gewerk_->text().toStdString(),
                                     alleStatus.at(static_cast<std::size_t>(status_->currentIndex())),
                                     optional(von_), optional(bis_),
                                     cad::CADPoint{x_->points(), y_->points()});
}

BaustellenSektion::BaustellenSektion(cad::CADWerkzeugController& controller, QWidget* parent)
    : DockListenSektionMitBlatt(controller, "ux29.cad.baustelle.leer", "ux29.cad.baustelle.hinzufuegen",
                                parent) {
    beobachten();
}

void BaustellenSektion::aktualisieren() {
    const auto& liste = controller_.dokument().baustellen;
    if (!neuAufbauen(liste)) return;
    auto* c = &controller_;
    for (const auto& b : *liste) {
        auto* zeile = new QWidget(this);
        zeile->setObjectName(QStringLiteral("baustelle"));
        auto* z = new QVBoxLayout(zeile);
        z->setContentsMargins(0, 0, 0, 0);
        z->setSpacing(4);
        auto* titel = zeilenName(b.titel, QStringLiteral("titel"), zeile);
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
        knoepfe->addWidget(menueKnopf);
        knoepfe->addWidget(loeschenKnopf(zeile, [c, id] { c->baustelleEntfernen(id); }));
        knoepfe->addStretch(1);
        z->addLayout(knoepfe);
        zeileAnfuegen(zeile);
    }
}

} // namespace kelvo::app

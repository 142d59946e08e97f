#include "KelvoCADAppLib/docks/AnsichtenSektionView.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCADAppLib/state/CADControllerBruecke.hpp"
#include "KelvoCADAppLib/text/InspektorTexte.hpp"
#include "KelvoCADAppLib/tools/CADGlyphKnopf.hpp"
#include "KelvoUI/qt/glyphs/KelvoGlyphIconEngine.hpp"
#include "KelvoUI/qt/panels/SidebarEmptyState.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"

#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvo::app {

namespace {
constexpr auto werkzeugGroesse = ui::DesignTokens::Layout::GlyphSize::toolbar;
}

AnsichtenSektionView::AnsichtenSektionView(cad::CADWerkzeugController& controller, QWidget* parent)
    : QWidget(parent)
    , controller_(controller) {
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(4);
    spalte->setAlignment(Qt::AlignTop);
    auto* zeilenFlaeche = new QWidget(this);
    zeilenSpalte_ = new QVBoxLayout(zeilenFlaeche);
    zeilenSpalte_->setContentsMargins(0, 0, 0, 0);
    zeilenSpalte_->setSpacing(4);
    spalte->addWidget(zeilenFlaeche);

    auto* neuZeile = new QWidget(this);
    auto* reihe = new QHBoxLayout(neuZeile);
    reihe->setContentsMargins(0, 0, 0, 0);
    reihe->setSpacing(4);
    neuerName_ = new QLineEdit(neuZeile);
    reihe->addWidget(neuerName_, 1);
    speichern_ = new QPushButton(QIcon(new ui::KelvoGlyphIconEngine(ui::KelvoGlyph::plus, werkzeugGroesse)),
                                 QString(), neuZeile);
    speichern_->setFlat(true);
    speichern_->setEnabled(false);
    reihe->addWidget(speichern_);
    spalte->addWidget(neuZeile);
    // Return in the name field does not save: only the button does.
    connect(neuerName_, &QLineEdit::textChanged, this,
            [this](const QString& text) { speichern_->setEnabled(!text.isEmpty()); });
    connect(speichern_, &QPushButton::clicked, this, &AnsichtenSektionView::speichern);

    leer_ = new ui::SidebarEmptyState(QString(), this);
    leer_->setFont(ui::kelvoFont(ui::DesignTokens::Typography::caption));
    spalte->addWidget(leer_);

    beschriften();

    bruecke_ = new CADControllerBruecke(controller_, this);
    connect(bruecke_, &CADControllerBruecke::geaendert, this, &AnsichtenSektionView::aktualisiere);
    aktualisiere();
}

void AnsichtenSektionView::beschriften() {
    const QString nameText = inspektorText("cad.ansichten.name");
    neuerName_->setPlaceholderText(nameText);
    neuerName_->setAccessibleName(nameText);
    speichern_->setText(inspektorText("cad.ansichten.speichern"));
    speichern_->setAccessibleName(inspektorText("cad.ansichten.speichern"));
    leer_->setText(inspektorText("cad.ansichten.leer"));
}

void AnsichtenSektionView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange) return;
    beschriften();
    // The rows' names carry the views' names in the words of the language.
    aktualisiere();
}

void AnsichtenSektionView::speichern() {
    const QString name = neuerName_->text();
    if (name.isEmpty()) return;
    controller_.ansichtszustandSpeichern(name.toStdString());
    neuerName_->clear();
    aktualisiere();
}

AnsichtenSektionView::Zeile AnsichtenSektionView::baueZeile(const UUID& id) {
    Zeile z;
    z.id = id;
    z.flaeche = new QWidget;
    auto* reihe = new QHBoxLayout(z.flaeche);
    reihe->setContentsMargins(0, 0, 0, 0);
    reihe->setSpacing(4);
    z.anwenden = new CADGlyphKnopf(
        ui::KelvoGlyph::checkCircle, werkzeugGroesse, 20, {},
        [this, id] { controller_.ansichtszustandAnwenden(id); }, z.flaeche);
    z.name = new QLineEdit(z.flaeche);
    // Only the user's edits rename, each keystroke at once; text set here renames nothing.
    connect(z.name, &QLineEdit::textEdited, this, [this, id](const QString& text) {
        controller_.ansichtszustandUmbenennen(id, text.toStdString());
    });
    z.loeschen = new CADGlyphKnopf(
        ui::KelvoGlyph::minusCircle, werkzeugGroesse, 20, {},
        [this, id] { controller_.ansichtszustandLoeschen(id); }, z.flaeche);
    // The row's buttons are named for assistive tools only; they show no hover tooltip.
    z.anwenden->ohneTooltip();
    z.loeschen->ohneTooltip();
    reihe->addWidget(z.anwenden);
    reihe->addWidget(z.name, 1);
    reihe->addWidget(z.loeschen);
    return z;
}

void AnsichtenSektionView::aktualisiere() {
    const auto ansichten = controller_.ansichtszustaende();
    bool gleich = ansichten.size() == zeilen_.size();
    for (std::size_t i = 0; gleich && i < ansichten.size(); ++i)
        gleich = ansichten[i].id == zeilen_[i].id;
    if (!gleich) {
        for (auto& z : zeilen_) {
            z.flaeche->hide();
            z.flaeche->deleteLater();
        }
        zeilen_.clear();
        for (const auto& a : ansichten) {
            zeilen_.push_back(baueZeile(a.id));
            zeilenSpalte_->addWidget(zeilen_.back().flaeche);
        }
    }
    for (std::size_t i = 0; i < ansichten.size(); ++i) {
        const Zeile& z = zeilen_[i];
        const QString name = QString::fromStdString(ansichten[i].name);
        if (z.name->text() != name) z.name->setText(name);
        z.name->setPlaceholderText(name);
        z.anwenden->setLabel(inspektorText("cad.ansichten.anwenden", ansichten[i].name));
        z.name->setAccessibleName(inspektorText("cad.ansichten.umbenennen", ansichten[i].name));
        z.loeschen->setLabel(inspektorText("cad.ansichten.loeschen", ansichten[i].name));
    }
    leer_->setVisible(ansichten.empty());
}

} // namespace kelvo::app

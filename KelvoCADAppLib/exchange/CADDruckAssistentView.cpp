/*
 * Builds the print sheet's widgets once and from then on only refills them. A new printer or
 * preset and the bridge's change signal all lead to `aktualisieren`, which brings the mesh picker
 * in line with the document, decides whether a new check is due and stores its result.
 * `hinweiseZeigen` turns that stored result into coloured rows, so a theme change can redraw them
 * without checking again. The printer index, the preset and the copy of the checked document are
 * the state these steps share. Sections go to the controller, export requests to the callback
 * handed in.
 */
#include "KelvoCADAppLib/exchange/CADDruckAssistentView.hpp"

#include "KelvoCAD/blender/CADMeshReferenzAnbindung.hpp"
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCADAppLib/inspectors/FestKommaText.hpp"
#include "KelvoCADAppLib/state/CADControllerBruecke.hpp"
#include "KelvoCADAppLib/text/InspektorTexte.hpp"
#include "KelvoUI/design/DesignTokens.hpp"
#include "KelvoUI/design/PlattformFarben.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"
#include "KelvoUI/qt/glyphs/KelvoGlyphView.hpp"
#include "KelvoUI/qt/palettes/KelvoDezimalText.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/tokens/StetigeEcken.hpp"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace kelvo::app {

namespace {

namespace DT = ui::DesignTokens;
using cad::CADDRucker;
using cad::CADDruckPreset;

constexpr DT::FontToken druckTitelSchrift{DT::FontToken::Familie::sans, 17, DT::FontToken::Gewicht::semibold,
                                          false};
// The tallest the sheet grows before its column scrolls.
constexpr int hoechsteDruckHoehe = 640;

// `druckerText` counts on a key without a text coming back unchanged.
QString dt(std::string_view key) {
    return inspektorText(key);
}

// A block of the sheet: its rows in a column on a faint rounded ground.
class DruckGruppe : public QWidget {
public:
    // The layout is created on the widget itself, so Qt deletes it with the group; callers append
    // their rows through `liste`.
    explicit DruckGruppe(QWidget* eltern)
        : QWidget(eltern) {
        liste = new QVBoxLayout(this);
        liste->setContentsMargins(9, 9, 9, 9);
        liste->setSpacing(6);
    }
    QVBoxLayout* liste;

protected:
    // The ground is looked up on each paint, so it needs no refresh in `changeEvent`, unlike the
    // colours set with `faerben`.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The platform's quaternary label colour, which Qt cannot ask for, at 40 %.
        QColor grund = ui::qColor(ui::PlattformFarben::fuer(ui::kelvoTheme(this)).quartaerText);
        // Multiplies the alpha the colour already has instead of replacing it: an alpha of 0.5
        // becomes 0.2, not 0.4.
        grund.setAlphaF(grund.alphaF() * 0.4f);
        QPainterPath form = ui::stetigesRundRechteck(QRectF(rect()), 10);
        p.fillPath(form, grund);
    }
};

QLabel* fettText(const QString& text, QWidget* eltern) {
    auto* l = new QLabel(text, eltern);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// The sheet never scrolls sideways, so long texts have to wrap; the placeholder role lets the
// palette in force supply the muted colour.
QLabel* erklaerung(const QString& text, QWidget* eltern) {
    auto* l = new QLabel(text, eltern);
    l->setFont(ui::kelvoFont(DT::Typography::caption));
    l->setForegroundRole(QPalette::PlaceholderText);
    l->setWordWrap(true);
    l->setTextFormat(Qt::PlainText);
    return l;
}

// Changes a copy of the widget's palette and sets it back, so the other roles keep their colours.
// The colour is fixed from then on and has to be set again when the theme changes. It is used on
// children of the sheet only, so the palette event it causes does not re-enter the sheet's own
// `changeEvent`.
void faerben(QWidget* w, const QColor& farbe) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, farbe);
    w->setPalette(p);
}

// A finding: the glyph at toolbar size and its text, both in the finding's colour.
QWidget* befundZeile(ui::KelvoGlyph glyph, bool aktiv, const QColor& farbe, const QString& text,
                     const char* name, QWidget* eltern) {
    auto* zeile = new QWidget(eltern);
    auto* reihe = new QHBoxLayout(zeile);
    reihe->setContentsMargins(0, 0, 0, 0);
    reihe->setSpacing(6);
    auto* zeichen = new ui::KelvoGlyphView(glyph, aktiv, DT::Layout::GlyphSize::toolbar, zeile);
    auto* beschriftung = new QLabel(text, zeile);
    beschriftung->setObjectName(QString::fromLatin1(name));
    // The text can contain a part's name from the document; as plain text, characters such as <
    // and & show as typed instead of being read as markup.
    beschriftung->setTextFormat(Qt::PlainText);
    beschriftung->setWordWrap(true);
    faerben(zeichen, farbe);
    faerben(beschriftung, farbe);
    reihe->addWidget(zeichen, 0, Qt::AlignTop);
    // The stretch gives the label all the width the glyph leaves, and the glyph stays at the first
    // line when the text wraps.
    reihe->addWidget(beschriftung, 1);
    return zeile;
}

// Empties a container before it is filled again. `takeAt` only takes the entry out of the layout;
// the widget would stay a visible child of the container, so it is deleted as well. Deletion is
// immediate, so any pointer into an old row is invalid afterwards, which is why `passt_` is set
// anew after each fill.
void zeilenLeeren(QWidget* behaelter) {
    auto* liste = behaelter->layout();
    while (auto* eintrag = liste->takeAt(0)) {
        delete eintrag->widget();
        delete eintrag;
    }
}

// Falls back to the printer's id when the lookup hands back the key itself: an id "abc" without a
// text is shown as "abc" and not as "cad.druck.drucker.abc".
QString druckerText(const CADDRucker& d) {
    const std::string schluessel = "cad.druck.drucker." + d.id;
    const QString text = dt(schluessel);
    return text == QString::fromStdString(schluessel) ? QString::fromStdString(d.id) : text;
}

} // namespace

// Gives no unit: `bauraumMass` appends " mm", while the message for a model that does not fit
// takes the bare numbers.
QString CADDruckAssistentView::ueberschussText(const cad::CADPoint3D& u) {
    return QString::fromStdString(festText(u.x, 1) + " × " + festText(u.y, 1) + " × " + festText(u.z, 1));
}

QString CADDruckAssistentView::bauraumMass(const CADDRucker& d) {
    return ueberschussText(d.bauraum) + QStringLiteral(" mm");
}

// The order matters: the pickers are filled before their signals are connected, so filling them
// starts no check on a half-built sheet. The first check runs once every widget exists, and the
// height is taken last because the finding rows count towards it.
CADDruckAssistentView::CADDruckAssistentView(cad::CADWerkzeugController& controller, Export onExport,
                                             QWidget* fenster)
    : ui::KelvoEigenesSheet(fenster)
    , controller_(controller)
    , onExport_(std::move(onExport)) {
    // The mesh cut below goes through the controller's mesh services.
    cad::CADMeshReferenzAnbindung::alsStandardAnbinden();
    setObjectName(QStringLiteral("cad.blatt.druckAssistent"));
    setWindowTitle(dt("cad.druck.titel"));
    auto* stapel = new QVBoxLayout(this);
    stapel->setContentsMargins(0, 0, 0, 0);
    rolle_ = new QScrollArea(this);
    rolle_->setFrameShape(QFrame::NoFrame);
    rolle_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The bar is always shown because its width is part of the sheet's fixed width; if it came and
    // went, the column would change width and its texts would wrap anew.
    rolle_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Lets the content take the viewport's width, which the wrapping labels need.
    rolle_->setWidgetResizable(true);
    rolle_->viewport()->setAutoFillBackground(false);
    // Has no parent yet; the scroll area takes ownership in `setWidget` below.
    auto* inhalt = new QWidget;
    inhalt->setAutoFillBackground(false);
    auto* liste = new QVBoxLayout(inhalt);
    liste->setContentsMargins(24, 24, 24, 24);
    liste->setSpacing(18);
    liste->setAlignment(Qt::AlignTop);

    // Header.
    auto* kopf = new QHBoxLayout;
    auto* titel = new QLabel(dt("cad.druck.titel"), inhalt);
    QFont tf = ui::kelvoFont(druckTitelSchrift);
    tf.setBold(true);
    titel->setFont(tf);
    kopf->addWidget(titel, 0, Qt::AlignVCenter);
    kopf->addStretch(1);
    auto* schliessen = new QPushButton(dt("cad.druck.schliessen"), inhalt);
    schliessen->setObjectName(QStringLiteral("cad.druck.schliessen"));
    schliessen->setAccessibleName(dt("cad.druck.schliessen"));
    // Push buttons in a dialog are auto-default unless told otherwise, and Return in the height
    // field could then press one of them. The section and export buttons switch it off for the
    // same reason.
    schliessen->setAutoDefault(false);
    connect(schliessen, &QPushButton::clicked, this, &QDialog::reject);
    kopf->addWidget(schliessen, 0, Qt::AlignVCenter);
    liste->addLayout(kopf);

    // Printer and fit.
    auto* druckerBlock = new DruckGruppe(inhalt);
    auto* druckerReihe = new QHBoxLayout;
    auto* druckerTitel = new QLabel(dt("cad.druck.drucker"), druckerBlock);
    druckerWahl_ = new QComboBox(druckerBlock);
    druckerWahl_->setObjectName(QStringLiteral("cad.druck.drucker"));
    druckerWahl_->setAccessibleName(druckerTitel->text());
    // The rows must keep the order of `alle()`, because the row number itself is stored as the
    // index that `drucker()` looks up.
    for (const auto& d : CADDRucker::Vordefinition::alle())
        druckerWahl_->addItem(druckerText(d), QString::fromStdString(d.id));
    druckerTitel->setBuddy(druckerWahl_);
    druckerReihe->addWidget(druckerTitel);
    druckerReihe->addWidget(druckerWahl_);
    druckerReihe->addStretch(1);
    druckerBlock->liste->addLayout(druckerReihe);
    druckerBlock->liste->addWidget(erklaerung(dt("cad.druck.bauraum.erklaerung"), druckerBlock));
    auto* bauraumReihe = new QHBoxLayout;
    bauraumReihe->addWidget(fettText(dt("cad.druck.bauraum"), druckerBlock));
    bauraum_ = new QLabel(druckerBlock);
    bauraum_->setObjectName(QStringLiteral("druck.bauraum.mass"));
    bauraumReihe->addWidget(bauraum_);
    bauraumReihe->addStretch(1);
    druckerBlock->liste->addLayout(bauraumReihe);
    // Only the container is permanent; `hinweiseZeigen` replaces the row inside it after each
    // check. The wall and overhang containers work the same way.
    passtZeile_ = new QWidget(druckerBlock);
    passtZeile_->setLayout(new QVBoxLayout);
    passtZeile_->layout()->setContentsMargins(0, 0, 0, 0);
    druckerBlock->liste->addWidget(passtZeile_);
    // Stays null until the first check at the end of the constructor creates the row.
    passt_ = nullptr;
    druckerBlock->liste->addWidget(erklaerung(dt("cad.druck.positionierung"), druckerBlock));
    liste->addWidget(druckerBlock);

    // Wall thickness.
    auto* wandBlock = new DruckGruppe(inhalt);
    wandBlock->liste->addWidget(fettText(dt("cad.druck.wandstaerke"), wandBlock));
    // Starts empty because the sentence names the chosen printer's minimum wall; `hinweiseZeigen`
    // fills it in.
    wandErklaerung_ = erklaerung(QString(), wandBlock);
    wandBlock->liste->addWidget(wandErklaerung_);
    wandZeilen_ = new QWidget(wandBlock);
    wandZeilen_->setObjectName(QStringLiteral("druck.wandstaerke.zeilen"));
    wandZeilen_->setLayout(new QVBoxLayout);
    wandZeilen_->layout()->setContentsMargins(0, 0, 0, 0);
    wandBlock->liste->addWidget(wandZeilen_);
    liste->addWidget(wandBlock);

    // Overhangs.
    auto* overhangBlock = new DruckGruppe(inhalt);
    overhangBlock->liste->addWidget(fettText(dt("cad.druck.overhang"), overhangBlock));
    // The angle in the text is read from the analysis constant, so text and check cannot drift
    // apart.
    overhangBlock->liste->addWidget(
        erklaerung(inspektorText("cad.druck.overhang.erklaerung",
                                 festText(cad::CADDruckAnalyse::overhangSchwellwinkelGrad, 0)),
                   overhangBlock));
    overhangZeilen_ = new QWidget(overhangBlock);
    overhangZeilen_->setObjectName(QStringLiteral("druck.overhang.zeilen"));
    overhangZeilen_->setLayout(new QVBoxLayout);
    overhangZeilen_->layout()->setContentsMargins(0, 0, 0, 0);
    overhangBlock->liste->addWidget(overhangZeilen_);
    liste->addWidget(overhangBlock);

    // Mesh section, while the document holds a mesh reference.
    auto* schnitt = new DruckGruppe(inhalt);
    schnittBlock_ = schnitt;
    schnittBlock_->setObjectName(QStringLiteral("druck.schnitt"));
    schnitt->liste->addWidget(fettText(dt("cad.druck.schnitt.uebernehmen"), schnitt));
    schnitt->liste->addWidget(erklaerung(dt("cad.druck.schnitt.erklaerung"), schnitt));
    // Left empty here; `referenzenAbgleichen` fills it and also decides whether the whole block is
    // visible.
    referenzWahl_ = new QComboBox(schnitt);
    referenzWahl_->setObjectName(QStringLiteral("druck.schnitt.referenz"));
    referenzWahl_->setAccessibleName(dt("cad.druck.schnitt.uebernehmen"));
    schnitt->liste->addWidget(referenzWahl_, 0, Qt::AlignLeading);
    auto* hoehenReihe = new QHBoxLayout;
    hoehenReihe->addWidget(new QLabel(dt("cad.druck.schnitt.hoehe"), schnitt), 0, Qt::AlignVCenter);
    hoehe_ = new QLineEdit(QStringLiteral("0"), schnitt);
    hoehe_->setObjectName(QStringLiteral("cad.druck.schnitt.hoehe"));
    hoehe_->setPlaceholderText(QStringLiteral("0"));
    hoehe_->setFixedWidth(90);
    hoehenReihe->addWidget(hoehe_, 0, Qt::AlignVCenter);
    schnittKnopf_ = new QPushButton(dt("cad.druck.schnitt.uebernehmen"), schnitt);
    schnittKnopf_->setObjectName(QStringLiteral("cad.druck.schnitt.uebernehmen"));
    schnittKnopf_->setAutoDefault(false);
    // Enabled only when a reference has been chosen; being the first in the list does not count as
    // chosen.
    schnittKnopf_->setEnabled(false);
    hoehenReihe->addWidget(schnittKnopf_, 0, Qt::AlignVCenter);
    hoehenReihe->addStretch(1);
    schnitt->liste->addLayout(hoehenReihe);
    schnittLeer_ = new QLabel(dt("cad.druck.schnitt.leer"), schnitt);
    schnittLeer_->setObjectName(QStringLiteral("cad.druck.schnitt.leer"));
    schnittLeer_->setFont(ui::kelvoFont(DT::Typography::caption));
    schnittLeer_->setWordWrap(true);
    faerben(schnittLeer_, ui::qColor(ui::PlattformFarben::fuer(ui::kelvoTheme(this)).orange));
    // Shown by `schnittUebernehmen` when a section yields nothing.
    schnittLeer_->hide();
    schnitt->liste->addWidget(schnittLeer_);
    liste->addWidget(schnittBlock_);

    // Preset and export.
    auto* exportBlock = new DruckGruppe(inhalt);
    auto* presetReihe = new QHBoxLayout;
    auto* presetTitel = new QLabel(dt("cad.druck.preset"), exportBlock);
    presetWahl_ = new QComboBox(exportBlock);
    presetWahl_->setObjectName(QStringLiteral("cad.druck.preset"));
    presetWahl_->setAccessibleName(presetTitel->text());
    // The enum value travels as the row's data, so the order of the rows is free to differ from
    // the order of the enum.
    for (const auto p : {CADDruckPreset::fein, CADDruckPreset::standard, CADDruckPreset::schnell})
        presetWahl_->addItem(dt("cad.druck.preset." + std::string(cad::text(p))), static_cast<int>(p));
    // Selects the row by its data so that the picker agrees with the initial `preset_`; without
    // this the first row, `fein`, would be shown while `standard` is in force.
    presetWahl_->setCurrentIndex(presetWahl_->findData(static_cast<int>(preset_)));
    presetTitel->setBuddy(presetWahl_);
    presetReihe->addWidget(presetTitel);
    presetReihe->addWidget(presetWahl_);
    presetReihe->addStretch(1);
    exportBlock->liste->addLayout(presetReihe);
    exportBlock->liste->addWidget(erklaerung(dt("cad.druck.preset.erklaerung"), exportBlock));
    auto* exportReihe = new QHBoxLayout;
    const std::pair<cad::CADDruckExportFormat, const char*> formate[] = {
        {cad::CADDruckExportFormat::stl, "cad.druck.export.stl"},
        {cad::CADDruckExportFormat::dreimf, "cad.druck.export.3mf"},
        {cad::CADDruckExportFormat::obj, "cad.druck.export.obj"}};
    // Each key serves twice, as the key of the label and as the button's object name.
    for (const auto& [format, schluessel] : formate) {
        auto* k = new QPushButton(dt(schluessel), exportBlock);
        k->setObjectName(QString::fromLatin1(schluessel));
        k->setAutoDefault(false);
        // The format is copied into the handler, since the loop variable is gone by the time of
        // the click. `preset_` is read through the sheet at the click, so an export uses the
        // preset chosen then. An empty callback makes the button do nothing.
        connect(k, &QPushButton::clicked, this, [this, format = format] {
            if (onExport_) onExport_(format, preset_);
        });
        exportReihe->addWidget(k);
    }
    exportReihe->addStretch(1);
    exportBlock->liste->addLayout(exportReihe);
    auto* skalierung = new ui::KelvoThemaText(dt("cad.druck.skalierung.hinweis"), DT::Typography::caption,
                                              ui::KelvoThemaText::Rolle::textTertiary, exportBlock);
    skalierung->setWordWrap(true);
    skalierung->setObjectName(QStringLiteral("cad.druck.skalierung.hinweis"));
    exportBlock->liste->addWidget(skalierung);
    liste->addWidget(exportBlock);

    // Set only after the content has its layout, which `QScrollArea` requires for the widget to
    // show.
    rolle_->setWidget(inhalt);
    stapel->addWidget(rolle_);
    // The padded column is the fixed width; the scroll bar stands beside it.
    setFixedWidth(spalte + rolle_->verticalScrollBar()->sizeHint().width());

    // The check is forced because the document has not changed and the comparison in
    // `aktualisieren` would otherwise skip it. Index -1 means no selection; cast to an unsigned
    // index it would become a huge number and `drucker()` would throw.
    connect(druckerWahl_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i < 0) return;
        druckerIndex_ = static_cast<std::size_t>(i);
        aktualisieren(true);
    });
    // Forced like the printer's, since the comparison covers the document alone.
    connect(presetWahl_, &QComboBox::currentIndexChanged, this, [this] {
        preset_ = static_cast<CADDruckPreset>(presetWahl_->currentData().toInt());
        aktualisieren(true);
    });
    // `activated` fires only when the user picks a row, so refilling the list in code never
    // changes `gewaehlt_`. The id is kept rather than the row, because rows shift when references
    // are added or removed.
    connect(referenzWahl_, &QComboBox::activated, this, [this](int i) {
        gewaehlt_ = UUID::parse(referenzWahl_->itemData(i).toString().toStdString());
        schnittKnopf_->setEnabled(gewaehlt_.has_value());
    });
    connect(schnittKnopf_, &QPushButton::clicked, this, &CADDruckAssistentView::schnittUebernehmen);
    // Being a child of the sheet, the bridge goes away with it. Its signal asks for an unforced
    // update, so a notification that leaves the document equal costs a comparison but no analysis.
    bruecke_ = new CADControllerBruecke(controller_, this);
    connect(bruecke_, &CADControllerBruecke::geaendert, this, [this] { aktualisieren(false); });
    aktualisieren(true);
    // Opens as tall as the content up to the limit: content of 500 gives 500, content of 900 gives
    // 640 and scrolls.
    resize(width(), std::min(inhalt->sizeHint().height(), hoechsteDruckHoehe));
}

// `at` throws on an index outside the list instead of reading past it. The index starts at 0, so
// the list of printers must not be empty.
const CADDRucker& CADDruckAssistentView::drucker() const {
    return CADDRucker::Vordefinition::alle().at(druckerIndex_);
}

// `erzwingen` is needed when the printer or preset changed, because `geprueft_` remembers only the
// document. The mesh picker is brought up to date before the early return, so that happens on
// every call.
void CADDruckAssistentView::aktualisieren(bool erzwingen) {
    const auto& dokument = controller_.dokument();
    referenzenAbgleichen();
    // The widgets are not rebuilt on each repaint: the check runs again whenever what it reads (the
    // document, printer or preset) changed, so the result shown is always the current one.
    if (!erzwingen && geprueft_ && *geprueft_ == dokument) return;
    // A full copy of the document, kept so that the next call can compare by value.
    geprueft_ = dokument;
    // The result belongs to the document, printer and preset of this moment; `hinweiseZeigen` must
    // follow so that rows and result agree.
    ergebnis_ = cad::CADDruckAnalyse::analysieren(dokument, drucker(), preset_);
    ++analysen_;
    hinweiseZeigen();
}

// Refills the picker only when ids, names or their order differ, so an unrelated change in the
// document leaves it alone. With two references and one renamed, the counts match but the names do
// not, and the list is rebuilt.
void CADDruckAssistentView::referenzenAbgleichen() {
    const auto& referenzen = controller_.dokument().meshReferenzen;
    schnittBlock_->setVisible(!referenzen.empty());
    // A differing count ends the comparison before it starts, so the loop never asks for a row the
    // picker lacks.
    bool gleich = referenzWahl_->count() == static_cast<int>(referenzen.size());
    for (std::size_t i = 0; gleich && i < referenzen.size(); ++i)
        gleich = referenzWahl_->itemData(static_cast<int>(i)).toString().toStdString() ==
                     referenzen[i].id.uuidString() &&
                 referenzWahl_->itemText(static_cast<int>(i)).toStdString() == referenzen[i].name;
    if (gleich) return;
    // Keeps the picker silent while it is emptied and refilled; signals resume when the function
    // returns.
    const QSignalBlocker still(referenzWahl_);
    // The first row added to an empty picker becomes the current one by itself; setting the index
    // below undoes that.
    referenzWahl_->clear();
    for (const auto& r : referenzen)
        referenzWahl_->addItem(QString::fromStdString(r.name), QString::fromStdString(r.id.uuidString()));
    // Nothing is chosen until the user picks; a chosen reference that left the document stays chosen
    // and its section then gives nothing.
    referenzWahl_->setCurrentIndex(
        gewaehlt_ ? referenzWahl_->findData(QString::fromStdString(gewaehlt_->uuidString())) : -1);
    schnittKnopf_->setEnabled(gewaehlt_.has_value());
}

// Draws from `ergebnis_` without checking again, so it may be called at any time after the first
// check. Each container is emptied before it is filled; otherwise the rows would pile up.
void CADDruckAssistentView::hinweiseZeigen() {
    const auto& d = drucker();
    const QColor orange = ui::qColor(ui::PlattformFarben::fuer(ui::kelvoTheme(this)).orange);
    const QColor druckGruen = ui::qColor(ui::PlattformFarben::fuer(ui::kelvoTheme(this)).gruen);
    bauraum_->setText(bauraumMass(d));
    zeilenLeeren(passtZeile_);
    auto* passt = ergebnis_.passt
                      ? befundZeile(ui::KelvoGlyph::checkCircle, true, druckGruen, dt("cad.druck.passt"),
                                    "cad.druck.passt", passtZeile_)
                      : befundZeile(ui::KelvoGlyph::warning, false, orange,
                                    inspektorText("cad.druck.passtNicht",
                                                  ueberschussText(ergebnis_.ueberschuss).toStdString()),
                                    "cad.druck.passtNicht", passtZeile_);
    passtZeile_->layout()->addWidget(passt);
    // The previous label was deleted with its row, so the pointer has to be renewed on each fill.
    passt_ = passt->findChild<QLabel*>();

    wandErklaerung_->setText(inspektorText("cad.druck.wandstaerke.erklaerung", festText(d.mindestWand, 1)));
    zeilenLeeren(wandZeilen_);
    const auto wand = ergebnis_.wandstaerkenHinweise();
    // A list without findings gets one green row, so the block never stands empty.
    if (wand.empty())
        wandZeilen_->layout()->addWidget(befundZeile(ui::KelvoGlyph::checkCircle, true, druckGruen,
                                                     dt("cad.druck.wandstaerke.ok"),
                                                     "cad.druck.wandstaerke.ok", wandZeilen_));
    // One row per finding, with measured value and limit both at one decimal; the overhang rows
    // below show whole numbers.
    for (const auto& h : wand)
        wandZeilen_->layout()->addWidget(
            befundZeile(ui::KelvoGlyph::warning, false, orange,
                        inspektorText("cad.druck.hinweis.wandstaerke", h.bauteil, festText(h.wert, 1),
                                      festText(h.grenze, 1)),
                        "cad.druck.hinweis.wandstaerke", wandZeilen_));

    zeilenLeeren(overhangZeilen_);
    const auto overhang = ergebnis_.overhangHinweise();
    if (overhang.empty())
        overhangZeilen_->layout()->addWidget(befundZeile(ui::KelvoGlyph::checkCircle, true, druckGruen,
                                                         dt("cad.druck.overhang.ok"), "cad.druck.overhang.ok",
                                                         overhangZeilen_));
    for (const auto& h : overhang)
        overhangZeilen_->layout()->addWidget(
            befundZeile(ui::KelvoGlyph::warning, false, orange,
                        inspektorText("cad.druck.hinweis.overhang", h.bauteil, festText(h.wert, 0),
                                      festText(h.grenze, 0)),
                        "cad.druck.hinweis.overhang", overhangZeilen_));
}

// The finding colours are written into the palettes of the rows and do not follow the theme by
// themselves, so the rows are built again from the last result. Before the first check there is no
// result to show, hence the test of `geprueft_`.
void CADDruckAssistentView::changeEvent(QEvent* event) {
    ui::KelvoEigenesSheet::changeEvent(event);
    if (event->type() != QEvent::PaletteChange) return;
    faerben(schnittLeer_, ui::qColor(ui::PlattformFarben::fuer(ui::kelvoTheme(this)).orange));
    if (geprueft_) hinweiseZeigen();
}

// Public, so it tests the choice itself and does not rely on the button being disabled.
void CADDruckAssistentView::schnittUebernehmen() {
    if (!gewaehlt_) return;
    std::string text = hoehe_->text().toStdString();
    // Accepts a decimal comma: "12,5" is read as 12.5.
    std::replace(text.begin(), text.end(), ',', '.');
    const auto z = ui::leseDezimal(text);
    if (!z) return;
    // An empty result brings up the hint, which also covers a chosen reference that is no longer
    // in the document.
    if (controller_.meshSchnittUebernehmen(*gewaehlt_, *z).empty()) schnittLeer_->show();
}

} // namespace kelvo::app

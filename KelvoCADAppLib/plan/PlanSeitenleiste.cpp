/*
 * Shows the sheets and sheet sets of the document in a scrolling column, with buttons to create,
 * delete and export. Nothing in the list is patched: aktualisiere discards the whole content and
 * builds it again from the document. The handlers change the document through the controller and
 * leave the widgets alone; the bridge's signal then triggers the rebuild. New thumbnails and a
 * language change go through anfordern, which merges requests. Since a rebuild deletes the rows,
 * selecting or deleting from within a row waits for the next turn of the event loop.
 */
#include "KelvoCADAppLib/plan/PlanSeitenleiste.hpp"
#include "KelvoCAD/plan/CADPlanSchritte.hpp"

#include "KelvoAssetKit/brandkits/BrandkitLibrary.hpp"
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/plan/CADAnsichtBlaetter.hpp"
#include "KelvoCAD/plan/CADPlan.hpp"
#include "KelvoCAD/plan/CADPlanBearbeitung.hpp"
#include "KelvoCADAppLib/plan/BrandkitStempelQuelle.hpp"
#include "KelvoCADAppLib/plan/PlanBlattTexte.hpp"
#include "KelvoCADAppLib/plan/PlanExport.hpp"
#include "KelvoCADAppLib/plan/PlanThumbnailCache.hpp"
#include "KelvoCADAppLib/state/CADControllerBruecke.hpp"
#include "KelvoCADAppLib/text/CADSchriften.hpp"
#include "KelvoCADAppLib/tools/CADGlyphKnopf.hpp"
#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"
#include "KelvoUI/design/DesignTokens.hpp"
#include "KelvoUI/qt/glyphs/KelvoGlyphIconEngine.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/StetigeEcken.hpp"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace kelvo::app {

namespace {

namespace DT = ui::DesignTokens;
constexpr int pslMiniaturBreite = 84;

// A row that takes a click over its whole area.
class PslZeilenFlaeche : public QWidget {
public:
    PslZeilenFlaeche(std::function<void()> klick, QWidget* parent)
        : QWidget(parent)
        , klick_(std::move(klick)) {}

protected:
    // Reacts to the press, not the release. Other buttons go to the base class, which leaves the
    // event to the parent.
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) {
            e->accept();
            // After this turn: the choice may rebuild the list, this row with it.
            QTimer::singleShot(0, this, [f = klick_] { f(); });
            return;
        }
        QWidget::mousePressEvent(e);
    }

private:
    // Copied into the timer's lambda, so the running call does not depend on this member when a
    // rebuild deletes the row. With the row as context, a pending call is dropped if the row goes
    // first.
    std::function<void()> klick_;
};

// The thumbnail at the paper's aspect, outlined: the accent 2 px for the active sheet, else the secondary
// text colour at 40 % and 1 px, all clipped to corners of 3 px.
class PslMiniatur : public QWidget {
public:
    PslMiniatur(QImage bild, double seitenverhaeltnis, bool aktiv, QWidget* parent)
        : QWidget(parent)
        , bild_(std::move(bild))
        , aktiv_(aktiv) {
        setObjectName(QStringLiteral("planMiniatur"));
        // A ratio of 0 or less is drawn as a square. Landscape A4, 297 by 210 mm, has a ratio of
        // about 1.414 and becomes 84 by 59 px; portrait becomes 84 by 119. The height is kept at 1
        // or more for extremely wide paper.
        const double v = seitenverhaeltnis > 0 ? seitenverhaeltnis : 1;
        setFixedSize(pslMiniaturBreite, std::max(1, static_cast<int>(std::lround(pslMiniaturBreite / v))));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF r = QRectF(rect());
        QPainterPath rund = ui::stetigesRundRechteck(r, 3);
        // Set before the picture is drawn, so the picture gets the rounded corners too and not
        // just the outline.
        p.setClipPath(rund);
        p.drawImage(r, bild_);
        QColor farbe =
            aktiv_ ? palette().color(QPalette::Highlight) : palette().color(QPalette::PlaceholderText);
        if (!aktiv_) farbe.setAlphaF(0.4);
        const double breite = aktiv_ ? 2 : 1;
        p.setPen(QPen(farbe, breite));
        p.setBrush(Qt::NoBrush);
        // A pen is centred on its path, so half of the line would fall outside the clip. Moving
        // the path in by half the width, 1 px for the active sheet and 0.5 px otherwise, keeps the
        // whole line visible.
        p.drawPath(ui::stetigesRundRechteck(r.adjusted(breite / 2, breite / 2, -breite / 2, -breite / 2), 3));
    }

private:
    QImage bild_;
    bool aktiv_;
};

QLabel* pslText(const QString& text, const DT::FontToken& schrift, QWidget* eltern, bool sekundaer = false) {
    auto* l = new QLabel(text, eltern);
    // Sheet and set names as typed, never read as markup.
    l->setTextFormat(Qt::PlainText);
    l->setFont(ui::kelvoFont(schrift));
    if (sekundaer) l->setForegroundRole(QPalette::PlaceholderText);
    return l;
}

QPushButton* pslPlusKnopf(const QString& text, QWidget* eltern) {
    // QIcon takes ownership of the engine, so nothing here has to delete it.
    auto* k = new QPushButton(
        QIcon(new ui::KelvoGlyphIconEngine(ui::KelvoGlyph::plus, DT::Layout::GlyphSize::toolbar)), text,
        eltern);
    k->setFlat(true);
    k->setAccessibleName(text);
    return k;
}

} // namespace

PlanSeitenleiste::PlanSeitenleiste(cad::CADWerkzeugController& controller, PlanThumbnailCache& thumbnails,
                                   QWidget* parent)
    : PlanSeitenleiste(controller, thumbnails, PlanBlattDienste::standard(), parent) {}

// The cache is held by reference and has to outlive this widget.
PlanSeitenleiste::PlanSeitenleiste(cad::CADWerkzeugController& controller, PlanThumbnailCache& thumbnails,
                                   PlanBlattDienste dienste, QWidget* parent)
    : QScrollArea(parent)
    , controller_(controller)
    , thumbnails_(thumbnails)
    , dienste_(std::move(dienste)) {
    setObjectName(QStringLiteral("PlanSeitenleiste"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    // With the bar always shown, the width left for the rows does not change when the list grows
    // past the view.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    bruecke_ = new CADControllerBruecke(controller_, this);
    connect(bruecke_, &CADControllerBruecke::geaendert, this, &PlanSeitenleiste::aktualisiere);
    // Pictures stored while this list draws are already shown.
    connect(&thumbnails_, &PlanThumbnailCache::geaendert, this, [this] {
        // planZeile asks the cache for pictures during a build. Without this test, a build that
        // stores a picture would request the next build.
        if (!baut_) anfordern();
    });
    aktualisiere();
}

void PlanSeitenleiste::changeEvent(QEvent* event) {
    QScrollArea::changeEvent(event);
    // Every text is set when the list is built: built again on the next turn.
    if (event->type() == QEvent::LanguageChange) anfordern();
}

// The first request starts a zero timer and later ones return until it fires, so five pictures
// stored in one turn cost one rebuild.
void PlanSeitenleiste::anfordern() {
    if (angefordert_) return;
    angefordert_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the build, so that a request made during it gets a turn of its own
        // instead of being lost.
        angefordert_ = false;
        aktualisiere();
    });
}

void PlanSeitenleiste::aktualisiere() {
    baut_ = true;
    const auto& d = controller_.dokument();
    // The data is copied out before any widget is touched. All three reads share one try, so a
    // failure in the last one also empties what the first two delivered.
    std::vector<cad::CADPlan> plaene;
    std::vector<cad::CADBlattsatz> saetze;
    std::optional<cad::CADPlan> aktiv;
    try {
        plaene = cad::CADPlaene::alle(d);
        saetze = cad::CADPlaene::blattsaetze(d);
        aktiv = cad::CADPlaene::aktiverPlan(d);
    } catch (const std::exception&) {
        // A list that does not read shows nothing rather than half of it.
        plaene.clear();
        saetze.clear();
        aktiv.reset();
    }

    // Taken before the old content goes and put back after setWidget, so a rebuild does not throw
    // the user back to the top. The bar clamps a value beyond its range.
    const int position = verticalScrollBar() ? verticalScrollBar()->value() : 0;
    // Deletes all rows and buttons at once. The records in zeilen_ and satzZeilen_ point into
    // them, so both lists are emptied before planZeile and satzZeile fill them again.
    delete inhalt_;
    zeilen_.clear();
    satzZeilen_.clear();
    inhalt_ = new QWidget;
    spalte_ = new QVBoxLayout(inhalt_);
    // Only the heading has room above it; nothing is added below the last button.
    spalte_->setContentsMargins(0, 10, 0, 0);
    spalte_->setSpacing(10);
    // Texts take the width; buttons keep their size at the left.
    const auto eingerueckt = [this](QWidget* w) {
        auto* zeile = new QHBoxLayout;
        zeile->setContentsMargins(10, 0, 10, 0);
        zeile->addWidget(w, 1, qobject_cast<QLabel*>(w) ? Qt::Alignment() : Qt::AlignLeft);
        spalte_->addLayout(zeile);
    };

    eingerueckt(pslText(werkzeugText("cad.plan.uebersicht"), DT::Typography::headline, inhalt_));
    // The label of the previous build was deleted with inhalt_. The pointer stays null while there
    // are sheets.
    keinePlaene_ = nullptr;
    if (plaene.empty()) {
        keinePlaene_ = pslText(werkzeugText("cad.plan.keine"), CADSchriften::callout, inhalt_, true);
        keinePlaene_->setWordWrap(true);
        eingerueckt(keinePlaene_);
    }
    // Rows are matched to the active sheet by id; if there is no active sheet, no row is marked.
    for (const auto& p : plaene)
        spalte_->addWidget(planZeile(p, aktiv && aktiv->id == p.id));

    // The button names the template's format. It is read on each build, so the text follows a
    // change of the document.
    const auto format = cad::CADPlanBearbeitung::vorlagenFormat(d);
    neuerPlan_ = pslPlusKnopf(werkzeugText("cad.plan.neuerPlan", PlanBlattTexte::format(format).toStdString(),
                                           werkzeugText("cad.plan.form.quer").toStdString()),
                              inhalt_);
    neuerPlan_->setObjectName(QStringLiteral("cad.plan.neuerPlan"));
    connect(neuerPlan_, &QPushButton::clicked, this, &PlanSeitenleiste::legeNeuenPlanAn);
    eingerueckt(neuerPlan_);

    neueAnsicht_ = new QToolButton(inhalt_);
    neueAnsicht_->setObjectName(QStringLiteral("ux29.cad.plan.neueAnsicht"));
    neueAnsicht_->setText(werkzeugText("ux29.cad.plan.neueAnsicht"));
    neueAnsicht_->setAccessibleName(neueAnsicht_->text());
    neueAnsicht_->setIcon(
        QIcon(new ui::KelvoGlyphIconEngine(ui::KelvoGlyph::plus, DT::Layout::GlyphSize::toolbar)));
    neueAnsicht_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    neueAnsicht_->setAutoRaise(true);
    neueAnsicht_->setPopupMode(QToolButton::InstantPopup);
    // setMenu does not take ownership. The button as parent makes sure the menu goes with it at
    // the next rebuild.
    auto* menue = new QMenu(neueAnsicht_);
    for (const auto r : PlanBlattTexte::richtungen) {
        QAction* a = menue->addAction(QString::fromStdString(cad::anzeige(r)));
        connect(a, &QAction::triggered, this,
                [this, r] { cad::CADAnsichtBlaetter::ansichtPlanAnlegen(controller_, r); });
    }
    neueAnsicht_->setMenu(menue);
    {
        auto* zeile = new QHBoxLayout;
        zeile->setContentsMargins(10, 0, 10, 0);
        zeile->addWidget(neueAnsicht_);
        zeile->addStretch(1);
        spalte_->addLayout(zeile);
    }

    auto* trenner = new QFrame(inhalt_);
    trenner->setFrameShape(QFrame::HLine);
    trenner->setFrameShadow(QFrame::Plain);
    trenner->setForegroundRole(QPalette::PlaceholderText);
    spalte_->addSpacing(4);
    spalte_->addWidget(trenner);
    spalte_->addSpacing(4);

    // The sets get a column of their own because their rows stand closer, 6 px apart instead of
    // 10.
    auto* saetzeSpalte = new QVBoxLayout;
    saetzeSpalte->setSpacing(6);
    spalte_->addLayout(saetzeSpalte);
    const auto satzEingerueckt = [saetzeSpalte](QWidget* w) {
        auto* zeile = new QHBoxLayout;
        zeile->setContentsMargins(10, 0, 10, 0);
        zeile->addWidget(w, 1, qobject_cast<QLabel*>(w) ? Qt::Alignment() : Qt::AlignLeft);
        saetzeSpalte->addLayout(zeile);
    };
    satzEingerueckt(pslText(werkzeugText("cad.plan.blattsatz.titel"), DT::Typography::headline, inhalt_));
    keineSaetze_ = nullptr;
    if (saetze.empty()) {
        keineSaetze_ = pslText(werkzeugText("cad.plan.blattsatz.leer"), CADSchriften::callout, inhalt_, true);
        keineSaetze_->setWordWrap(true);
        satzEingerueckt(keineSaetze_);
    }
    for (const auto& s : saetze)
        saetzeSpalte->addWidget(satzZeile(s));
    neuerSatz_ = pslPlusKnopf(werkzeugText("cad.plan.blattsatz.neu"), inhalt_);
    neuerSatz_->setObjectName(QStringLiteral("cad.plan.blattsatz.neu"));
    // Off while no sheet is listed, which includes a failed read, as the lists are emptied then.
    neuerSatz_->setEnabled(!plaene.empty());
    connect(neuerSatz_, &QPushButton::clicked, this, &PlanSeitenleiste::legeBlattsatzAn);
    satzEingerueckt(neuerSatz_);
    // The scroll area stretches the content to the height of the view; this takes up the spare
    // room so the rows stay at the top.
    spalte_->addStretch(1);

    // Comes after the layout is filled, because QScrollArea expects the layout to be in place by
    // then. It also becomes the owner of inhalt_.
    setWidget(inhalt_);
    verticalScrollBar()->setValue(position);
    // Lowered last, so pictures reported from now on request a rebuild again.
    baut_ = false;
}

// Builds one sheet row and records its parts in zeilen_; the caller places the returned widget.
// The recorded pointers hold only until the next rebuild.
QWidget* PlanSeitenleiste::planZeile(const cad::CADPlan& plan, bool aktiv) {
    // Copied because the handlers outlive plan, which refers to an entry of a list local to
    // aktualisiere.
    const UUID id = plan.id;
    auto* flaeche = new PslZeilenFlaeche([this, id] { waehle(id); }, inhalt_);
    flaeche->setObjectName(QStringLiteral("planZeile"));
    flaeche->setAccessibleName(QString::fromStdString(plan.name));
    flaeche->setAccessibleDescription(werkzeugText("cad.plan.vorschau"));
    auto* zeile = new QHBoxLayout(flaeche);
    zeile->setContentsMargins(10, 0, 10, 0);
    zeile->setSpacing(6);

    Zeile z;
    z.id = id;
    z.flaeche = flaeche;
    z.aktiv = aktiv;
    // The cache may have no picture to give. The row then consists of its texts and the delete
    // button, and a picture stored later leads to a rebuild through the cache's signal.
    if (const auto bild = thumbnails_.bild(plan, controller_.dokument(), controller_.dokumentRevision())) {
        const auto [w, h] = plan.einstellungen.blattGroesseMm();
        // Width over height, with 1 in place of a division by zero when the paper has no height.
        z.miniatur = new PslMiniatur(*bild, h > 0 ? w / h : 1, aktiv, flaeche);
        zeile->addWidget(z.miniatur);
    }
    auto* texte = new QVBoxLayout;
    texte->setSpacing(2);
    auto* name = pslText(QString::fromStdString(plan.name), CADSchriften::callout, flaeche);
    name->setWordWrap(true);
    // Long names wrap, and whatever goes beyond two lines is cut off.
    name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2);
    texte->addWidget(name);
    texte->addWidget(pslText(PlanBlattTexte::massstab(plan.einstellungen.massstab), DT::Typography::caption,
                             flaeche, true));
    zeile->addLayout(texte, 1);
    // Deleting the sheet may rebuild the list and this button with it, so the call waits until the
    // button's own handler has returned. The timer's context is the sidebar, so the deletion still
    // happens if the row is replaced in between.
    auto* loeschen = new CADGlyphKnopf(
        ui::KelvoGlyph::trash, DT::Layout::GlyphSize::toolbar, 22, werkzeugText("cad.plan.loeschen"),
        [this, id] { QTimer::singleShot(0, this, [this, id] { loeschePlan(id); }); }, flaeche);
    zeile->addWidget(loeschen);
    z.loeschen = loeschen;
    zeilen_.push_back(z);
    return flaeche;
}

// Unlike a sheet row this is a plain widget: a click on its area does nothing, only the two
// buttons act.
QWidget* PlanSeitenleiste::satzZeile(const cad::CADBlattsatz& satz) {
    const UUID id = satz.id;
    auto* flaeche = new QWidget(inhalt_);
    flaeche->setObjectName(QStringLiteral("blattsatzZeile"));
    auto* zeile = new QHBoxLayout(flaeche);
    zeile->setContentsMargins(10, 0, 10, 0);
    auto* texte = new QVBoxLayout;
    texte->setSpacing(2);
    texte->addWidget(pslText(QString::fromStdString(satz.name), CADSchriften::callout, flaeche));
    SatzZeile z;
    z.id = id;
    // Counts the ids stored in the set, without looking up the sheets behind them.
    z.anzahl =
        pslText(werkzeugText("cad.plan.blattsatz.alle", static_cast<std::int64_t>(satz.planIds.size())),
                DT::Typography::caption, flaeche, true);
    texte->addWidget(z.anzahl);
    zeile->addLayout(texte, 1);
    // Runs without a timer, unlike the delete button, because the export works on a copy of the
    // document and does not change the list.
    z.exportieren = new CADGlyphKnopf(
        ui::KelvoGlyph::fileArrowDown, DT::Layout::GlyphSize::toolbar, 22,
        werkzeugText("cad.plan.blattsatz.exportieren"), [this, id] { exportiereBlattsatz(id); }, flaeche);
    zeile->addWidget(z.exportieren);
    z.loeschen = new CADGlyphKnopf(
        ui::KelvoGlyph::trash, DT::Layout::GlyphSize::toolbar, 22, werkzeugText("cad.plan.loeschen"),
        [this, id] { QTimer::singleShot(0, this, [this, id] { loescheBlattsatz(id); }); }, flaeche);
    zeile->addWidget(z.loeschen);
    satzZeilen_.push_back(z);
    return flaeche;
}

// Does not touch the rows. A miniature receives its active mark on construction, so the outline
// moves with the next rebuild.
void PlanSeitenleiste::waehle(const UUID& id) {
    cad::CADPlanSchritte::aktiviere(controller_, id);
}

// Only landscape is fixed here; the two nullopt leave format and scale to the step that creates
// the sheet.
void PlanSeitenleiste::legeNeuenPlanAn() {
    const BrandkitStempelQuelle quelle(assets::BrandkitLibrary::shared().brandkits());
    cad::CADPlanSchritte::legeVorlagenPlanAn(controller_, std::nullopt, cad::Ausrichtung::quer, std::nullopt,
                                             &quelle);
}

// id refers to the copy held by the timer's lambda, so it stays valid even when the row that asked
// is deleted during the call.
void PlanSeitenleiste::loeschePlan(const UUID& id) {
    cad::CADPlanSchritte::loesche(controller_, id);
}

void PlanSeitenleiste::legeBlattsatzAn() {
    cad::CADPlanSchritte::legeBlattsatzAn(controller_);
}

void PlanSeitenleiste::exportiereBlattsatz(const UUID& id) {
    // A copy, because the export asks for a target before it writes. Set, sheets and drawing then
    // come from one state even if the document changes meanwhile.
    const cad::CADDocument d = controller_.dokument();
    std::optional<cad::CADBlattsatz> satz;
    std::vector<cad::CADPlan> plaene;
    // A set that no longer exists leaves satz empty, and a list that does not read ends the call;
    // in both cases no export starts.
    try {
        satz = cad::CADPlaene::blattsatz(d, id);
        if (satz) plaene = cad::CADPlaene::plaeneFuer(d, *satz);
    } catch (const std::exception&) {
        return;
    }
    if (satz) exportiereBlattsatzPDF(this, *satz, plaene, d, dienste_);
}

void PlanSeitenleiste::loescheBlattsatz(const UUID& id) {
    cad::CADPlanSchritte::loescheBlattsatz(controller_, id);
}

} // namespace kelvo::app

#include "KelvoUI/qt/start/TemplatePickerSheet.hpp"

#include "KelvoUI/qt/controls/KelvoMeldungsTexte.hpp"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegion>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <set>

#include "KelvoPlatform/UserDefaults.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/brand/AppBrandBackground.hpp"
#include "KelvoUI/qt/controls/KelvoZugangsMarken.hpp"
#include "KelvoUI/qt/glyphs/KelvoGlyphView.hpp"
#include "KelvoUI/qt/start/TemplateCardActionButton.hpp"
#include "KelvoUI/qt/start/VorlagenRasterLayout.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/tokens/PlattformAkzent.hpp"
#include "KelvoUI/qt/tokens/StetigeEcken.hpp"
#include "KelvoUI/suite/AppIdentity.hpp"
#include "KelvoUI/suite/templates/TemplateVariables.hpp"

namespace kelvo::ui {

namespace {

namespace Typography = DesignTokens::Typography;
using DesignTokens::Layout::GlyphSize;

constexpr int kachelHoehe = 140;
constexpr int listenBreite = 260;

QString qt(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString text(std::string_view key) {
    return qt(L10n::string(key));
}

AppBrandBackground::Style stil(TemplateBackgroundStyle style) {
    return static_cast<AppBrandBackground::Style>(static_cast<int>(style));
}

QPainterPath abgerundet(const QRectF& rahmen, double radius) {
    QPainterPath pfad = stetigesRundRechteck(rahmen, radius);
    return pfad;
}

// A band in one of the theme's colours, read when painted so a later theme applies.
class Flaeche : public QWidget {
public:
    enum class Rolle { primaer, sekundaer, trenner };
    Flaeche(Rolle rolle, QWidget* parent = nullptr)
        : QWidget(parent)
        , rolle_(rolle) {
        if (rolle == Rolle::trenner) setFixedHeight(1);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const DesignTokens::Theme theme = kelvoTheme(this);
        const auto& farbe = rolle_ == Rolle::primaer     ? theme.backgroundPrimary
                            : rolle_ == Rolle::sekundaer ? theme.backgroundSecondary
                                                         : theme.separator;
        QPainter(this).fillRect(rect(), qColor(farbe));
    }

private:
    Rolle rolle_;
};

// A glyph in a fixed colour, or the system's accent without one.
class FarbGlyph : public QWidget {
public:
    FarbGlyph(KelvoGlyph glyph, GlyphSize groesse, std::optional<DesignTokens::KelvoColor> farbe,
              bool sekundaer = false, QWidget* parent = nullptr)
        : QWidget(parent)
        , glyph_(glyph)
        , seite_(DesignTokens::Layout::punkte(groesse))
        , farbe_(farbe)
        , sekundaer_(sekundaer) {
        setFixedSize(static_cast<int>(seite_), static_cast<int>(seite_));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const DesignTokens::Theme theme = kelvoTheme(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor farbe = farbe_       ? qColor(*farbe_)
                             : sekundaer_ ? qColor(theme.textSecondary)
                                          : plattformAkzent();
        KelvoGlyphView::zeichne(p, glyph_, false, seite_, farbe, theme);
    }

private:
    KelvoGlyph glyph_;
    double seite_;
    std::optional<DesignTokens::KelvoColor> farbe_;
    bool sekundaer_;
};

// One template tile: the branded card with the app glyph, name and description, stronger and outlined
// in the accent while its template is selected, under an invisible click target.
class PickerKachel : public QWidget {
public:
    PickerKachel(const Template& vorlage, std::function<bool()> gewaehlt, std::function<void()> klick,
                 QWidget* parent)
        : QWidget(parent)
        , vorlage_(vorlage)
        , identitaet_(vorlage.identity())
        , gewaehlt_(std::move(gewaehlt)) {
        setObjectName(qt("template.picker." + vorlage.id));
        setAccessibleName(qt(vorlage.name));
        setAccessibleDescription(qt(vorlage.description));
        knopf_ = new TemplateCardActionButton(qt(vorlage.name), qt(vorlage.description), false, true,
                                              std::move(klick), this);
        knopf_->setObjectName("kachelKnopf");
    }

    TemplateCardActionButton* knopf() const { return knopf_; }

protected:
    void resizeEvent(QResizeEvent*) override { knopf_->setGeometry(rect()); }

    void paintEvent(QPaintEvent*) override {
        const DesignTokens::Theme theme = kelvoTheme(this);
        const bool aktiv = gewaehlt_();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF rahmen = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const QPainterPath form = abgerundet(rahmen, 6);
        p.save();
        p.setClipPath(form);
        AppBrandBackground::zeichne(p, size(), identitaet_.accentColor, stil(vorlage_.backgroundStyle),
                                    aktiv ? 0.22 : 0.12, theme, layoutDirection());
        p.restore();

        const double seite = DesignTokens::Layout::punkte(GlyphSize::sidebar);
        p.save();
        p.translate(6, 6);
        KelvoGlyphView::zeichne(p, identitaet_.glyph, false, seite, qColor(identitaet_.accentColor), theme);
        p.restore();

        const int breite = std::max(0, width() - 12);
        const QFont nameFont = kelvoFont(Typography::body);
        const QFont nebenFont = kelvoFont(Typography::caption);
        const QFontMetrics nameMass(nameFont);
        const QFontMetrics nebenMass(nebenFont);
        const QString beschreibung = qt(vorlage_.description);
        int nebenHoehe = 0;
        if (!beschreibung.isEmpty()) {
            const QRect noetig =
                nebenMass.boundingRect(QRect(0, 0, breite, 10000), Qt::TextWordWrap, beschreibung);
            nebenHoehe = std::min(noetig.height(), 2 * nebenMass.height());
        }
        int y = height() - 6 - nebenHoehe;
        if (nebenHoehe > 0) {
            p.setFont(nebenFont);
            p.setPen(qColor(theme.textSecondary));
            p.save();
            p.setClipRect(QRect(6, y, breite, nebenHoehe));
            p.drawText(QRect(6, y, breite, nebenHoehe), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                       beschreibung);
            p.restore();
            y -= 6;
        }
        y -= nameMass.height();
        p.setFont(nameFont);
        p.setPen(qColor(theme.textPrimary));
        p.drawText(QRect(6, y, breite, nameMass.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   nameMass.elidedText(accessibleName(), Qt::ElideRight, breite));

        if (aktiv)
            p.setPen(QPen(qColor(identitaet_.accentColor), 2));
        else
            p.setPen(QPen(qColor(theme.separator), 1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(aktiv ? abgerundet(QRectF(rect()).adjusted(1, 1, -1, -1), 6) : form);
    }

private:
    Template vorlage_;
    AppIdentity identitaet_;
    std::function<bool()> gewaehlt_;
    TemplateCardActionButton* knopf_;
};

// The application badge under the preview: file glyph and "<app> · .<ext>" on a rounded overlay.
class Abzeichen : public QWidget {
public:
    Abzeichen(const QString& text, QWidget* parent = nullptr)
        : QWidget(parent) {
        auto* zeile = new QHBoxLayout(this);
        zeile->setContentsMargins(6, 6, 6, 6);
        zeile->setSpacing(6);
        auto* glyph = new FarbGlyph(KelvoGlyph::fileGear, GlyphSize::status, std::nullopt, true);
        KelvoZugangsMarken::verbergenIn(this, glyph, QAccessible::Client);
        zeile->addWidget(glyph, 0, Qt::AlignVCenter);
        label_ = new QLabel(text);
        label_->setObjectName("vorlageAbzeichen");
        label_->setFont(kelvoFont(Typography::caption));
        label_->setTextFormat(Qt::PlainText);
        zeile->addWidget(label_);
    }
    QLabel* label() const { return label_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(abgerundet(rect(), 6), qColor(kelvoTheme(this).surfaceOverlay));
    }

private:
    QLabel* label_;
};

// The preview picture at most 320 × 180, with rounded corners. It gives way when many variable fields
// leave the band less height; at a fixed size it would be drawn over the name below it.
class VorschauRahmen : public QWidget {
public:
    explicit VorschauRahmen(TemplatePreviewImage* bild, QWidget* parent = nullptr)
        : QWidget(parent)
        , bild_(bild) {
        bild_->setParent(this);
        setMaximumSize(320, 180);
    }
    QSize sizeHint() const override { return {320, 180}; }
    QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    void resizeEvent(QResizeEvent*) override {
        bild_->setGeometry(rect());
        QPainterPath ecken = stetigesRundRechteck(QRectF(rect()), 6);
        bild_->setMask(QRegion(ecken.toFillPolygon().toPolygon()));
    }

private:
    TemplatePreviewImage* bild_;
};

void zeigeMeldung(QWidget* parent, const QString& titel, const QString& text,
                  std::function<void()> geschlossen) {
    auto* box = new QMessageBox(QMessageBox::Warning, titel, titel, QMessageBox::NoButton, parent);
    box->setObjectName("vorlagePickerFehler");
    box->setTextFormat(Qt::PlainText);
    box->setInformativeText(text);
    KelvoMeldungsTexte::schlicht(*box);
    QPushButton* ok = box->addButton(qt(L10n::string("common.ok")), QMessageBox::RejectRole);
    box->setDefaultButton(ok);
    box->setEscapeButton(ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(box, &QMessageBox::finished, box, [geschlossen] { geschlossen(); });
    box->open();
}

// The system's locale as an ICU identifier; "C" is the POSIX one.
Locale systemLocale() {
    const QString name = QLocale::system().name();
    if (name.isEmpty() || name == "C") return Locale{"en_US_POSIX"};
    return Locale{name.toStdString()};
}

} // namespace

// ---- Model ----

std::vector<BrandkitChoice> TemplatePickerSheet::brandkitEintraege(const std::vector<BrandkitChoice>& given) {
    if (given.empty()) return {};
    std::vector<BrandkitChoice> eintraege{BrandkitChoice::none()};
    for (const auto& wahl : given)
        if (!(wahl == BrandkitChoice::none())) eintraege.push_back(wahl);
    return eintraege;
}

bool TemplatePickerSheet::isSingleApp(const std::vector<Template>& templates) {
    std::set<std::string> ids;
    for (const auto& t : templates)
        ids.insert(t.appID);
    return ids.size() < 2;
}

std::vector<TemplatePickerSheet::Gruppe>
TemplatePickerSheet::gruppen(const std::vector<Template>& templates) {
    std::vector<Gruppe> ergebnis;
    if (isSingleApp(templates)) {
        for (TemplateCategory kategorie : TemplateCategories::allCases()) {
            Gruppe g{std::string(TemplateCategories::rawValue(kategorie)),
                     std::string(TemplateCategories::displayName(kategorie)),
                     TemplateCategories::glyph(kategorie),
                     std::nullopt,
                     {}};
            for (const auto& t : templates)
                if (t.category == kategorie) g.templates.push_back(t);
            if (g.templates.empty()) continue;
            g.tintColor = g.templates.front().identity().accentColor;
            ergebnis.push_back(std::move(g));
        }
        return ergebnis;
    }
    for (const auto& t : templates) {
        auto gruppe =
            std::find_if(ergebnis.begin(), ergebnis.end(), [&](const Gruppe& g) { return g.id == t.appID; });
        if (gruppe == ergebnis.end()) {
            const AppIdentity zeile = AppIdentity::identityOrHub(t.appID);
            ergebnis.push_back({t.appID, zeile.name, zeile.glyph, zeile.accentColor, {}});
            gruppe = ergebnis.end() - 1;
        }
        gruppe->templates.push_back(t);
    }
    return ergebnis;
}

std::vector<std::string> TemplatePickerSheet::recentIDs(std::string_view stored) {
    std::vector<std::string> ids;
    size_t anfang = 0;
    while (anfang <= stored.size()) {
        const size_t ende = std::min(stored.find('\n', anfang), stored.size());
        if (ende > anfang) ids.emplace_back(stored.substr(anfang, ende - anfang));
        anfang = ende + 1;
    }
    return ids;
}

std::vector<std::string> TemplatePickerSheet::recentEintragen(const std::string& id,
                                                              const std::vector<std::string>& ids,
                                                              std::size_t maximum) {
    std::vector<std::string> neu{id};
    for (const auto& alt : ids)
        if (alt != id) neu.push_back(alt);
    if (neu.size() > maximum) neu.resize(maximum);
    return neu;
}

std::vector<Template> TemplatePickerSheet::recentAufloesung(const std::vector<Template>& templates,
                                                            const std::vector<std::string>& ids) {
    std::vector<Template> gefunden;
    for (size_t i = 0; i < ids.size() && i < maxRecent; ++i) {
        const auto t = std::find_if(templates.begin(), templates.end(),
                                    [&](const Template& v) { return v.id == ids[i]; });
        if (t != templates.end()) gefunden.push_back(*t);
    }
    return gefunden;
}

std::map<std::string, std::string>
TemplatePickerSheet::brandMitErsatz(std::map<std::string, std::string> brand) {
    if (!brand.contains("accent") && brand.contains("secondary")) brand["accent"] = brand["secondary"];
    if (!brand.contains("dark") && brand.contains("neutral")) brand["dark"] = brand["neutral"];
    return brand;
}

std::vector<std::string> TemplatePickerSheet::recentTemplateIDs() const {
    return recentIDs(defaults_.string(recentKey).value_or(std::string()));
}

std::optional<TemplatePickerSheet::Gruppe> TemplatePickerSheet::recentGruppe() const {
    std::vector<Template> gefunden = recentAufloesung(templates_, recentTemplateIDs());
    if (gefunden.empty()) return std::nullopt;
    return Gruppe{std::string(recentGroupID), L10n::string("template.picker.recent"), KelvoGlyph::clock,
                  std::nullopt, std::move(gefunden)};
}

TemplateContext TemplatePickerSheet::makeContext() const {
    return TemplateContext{variableValues_, brandMitErsatz(selectedBrandkit_.brand),
                           std::chrono::system_clock::now(), systemLocale()};
}

// ---- Sheet ----

TemplatePickerSheet::TemplatePickerSheet(std::vector<Template> templates,
                                         const std::vector<BrandkitChoice>& availableBrandkits,
                                         TemplatePreviewImage::Provider previewProvider, OnCreated onCreated,
                                         QWidget* parent)
    : TemplatePickerSheet(std::move(templates), availableBrandkits, std::move(previewProvider),
                          std::move(onCreated), parent, platform::UserDefaults::standard()) {}

TemplatePickerSheet::TemplatePickerSheet(std::vector<Template> templates,
                                         const std::vector<BrandkitChoice>& availableBrandkits,
                                         TemplatePreviewImage::Provider previewProvider, OnCreated onCreated,
                                         QWidget* parent, platform::UserDefaults& defaults)
    : QDialog(parent)
    , templates_(std::move(templates))
    , availableBrandkits_(brandkitEintraege(availableBrandkits))
    , previewProvider_(std::move(previewProvider))
    , onCreated_(std::move(onCreated))
    , defaults_(defaults)
    , fehlermeldung_(zeigeMeldung)
    , selectedBrandkit_(BrandkitChoice::none()) {
    setObjectName("templatePicker");
    setWindowTitle(text("template.picker.title"));
    setModal(true);
    setMinimumSize(780, 520);
    resize(900, 600);

    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    spalte->addWidget(baueKopf());
    spalte->addWidget(new Flaeche(Flaeche::Rolle::trenner));
    teiler_ = new QSplitter(Qt::Horizontal);
    teiler_->setObjectName("templatePickerTeiler");
    teiler_->setChildrenCollapsible(false);
    teiler_->setHandleWidth(1);
    teiler_->addWidget(baueListe());
    detail_ = new QStackedWidget;
    detail_->setObjectName("templatePickerDetail");
    detail_->addWidget(baueLeer());
    teiler_->addWidget(detail_);
    teiler_->setStretchFactor(0, 0);
    teiler_->setStretchFactor(1, 1);
    teiler_->setSizes({listenBreite, 900 - listenBreite});
    spalte->addWidget(teiler_, 1);
    fuelleListe();
    faerbe();
}

QWidget* TemplatePickerSheet::baueKopf() {
    auto* kopf = new Flaeche(Flaeche::Rolle::sekundaer);
    kopf->setObjectName("templatePickerKopf");
    auto* zeile = new QHBoxLayout(kopf);
    zeile->setContentsMargins(9, 9, 9, 9);
    auto* texte = new QVBoxLayout;
    texte->setSpacing(4);
    auto* titel = new QLabel(text("template.picker.title"));
    titel->setObjectName("templatePickerTitel");
    titel->setFont(kelvoFont(Typography::title));
    texte->addWidget(titel);
    auto* untertitel = new QLabel(text(isSingleApp(templates_) ? "template.picker.subtitle.singleApp"
                                                               : "template.picker.subtitle.allApps"));
    untertitel->setObjectName("templatePickerUntertitel");
    untertitel->setFont(kelvoFont(Typography::caption));
    untertitel->setWordWrap(true);
    untertitel->setMaximumHeight(2 * QFontMetrics(untertitel->font()).height());
    nebenTexte_.push_back(untertitel);
    texte->addWidget(untertitel);
    zeile->addLayout(texte, 1);
    auto* schliessen = new QPushButton(text("common.close"));
    schliessen->setObjectName("templatePickerSchliessen");
    schliessen->setFlat(true);
    schliessen->setAutoDefault(false);
    schliessen->setFocusPolicy(Qt::StrongFocus);
    nebenKnoepfe_.push_back(schliessen);
    connect(schliessen, &QPushButton::clicked, this, &QDialog::reject);
    zeile->addWidget(schliessen, 0, Qt::AlignVCenter);
    return kopf;
}

QWidget* TemplatePickerSheet::baueListe() {
    liste_ = new QScrollArea;
    liste_->setObjectName("templatePickerListe");
    liste_->setFrameShape(QFrame::NoFrame);
    liste_->setWidgetResizable(true);
    liste_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The list has its width; the rest of the sheet is the detail's.
    liste_->setFixedWidth(listenBreite);
    return liste_;
}

void TemplatePickerSheet::fuelleListe() {
    kacheln_.clear();
    auto* inhalt = new Flaeche(Flaeche::Rolle::primaer);
    inhalt->setObjectName("templatePickerGruppen");
    auto* spalte = new QVBoxLayout(inhalt);
    spalte->setContentsMargins(0, 9, 0, 9);
    spalte->setSpacing(20);
    std::vector<Gruppe> alle;
    if (auto zuletzt = recentGruppe()) alle.push_back(std::move(*zuletzt));
    for (auto& g : gruppen(templates_))
        alle.push_back(std::move(g));
    for (const Gruppe& g : alle) {
        auto* abschnitt = new QWidget;
        abschnitt->setObjectName(qt("gruppe." + g.id));
        // Marked before its name is set: Qt keeps the description it made first.
        KelvoZugangsMarken::einrichten(abschnitt);
        KelvoZugangsMarken::setzeRolle(abschnitt, QAccessible::Client);
        abschnitt->setAccessibleName(qt(g.title));
        auto* gspalte = new QVBoxLayout(abschnitt);
        gspalte->setContentsMargins(9, 0, 9, 0);
        gspalte->setSpacing(6);
        auto* kopf = new QHBoxLayout;
        kopf->setSpacing(6);
        auto* glyph = new FarbGlyph(g.glyph, GlyphSize::sidebar, g.tintColor);
        KelvoZugangsMarken::verbergen(glyph);
        kopf->addWidget(glyph, 0, Qt::AlignVCenter);
        auto* titel = new QLabel(qt(g.title));
        titel->setObjectName("gruppenTitel");
        titel->setFont(kelvoFont(Typography::headline));
        titel->setTextFormat(Qt::PlainText);
        kopf->addWidget(titel, 1, Qt::AlignVCenter);
        gspalte->addLayout(kopf);
        auto* raster = new QWidget;
        raster->setObjectName("gruppenRaster");
        auto* rasterLayout = new VorlagenRasterLayout(kachelHoehe, raster);
        for (const Template& t : g.templates) {
            const std::string id = t.id;
            auto* kachel = new PickerKachel(
                t, [this, id] { return selectedTemplate_ && selectedTemplate_->id == id; },
                [this, t] { waehle(t); }, raster);
            rasterLayout->addWidget(kachel);
            kacheln_.push_back(kachel);
        }
        gspalte->addWidget(raster);
        spalte->addWidget(abschnitt);
    }
    spalte->addStretch(1);
    liste_->setWidget(inhalt);
}

QWidget* TemplatePickerSheet::baueLeer() {
    auto* leer = new Flaeche(Flaeche::Rolle::primaer);
    leer->setObjectName("templatePickerLeer");
    auto* spalte = new QVBoxLayout(leer);
    spalte->setSpacing(12);
    spalte->addStretch(1);
    auto* glyph = new FarbGlyph(KelvoGlyph::scan, GlyphSize::hero, std::nullopt, true);
    KelvoZugangsMarken::verbergenIn(leer, glyph, QAccessible::Client);
    spalte->addWidget(glyph, 0, Qt::AlignHCenter);
    auto* titel = new QLabel(text("template.picker.selectTemplate"));
    titel->setFont(kelvoFont(Typography::headline));
    titel->setAlignment(Qt::AlignCenter);
    spalte->addWidget(titel, 0, Qt::AlignHCenter);
    auto* hinweis = new QLabel(text("template.picker.emptyHint"));
    hinweis->setObjectName("templatePickerHinweis");
    hinweis->setFont(kelvoFont(Typography::caption));
    hinweis->setAlignment(Qt::AlignCenter);
    hinweis->setWordWrap(true);
    hinweis->setMaximumWidth(320);
    nebenTexte_.push_back(hinweis);
    spalte->addWidget(hinweis, 0, Qt::AlignHCenter);
    spalte->addStretch(1);
    return leer;
}

void TemplatePickerSheet::waehle(const Template& vorlage) {
    selectedTemplate_ = vorlage;
    selectedBrandkit_ = BrandkitChoice::none();
    variableValues_.clear();
    for (const auto& key : vorlage.variables)
        variableValues_[key] = "";
    zeigeVorschau();
    for (QWidget* kachel : kacheln_)
        kachel->update();
}

void TemplatePickerSheet::zeigeVorschau() {
    if (vorschau_) {
        // Out of the sheet at once, deleted on the next turn in case one of its controls is still busy.
        detail_->removeWidget(vorschau_);
        vorschau_->hide();
        vorschau_->setParent(nullptr);
        vorschau_->deleteLater();
        vorschau_ = nullptr;
    }
    if (!selectedTemplate_) {
        detail_->setCurrentIndex(0);
        return;
    }
    auto* seite = new QWidget;
    seite->setObjectName("templatePickerVorschau");
    auto* spalte = new QVBoxLayout(seite);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    spalte->addWidget(baueVorschau(*selectedTemplate_), 1);
    spalte->addWidget(baueOptionen(*selectedTemplate_));
    spalte->addWidget(baueKnoepfe(*selectedTemplate_));
    vorschau_ = seite;
    detail_->addWidget(seite);
    detail_->setCurrentWidget(seite);
    faerbe();
}

QWidget* TemplatePickerSheet::baueVorschau(const Template& vorlage) {
    const AppIdentity identitaet = vorlage.identity();
    auto* band = new AppBrandBackground(identitaet, stil(vorlage.backgroundStyle), 0.18);
    band->setObjectName("vorschauBand");
    auto* spalte = new QVBoxLayout(band);
    spalte->setContentsMargins(24, 24, 24, 24);
    spalte->setSpacing(12);
    spalte->addStretch(1);
    auto* bild = new TemplatePreviewImage(vorlage, previewProvider_);
    bild->setObjectName("vorschauBild");
    auto* rahmen = new VorschauRahmen(bild);
    KelvoZugangsMarken::verbergenIn(band, rahmen, QAccessible::Client);
    spalte->addWidget(rahmen, 0, Qt::AlignHCenter);
    auto* name = new QLabel(qt(vorlage.name));
    name->setObjectName("vorschauName");
    name->setFont(kelvoFont(Typography::title));
    name->setTextFormat(Qt::PlainText);
    name->setAlignment(Qt::AlignCenter);
    spalte->addWidget(name, 0, Qt::AlignHCenter);
    auto* beschreibung = new QLabel(qt(vorlage.description));
    beschreibung->setObjectName("vorschauBeschreibung");
    beschreibung->setFont(kelvoFont(Typography::body));
    beschreibung->setTextFormat(Qt::PlainText);
    beschreibung->setAlignment(Qt::AlignCenter);
    beschreibung->setWordWrap(true);
    beschreibung->setMaximumWidth(360);
    beschreibung->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    nebenTexte_.push_back(beschreibung);
    // Centred between stretches, so the wrapped text gets its full width up to 360.
    auto* mitte = new QHBoxLayout;
    mitte->addStretch(1);
    mitte->addWidget(beschreibung, 100);
    mitte->addStretch(1);
    spalte->addLayout(mitte);
    auto* abzeichen = new Abzeichen(qt(identitaet.name + " · ." + vorlage.fileExtension));
    nebenTexte_.push_back(abzeichen->label());
    spalte->addWidget(abzeichen, 0, Qt::AlignHCenter);
    spalte->addStretch(1);
    return band;
}

QWidget* TemplatePickerSheet::baueOptionen(const Template& vorlage) {
    auto* band = new Flaeche(Flaeche::Rolle::primaer);
    band->setObjectName("optionenBand");
    auto* spalte = new QVBoxLayout(band);
    spalte->setContentsMargins(9, 9, 9, 9);
    spalte->setSpacing(9);
    if (!availableBrandkits_.empty()) {
        auto* zeile = new QHBoxLayout;
        zeile->setSpacing(6);
        auto* titel = new QLabel(text("template.picker.brandkit"));
        titel->setFont(kelvoFont(Typography::body));
        zeile->addWidget(titel);
        auto* wahl = new QComboBox;
        wahl->setObjectName("brandkitWahl");
        wahl->setAccessibleName(titel->text());
        wahl->setMaximumWidth(280);
        for (const auto& kit : availableBrandkits_)
            wahl->addItem(qt(kit.name));
        const auto jetzt =
            std::find(availableBrandkits_.begin(), availableBrandkits_.end(), selectedBrandkit_);
        if (jetzt != availableBrandkits_.end())
            wahl->setCurrentIndex(static_cast<int>(jetzt - availableBrandkits_.begin()));
        connect(wahl, &QComboBox::currentIndexChanged, this, [this](int i) {
            if (i >= 0 && static_cast<size_t>(i) < availableBrandkits_.size())
                selectedBrandkit_ = availableBrandkits_[static_cast<size_t>(i)];
        });
        zeile->addWidget(wahl, 1);
        zeile->addStretch(0);
        spalte->addLayout(zeile);
    }
    if (!vorlage.variables.empty()) {
        // Its own column: 6 points from the heading to the first field, 9 to the brand-kit row above.
        auto* variablen = new QVBoxLayout;
        variablen->setSpacing(6);
        auto* titel = new QLabel(text("template.picker.variables"));
        titel->setObjectName("variablenTitel");
        titel->setFont(kelvoFont(Typography::body));
        variablen->addWidget(titel);
        auto* formular = new QFormLayout;
        formular->setHorizontalSpacing(6);
        formular->setVerticalSpacing(6);
        formular->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
        formular->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
        for (const auto& key : vorlage.variables) {
            const QString beschriftung = qt(TemplateVariables::anzeigeName(key));
            auto* label = new QLabel(beschriftung);
            label->setFont(kelvoFont(Typography::caption));
            label->setFixedWidth(100);
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            nebenTexte_.push_back(label);
            auto* feld = new QLineEdit;
            feld->setObjectName(qt("variable." + key));
            feld->setAccessibleName(beschriftung);
            feld->setFixedWidth(220);
            const auto wert = variableValues_.find(key);
            feld->setText(wert == variableValues_.end() ? QString() : qt(wert->second));
            connect(feld, &QLineEdit::textChanged, this,
                    [this, key](const QString& neu) { variableValues_[key] = neu.toStdString(); });
            formular->addRow(label, feld);
        }
        variablen->addLayout(formular);
        spalte->addLayout(variablen);
    }
    return band;
}

QWidget* TemplatePickerSheet::baueKnoepfe(const Template& vorlage) {
    auto* band = new Flaeche(Flaeche::Rolle::sekundaer);
    band->setObjectName("knopfBand");
    auto* zeile = new QHBoxLayout(band);
    zeile->setContentsMargins(9, 9, 9, 9);
    zeile->addStretch(1);
    auto* abbrechen = new QPushButton(text("common.cancel"));
    abbrechen->setObjectName("templatePickerAbbrechen");
    abbrechen->setFlat(true);
    abbrechen->setAutoDefault(false);
    nebenKnoepfe_.push_back(abbrechen);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    zeile->addWidget(abbrechen);
    const std::string id = vorlage.id;
    auto* erstellen = new TemplateCardActionButton(text("template.picker.create"), qt(vorlage.name), true,
                                                   !isCreating_, [this] {
                                                       if (selectedTemplate_)
                                                           createDocument(*selectedTemplate_);
                                                   });
    erstellen->setObjectName("templatePickerErstellen");
    zeile->addWidget(erstellen);
    return band;
}

void TemplatePickerSheet::createDocument(const Template& vorlage) {
    if (isCreating_) return;
    isCreating_ = true;
    const TemplateContext kontext = makeContext();
    std::filesystem::path datei;
    try {
        datei = vorlage.createTemporaryDocument(kontext);
    } catch (...) {
        // Whatever failed, the message names the template; the error itself is not shown.
        isCreating_ = false;
        creationErrorMessage_ = L10n::string("template.picker.error.message", vorlage.name);
        zeigeFehler();
        return;
    }
    isCreating_ = false;
    const auto neu = recentEintragen(vorlage.id, recentTemplateIDs(), maxRecent);
    std::string gespeichert;
    for (const auto& id : neu)
        gespeichert += (gespeichert.empty() ? "" : "\n") + id;
    defaults_.setString(recentKey, gespeichert);
    if (onCreated_) onCreated_(vorlage, datei);
    accept();
}

void TemplatePickerSheet::zeigeFehler() {
    if (!creationErrorMessage_ || !fehlermeldung_) return;
    fehlermeldung_(this, text("template.picker.error.title"), qt(*creationErrorMessage_),
                   [this] { creationErrorMessage_.reset(); });
}

void TemplatePickerSheet::showEvent(QShowEvent* event) {
    // Another sheet or program may have used templates since the list was built.
    if (!listeFrisch_) fuelleListe();
    listeFrisch_ = false;
    QDialog::showEvent(event);
}

void TemplatePickerSheet::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) faerbe();
}

void TemplatePickerSheet::faerbe() {
    const DesignTokens::Theme theme = kelvoTheme(this);
    std::erase_if(nebenTexte_, [](const QPointer<QLabel>& l) { return l.isNull(); });
    std::erase_if(nebenKnoepfe_, [](const QPointer<QPushButton>& k) { return k.isNull(); });
    for (QLabel* label : nebenTexte_) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, qColor(theme.textSecondary));
        label->setPalette(p);
    }
    for (QPushButton* knopf : nebenKnoepfe_) {
        QPalette p = knopf->palette();
        p.setColor(QPalette::ButtonText, qColor(theme.textSecondary));
        knopf->setPalette(p);
    }
    // The splitter's handle is the divider between list and detail.
    if (QSplitterHandle* griff = teiler_ ? teiler_->handle(1) : nullptr) {
        QPalette p = griff->palette();
        p.setColor(QPalette::Window, qColor(theme.separator));
        griff->setPalette(p);
        griff->setAutoFillBackground(true);
    }
}

} // namespace kelvo::ui

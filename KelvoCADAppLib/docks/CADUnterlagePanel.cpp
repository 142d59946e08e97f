#include "KelvoCADAppLib/docks/CADUnterlagePanel.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/model/CADUnterlage.hpp"
#include "KelvoCADAppLib/library/CADZeilenKnopf.hpp"
#include "KelvoCADAppLib/state/CADAppState.hpp"
#include "KelvoCADAppLib/state/CADControllerBruecke.hpp"
#include "KelvoCADAppLib/state/CADDokumentOrdner.hpp"
#include "KelvoCADAppLib/tools/CADGlyphKnopf.hpp"
#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"
#include "KelvoDiagnosticsKit/KelvoLog.hpp"
#include "KelvoPlatform/ImageReader.hpp"
#include "KelvoPlatform/PDFDokument.hpp"
#include "KelvoUI/design/DesignTokens.hpp"
#include "KelvoUI/design/PlattformFarben.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"
#include "KelvoUI/qt/glyphs/KelvoGlyphIconEngine.hpp"
#include "KelvoUI/qt/glyphs/KelvoGlyphView.hpp"
#include "KelvoUI/qt/panels/SidebarEmptyState.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

#include <QBuffer>
#include <QCheckBox>
#include <QEvent>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <charconv>
#include <cmath>
#include <fstream>
#include <system_error>

namespace kelvo::app {

namespace {

namespace DT = ui::DesignTokens;
constexpr int upSkala = 1000;

QLabel* upText(const QString& text, QWidget* eltern, const QString& farbe = {}) {
    auto* l = new QLabel(text, eltern);
    l->setFont(ui::kelvoFont(DT::Typography::caption));
    l->setWordWrap(true);
    if (!farbe.isEmpty()) l->setStyleSheet(QStringLiteral("color: %1;").arg(farbe));
    return l;
}

QString upZahl(double v) {
    char puffer[64];
    const auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof puffer, v);
    if (fehler != std::errc{}) return {};
    QString t = QString::fromLatin1(puffer, static_cast<int>(ende - puffer));
    if (std::isfinite(v) && !t.contains(QLatin1Char('.')) && !t.contains(QLatin1Char('e')))
        t += QStringLiteral(".0");
    return t;
}

std::optional<interop::Bytes> upLies(const std::filesystem::path& pfad) {
    std::error_code fehler;
    // Only a regular file of bounded size: a device or a pipe would block or never end.
    if (!std::filesystem::is_regular_file(pfad, fehler)) return std::nullopt;
    const auto groesse = std::filesystem::file_size(pfad, fehler);
    if (fehler || groesse > CADUnterlagePanel::maxDateiBytes) return std::nullopt;
    std::ifstream in(pfad, std::ios::binary);
    if (!in) return std::nullopt;
    interop::Bytes daten(static_cast<std::size_t>(groesse));
    if (groesse > 0 && !in.read(reinterpret_cast<char*>(daten.data()), static_cast<std::streamsize>(groesse)))
        return std::nullopt;
    return daten;
}

} // namespace

QAbstractButton* CADUnterlagePanel::hinzufuegenKnopf() const {
    return hinzufuegen_;
}

CADUnterlagePanel::CADUnterlagePanel(cad::CADWerkzeugController& controller, CADAppState* ablage,
                                     QWidget* parent)
    : QWidget(parent)
    , controller_(controller)
    , ablage_(ablage)
    , importZiel_([ablage](const interop::Bytes& daten, double b, double h, const std::string& name) {
        ablage->unterlageImportieren(daten, b, h, name);
    })
    , bruecke_(new CADControllerBruecke(controller, this)) {
    setObjectName(QStringLiteral("CADUnterlagePanel"));
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(6, 0, 6, 0);
    spalte->setSpacing(6);
    spalte->setAlignment(Qt::AlignTop);
    // The empty state keeps all its lines however narrow the column.
    leer_ = new ui::SidebarEmptyState(werkzeugText("cad.unterlage.leer"), this);
    leer_->setForegroundRole(QPalette::PlaceholderText);
    // The panel's own padding is the hint's: no inset of the sidebar's empty state on top.
    leer_->setContentsMargins(0, 0, 0, 0);
    spalte->addWidget(leer_);
    auto* zeilen = new QWidget(this);
    zeilenSpalte_ = new QVBoxLayout(zeilen);
    zeilenSpalte_->setContentsMargins(0, 0, 0, 0);
    zeilenSpalte_->setSpacing(6);
    spalte->addWidget(zeilen);
    // A flat row whose text takes a second line in a narrow column rather than lose its end.
    hinzufuegen_ = new CADZeilenKnopf(this);
    hinzufuegen_->setObjectName(QStringLiteral("unterlageHinzufuegen"));
    auto* plus = new ui::KelvoGlyphView(ui::KelvoGlyph::plus, false, DT::Layout::GlyphSize::toolbar);
    plus->setFixedWidth(18);
    hinzufuegen_->fuegeHinzu(plus);
    auto* hinzufuegenText =
        new ui::KelvoThemaText(werkzeugText("cad.unterlage.hinzufuegen"), DT::Typography::body,
                               ui::KelvoThemaText::Rolle::textPrimary);
    hinzufuegenText->setWordWrap(true);
    hinzufuegenText_ = hinzufuegenText;
    hinzufuegen_->fuegeHinzu(hinzufuegenText, 1);
    hinzufuegen_->setAccessibleName(werkzeugText("cad.unterlage.hinzufuegen"));
    hinzufuegen_->setEnabled(ablage_ != nullptr);
    connect(hinzufuegen_, &QAbstractButton::clicked, this, &CADUnterlagePanel::dateiOeffnen);
    spalte->addWidget(hinzufuegen_);
    fehler_ = upText({}, this, ui::qColor(ui::PlattformFarben::fuer(ui::kelvoTheme(this)).rot).name());
    fehler_->hide();
    spalte->addWidget(fehler_);
    connect(bruecke_, &CADControllerBruecke::geaendert, this, &CADUnterlagePanel::aktualisieren);
    aktualisieren();
}

std::vector<cad::CADUnterlage> CADUnterlagePanel::unterlagen() const {
    std::vector<cad::CADUnterlage> liste;
    const auto geschoss = controller_.aktivesGeschoss();
    if (!geschoss) return liste;
    for (const auto& u : controller_.dokument().unterlagen)
        if (u.geschossId == geschoss->id) liste.push_back(u);
    return liste;
}

int CADUnterlagePanel::trennerAnzahl() const {
    return static_cast<int>(trenner_.size());
}

QString CADUnterlagePanel::anzeigeName(const cad::CADUnterlage& u) {
    return werkzeugText("cad.unterlage.eintrag", upZahl(u.bildBreitePx).toStdString(),
                        upZahl(u.bildHoehePx).toStdString());
}

CADUnterlagePanel::Zeile CADUnterlagePanel::baueZeile(const UUID& id) {
    Zeile z;
    z.id = id;
    z.flaeche = new QWidget;
    auto* spalte = new QVBoxLayout(z.flaeche);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(4);
    auto* c = &controller_;
    auto* ablage = ablage_;

    auto* titelZeile = new QHBoxLayout;
    titelZeile->setSpacing(6);
    z.titel = upText({}, z.flaeche);
    z.titel->setWordWrap(false);
    z.entfernen = new CADGlyphKnopf(
        ui::KelvoGlyph::trash, DT::Layout::GlyphSize::status, 16, werkzeugText("cad.unterlage.entfernen"),
        [c, ablage, id] {
            if (ablage != nullptr) ablage->unterlageBildEntfernen(id);
            c->unterlageEntfernen(id);
        },
        z.flaeche);
    titelZeile->addWidget(z.titel, 1);
    titelZeile->addWidget(z.entfernen);
    spalte->addLayout(titelZeile);

    z.unkalibriert = upText(werkzeugText("cad.unterlage.unkalibriert"), z.flaeche,
                            ui::qColor(ui::PlattformFarben::fuer(ui::kelvoTheme(this)).orange).name());
    spalte->addWidget(z.unkalibriert);

    auto* deckZeile = new QHBoxLayout;
    deckZeile->setSpacing(6);
    auto* deckText = upText(werkzeugText("cad.unterlage.deckkraft"), z.flaeche);
    deckText->setWordWrap(false);
    deckText->setForegroundRole(QPalette::PlaceholderText);
    z.deckkraft = new QSlider(Qt::Horizontal, z.flaeche);
    z.deckkraft->setRange(static_cast<int>(0.2 * upSkala), upSkala);
    z.deckkraft->setAccessibleName(werkzeugText("cad.unterlage.deckkraft"));
    auto* regler = z.deckkraft;
    // One undo step per gesture: a drag writes when it ends, a key step at once.
    const auto schreiben = [c, id, regler] {
        const double neu = regler->value() / double(upSkala);
        for (const auto& u : c->dokument().unterlagen)
            if (u.id == id && u.deckkraft == neu) return;
        c->unterlageDarstellungAendern(id, neu, std::nullopt);
    };
    connect(regler, &QSlider::sliderReleased, this, schreiben);
    connect(regler, &QSlider::valueChanged, this, [regler, schreiben](int) {
        if (!regler->isSliderDown()) schreiben();
    });
    deckZeile->addWidget(deckText);
    deckZeile->addWidget(z.deckkraft, 1);
    spalte->addLayout(deckZeile);

    z.sperren = new QCheckBox(werkzeugText("cad.unterlage.sperren"), z.flaeche);
    z.sperren->setFont(ui::kelvoFont(DT::Typography::caption));
    z.sperren->setAccessibleName(werkzeugText("cad.unterlage.sperren"));
    connect(z.sperren, &QCheckBox::clicked, this,
            [c, id](bool an) { c->unterlageDarstellungAendern(id, std::nullopt, an); });
    spalte->addWidget(z.sperren);

    z.kalibrieren = new QPushButton(
        QIcon(new ui::KelvoGlyphIconEngine(ui::KelvoGlyph::bemassung, DT::Layout::GlyphSize::toolbar)),
        werkzeugText("cad.unterlage.kalibrieren"), z.flaeche);
    z.kalibrieren->setFlat(true);
    z.kalibrieren->setAccessibleName(werkzeugText("cad.unterlage.kalibrieren"));
    connect(z.kalibrieren, &QPushButton::clicked, this,
            [c, id] { c->unterlageKalibrierungAngefragt.setze(id); });
    spalte->addWidget(z.kalibrieren, 0, Qt::AlignLeft);
    return z;
}

void CADUnterlagePanel::aktualisieren() {
    const auto liste = unterlagen();
    bool gleich = !zeilenNeu_ && liste.size() == zeilen_.size();
    zeilenNeu_ = false;
    for (std::size_t i = 0; gleich && i < liste.size(); ++i)
        gleich = liste[i].id == zeilen_[i].id;
    // Rows stay while the list does, so a slider being dragged keeps its grip.
    if (!gleich) {
        for (auto& z : zeilen_)
            delete z.flaeche;
        for (auto* t : trenner_)
            delete t;
        zeilen_.clear();
        trenner_.clear();
        for (std::size_t i = 0; i < liste.size(); ++i) {
            if (i > 0) {
                auto* linie = new QFrame;
                linie->setObjectName(QStringLiteral("unterlageTrenner"));
                linie->setFrameShape(QFrame::HLine);
                linie->setFrameShadow(QFrame::Plain);
                trenner_.push_back(linie);
                zeilenSpalte_->addWidget(linie);
            }
            zeilen_.push_back(baueZeile(liste[i].id));
            zeilenSpalte_->addWidget(zeilen_.back().flaeche);
        }
    }
    leer_->setVisible(liste.empty());
    for (std::size_t i = 0; i < liste.size(); ++i) {
        const auto& u = liste[i];
        auto& z = zeilen_[i];
        z.titel->setText(anzeigeName(u));
        z.unkalibriert->setVisible(!u.kalibriert);
        if (!z.deckkraft->isSliderDown()) {
            const QSignalBlocker sperre(z.deckkraft);
            z.deckkraft->setValue(static_cast<int>(std::lround(u.deckkraft * upSkala)));
        }
        z.sperren->setChecked(u.gesperrt);
        z.kalibrieren->setEnabled(!u.gesperrt);
    }
}

std::optional<CADUnterlagePanel::PDFBild> CADUnterlagePanel::pdfSeiteAlsPng(const interop::Bytes& daten) {
    try {
        const auto pdf = platform::PDFDokument::ausDaten(
            std::string_view(reinterpret_cast<const char*>(daten.data()), daten.size()));
        if (pdf.seitenAnzahl() < 1) return std::nullopt;
        const auto g = pdf.seitenGroesse(0);
        PDFBild bild;
        bild.breitePx = g.breitePt * 2;
        bild.hoehePx = g.hoehePt * 2;
        if (!(bild.breitePx > 0) || !(bild.hoehePx > 0)) return std::nullopt;
        const auto rgba = pdf.seiteRendern(0, 2);
        const auto png = platform::ImageReader::encodePNG(rgba);
        bild.png.assign(png.begin(), png.end());
        return bild;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QString CADUnterlagePanel::dateiFilter() {
    // Every allowed kind at once, as the dialog opens; one filter per kind after it.
    return QStringLiteral("PNG, JPEG, TIFF, PDF (*.png *.jpg *.jpeg *.tif *.tiff *.pdf);;PNG (*.png);;"
                          "JPEG (*.jpg *.jpeg);;TIFF (*.tif *.tiff);;PDF (*.pdf)");
}

void CADUnterlagePanel::dateiOeffnen() {
    if (ablage_ == nullptr) return;
    std::optional<std::filesystem::path> pfad;
    if (wahl_) {
        pfad = wahl_();
    } else {
        const auto ordner = dokumentOrdner();
        const auto gewaehlt = QFileDialog::getOpenFileName(
            this, werkzeugText("cad.unterlage.hinzufuegen"),
            ordner ? QFile::decodeName(QByteArray::fromStdString(ordner->string())) : QString(),
            dateiFilter());
        if (!gewaehlt.isEmpty()) pfad = std::filesystem::path(gewaehlt.toStdString());
    }
    if (!pfad || pfad->empty()) return;
    const auto daten = upLies(*pfad);
    if (!daten) {
        zeigeImportFehler();
        return;
    }
    const auto name = pfad->filename().string();
    auto endung = QString::fromStdString(pfad->extension().string()).toLower();
    if (endung == QStringLiteral(".pdf")) {
        const auto bild = pdfSeiteAlsPng(*daten);
        if (!bild) {
            zeigeImportFehler();
            return;
        }
        importZiel_(bild->png, bild->breitePx, bild->hoehePx, name);
        return;
    }
    QByteArray roh(reinterpret_cast<const char*>(daten->data()), static_cast<qsizetype>(daten->size()));
    QBuffer puffer(&roh);
    puffer.open(QIODevice::ReadOnly);
    QImageReader leser(&puffer);
    // Qt's allocation limit refuses pictures too large to hold.
    const QImage bild = leser.read();
    if (bild.isNull() || bild.width() <= 0 || bild.height() <= 0) {
        zeigeImportFehler();
        return;
    }
    importZiel_(*daten, bild.width(), bild.height(), name);
}

void CADUnterlagePanel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange) return;
    leer_->setText(werkzeugText("cad.unterlage.leer"));
    hinzufuegenText_->setText(werkzeugText("cad.unterlage.hinzufuegen"));
    hinzufuegen_->setAccessibleName(werkzeugText("cad.unterlage.hinzufuegen"));
    // The error names no cause, so it is shown again in the new language.
    if (!fehler_->isHidden()) zeigeTextFehler();
    zeilenNeu_ = true;
    aktualisieren();
}

void CADUnterlagePanel::zeigeTextFehler() {
    const auto text = werkzeugText("cad.unterlage.fehler");
    fehler_->setText(text);
    fehler_->setAccessibleName(text + QStringLiteral(": ") + text);
    fehler_->show();
}

void CADUnterlagePanel::zeigeImportFehler() {
    zeigeTextFehler();
    diagnostics::KelvoLog::shared().error("cad_unterlage_import_fehler");
}

} // namespace kelvo::app

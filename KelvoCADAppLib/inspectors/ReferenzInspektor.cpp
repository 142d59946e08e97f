#include "KelvoCADAppLib/inspectors/ReferenzInspektor.hpp"

#include "KelvoCAD/blender/CADBlenderFormate.hpp"
#include "KelvoCAD/blender/CADMeshReferenzAnbindung.hpp"
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCADAppLib/inspectors/InspektorDialoge.hpp"
#include "KelvoCADAppLib/inspectors/InspektorEingaben.hpp"
#include "KelvoCADAppLib/text/CADAnzeigeText.hpp"
#include "KelvoCADAppLib/text/InspektorTexte.hpp"
#include "KelvoDiagnosticsKit/KelvoLog.hpp"
#include "KelvoFoundation/KelvoError.hpp"
#include "KelvoFoundation/Kleinschreibung.hpp"
#include "KelvoFoundation/Leerraum.hpp"
#include "KelvoReactiveKit/Executor.hpp"
#include "KelvoUI/design/PlattformFarben.hpp"
#include "KelvoUI/qt/controls/KelvoFieldRow.hpp"
#include "KelvoUI/qt/controls/KelvoValueRow.hpp"
#include "KelvoUI/qt/panels/InspectorSection.hpp"
#include "KelvoUI/qt/panels/SidebarEmptyState.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QThreadPool>
#include <QVBoxLayout>

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>

namespace kelvo::app {

using cad::CADMeshReferenz;
using cad::CADWerkzeugController;
namespace BF = cad::CADBlenderFormate;

namespace {

// The reload reads on a worker and stores on the main thread's event loop.
class QtHauptfaden final : public reactive::Executor {
public:
    void post(std::function<void()> job) override {
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(job), Qt::QueuedConnection);
    }
};

class QtHintergrund final : public reactive::Executor {
public:
    void post(std::function<void()> job) override { QThreadPool::globalInstance()->start(std::move(job)); }
};

QtHauptfaden& hauptfaden() {
    static QtHauptfaden h;
    return h;
}

QtHintergrund& hintergrund() {
    static QtHintergrund h;
    return h;
}

// The source must be an existing regular file of a type the reader takes; the document names the
// path, so nothing else (a folder, a device, a script) is ever handed to Blender.
void quellePruefen(const std::string& pfad) {
    namespace fs = std::filesystem;
    const fs::path p(pfad);
    const std::string endung = asciiKlein(p.extension().string());
    std::error_code ec;
    if ((endung != ".glb" && endung != ".blend") || !fs::is_regular_file(p, ec))
        throw BF::Fehler(BF::Fehler::Kind::ungueltigeQuelle, p.filename().string());
}

void fehlschlag(const QPointer<ReferenzInspektor>& anker, const std::exception& fehler) {
    const QString meldung = ReferenzInspektor::fehlerText(fehler);
    diagnostics::KelvoLog::shared().error("cad_referenz_aktualisieren_fehler", {{"reason", fehler.what()}});
    InspektorDialoge::warne(anker.data(), inspektorText("cad.ablage.fehler.oeffnen"), meldung);
}

QLineEdit* textfeld(const QString& text, const QString& ax) {
    auto* e = new QLineEdit(text);
    e->setPlaceholderText(QString());
    e->setAccessibleName(ax);
    e->setAlignment(Qt::AlignRight);
    // The small control of the inspector's text fields.
    e->setFont(ui::kelvoFont(ui::DesignTokens::Typography::fieldValue));
    e->setFixedHeight(20);
    return e;
}

} // namespace

QString ReferenzInspektor::massstabText(double wert) {
    constexpr double grenze = 9223372036854775808.0; // 2^63
    if (std::isfinite(wert) && wert == std::trunc(wert) && wert >= -grenze && wert < grenze)
        return QString::number(static_cast<long long>(wert));
    std::array<char, 64> puffer{};
    const auto ergebnis = std::to_chars(puffer.data(), puffer.data() + puffer.size(), wert);
    return QString::fromLatin1(puffer.data(), ergebnis.ptr - puffer.data());
}

QString ReferenzInspektor::fehlerText(const std::exception& fehler) {
    if (const auto* f = dynamic_cast<const BF::Fehler*>(&fehler);
        f && f->kind == BF::Fehler::Kind::blenderNichtGefunden)
        return inspektorText("cad.blender.hinweis.meldung");
    return QString::fromStdString(cadAnzeigeText(fehler, "cad.blender.fehler.einlesenAbgebrochen"));
}

ReferenzInspektor::ReferenzInspektor(CADWerkzeugController& controller, const CADMeshReferenz& referenz,
                                     QWidget* parent)
    : ElementInspektor(controller, referenz, parent) {
    // Reloading goes through the controller's mesh services.
    cad::CADMeshReferenzAnbindung::alsStandardAnbinden();
    auto* inhalt = new QWidget;
    auto* zeilen = new QVBoxLayout(inhalt);
    zeilen->setContentsMargins(0, 0, 0, 0);
    zeilen->setSpacing(6);
    zeilen->addWidget(new ui::SidebarEmptyState(inspektorText("cad.druck.referenz.nichtBearbeitbar")));
    quelle_ =
        new ui::KelvoValueRow(inspektorText("cad.referenz.quelle"), QString::fromStdString(referenz.quelle));
    zeilen->addWidget(quelle_);
    const QString lizenzTitel = inspektorText("cad.referenz.lizenz");
    lizenz_ = textfeld(QString::fromStdString(referenz.lizenz.value_or(std::string())), lizenzTitel);
    connect(lizenz_, &QLineEdit::returnPressed, this, &ReferenzInspektor::lizenzSpeichern);
    zeilen->addWidget(new ui::KelvoFieldRow(lizenzTitel, std::nullopt, std::nullopt, lizenz_));

    if (referenz.quelleURL) {
        const QString massstabTitel = inspektorText("cad.referenz.massstab");
        massstab_ = textfeld(massstabText(referenz.massstab.value_or(1000)), massstabTitel);
        zeilen->addWidget(new ui::KelvoFieldRow(massstabTitel, std::nullopt, std::nullopt, massstab_));
        ungueltig_ = new QLabel(inspektorText("cad.referenz.massstabUngueltig"));
        ungueltig_->setObjectName(QStringLiteral("cad.referenz.massstabUngueltig"));
        ungueltig_->setFont(ui::kelvoFont(ui::DesignTokens::Typography::caption));
        QPalette rot = ungueltig_->palette();
        rot.setColor(QPalette::WindowText, ui::qColor(ui::PlattformFarben::fuer(ui::kelvoTheme(this)).rot));
        ungueltig_->setPalette(rot);
        ungueltig_->setWordWrap(true);
        ungueltig_->hide();
        zeilen->addWidget(ungueltig_);
        auto* knopfZeile = new QHBoxLayout;
        knopfZeile->addStretch(1);
        aktualisierenKnopf_ = new QPushButton(inspektorText("cad.referenz.aktualisieren"));
        aktualisierenKnopf_->setObjectName(QStringLiteral("cad.referenz.aktualisieren"));
        aktualisierenKnopf_->setFlat(true);
        connect(aktualisierenKnopf_, &QPushButton::clicked, this, &ReferenzInspektor::aktualisieren);
        knopfZeile->addWidget(aktualisierenKnopf_);
        zeilen->addLayout(knopfZeile);
    }
    auto* stapel = new QVBoxLayout(this);
    stapel->setContentsMargins(0, 0, 0, 0);
    stapel->addWidget(
        new ui::InspectorSection(QString::fromStdString(referenz.name), true, "", nullptr, inhalt));
    stapel->addStretch(1);
}

void ReferenzInspektor::aktualisiere(const CADMeshReferenz& referenz) {
    // Typed text survives; a stored value that changed (undo, a reload) shows unless the user is typing:
    // a field that kept the undone text would show a licence or scale the reference no longer has.
    if (referenz.lizenz != element_.lizenz && !lizenz_->hasFocus())
        lizenz_->setText(QString::fromStdString(referenz.lizenz.value_or(std::string())));
    if (massstab_ && referenz.massstab != element_.massstab && !massstab_->hasFocus())
        massstab_->setText(massstabText(referenz.massstab.value_or(1000)));
    quelle_->setValue(QString::fromStdString(referenz.quelle));
    element_ = referenz;
}

void ReferenzInspektor::lizenzSpeichern() {
    // Spaces and tabs at the ends go; line breaks are part of the text.
    const std::string text = lizenz_->text().toStdString();
    const std::string_view lizenz = kelvo::ohneLeerraum(text, Leerraum::horizontal);
    std::optional<std::string> neu;
    if (!lizenz.empty()) neu = std::string(lizenz);
    controller_.aktualisiereReferenzLizenz(element_.id, neu);
}

void ReferenzInspektor::massstabMarkieren(bool ungueltig) {
    massstabUngueltig_ = ungueltig;
    if (ungueltig_) ungueltig_->setVisible(ungueltig);
}

void ReferenzInspektor::aktualisieren() {
    if (!massstab_) return;
    const auto wert = InspektorEingaben::massstab(massstab_->text());
    if (!wert) {
        massstabMarkieren(true);
        return;
    }
    massstabMarkieren(false);
    const QPointer<ReferenzInspektor> selbst(this);
    try {
        quellePruefen(element_.quelleURL.value_or(std::string()));
    } catch (const std::exception& e) {
        fehlschlag(selbst, e);
        return;
    }
    controller_.meshReferenzNachladen(element_.id, *wert, std::nullopt, hintergrund(), hauptfaden(),
                                      [selbst](const cad::CADNachladenErgebnis& r) {
                                          try {
                                              (void)r.wert();
                                              diagnostics::KelvoLog::shared().action(
                                                  "cad_referenz_aktualisiert");
                                          } catch (const std::exception& e) {
                                              if (selbst) selbst->massstabMarkieren(false);
                                              fehlschlag(selbst, e);
                                          }
                                      });
}

} // namespace kelvo::app

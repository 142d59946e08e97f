/*
 * Builds the form for one library entry and writes the entry back to the store. A committed field
 * puts its parsed value into the working copy eintrag_ and then shows that value again, so field
 * and copy agree. A new wall-view reference also starts a picture look-up on the main thread.
 * Saving opens the store on the main thread, hands it to the library's worker with a copy of the
 * entry, and returns to the main thread either to call fertig_ or to show the error label.
 */
#include "KelvoCADAppLib/library/BibliotheksEintragBearbeitung.hpp"

#include "KelvoCADAppLib/inspectors/CommitTextField.hpp"
#include "KelvoCADAppLib/inspectors/InspektorAufbau.hpp"
#include "KelvoCADAppLib/inspectors/MMEingabe.hpp"
#include "KelvoCADAppLib/library/BibliotheksWarteschlange.hpp"
#include "KelvoCADAppLib/state/BibliotheksZugriff.hpp"
#include "KelvoCADAppLib/text/InspektorTexte.hpp"
#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"
#include "KelvoDiagnosticsKit/KelvoLog.hpp"
#include "KelvoFoundation/Leerraum.hpp"
#include "KelvoUI/design/DesignTokens.hpp"
#include "KelvoUI/qt/controls/KelvoZugangsMarken.hpp"
#include "KelvoUI/qt/panels/InspectorSection.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QStringList>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace kelvo::app {

namespace {

constexpr int eintragBreiteMax = 360;
constexpr int wandBildHoeheMax = 120;
constexpr int standardRand = static_cast<int>(ui::DesignTokens::Layout::largePadding);

QString referenzText(const std::optional<std::string>& s) {
    return s ? QString::fromStdString(*s) : QString();
}

} // namespace

// Order and duplicates are kept: "Holz, , Eiche ,Holz" gives Holz, Eiche, Holz. Text without a
// keyword gives an empty list.
std::vector<std::string> BibliotheksEintragBearbeitung::stichworteAus(const QString& text) {
    std::vector<std::string> out;
    for (const QString& stueck : text.split(QLatin1Char(','))) {
        const std::string utf8 = stueck.toStdString();
        if (const auto s = ohneLeerraum(utf8, Leerraum::horizontal); !s.empty()) out.emplace_back(s);
    }
    return out;
}

// The trimmed text serves only for the blank test; a text that passes keeps its outer blanks, so "
// a.obj" is stored with the leading one.
std::optional<std::string> BibliotheksEintragBearbeitung::referenzAus(const QString& text) {
    if (ohneLeerraum(text.toStdString(), Leerraum::horizontal).empty()) return std::nullopt;
    return text.toStdString();
}

// Joins with a comma and a blank, which stichworteAus splits and trims off again when the field is
// committed.
QString BibliotheksEintragBearbeitung::stichworteText(const std::vector<std::string>& stichworte) {
    QStringList teile;
    for (const auto& s : stichworte)
        teile << QString::fromStdString(s);
    return teile.join(QStringLiteral(", "));
}

BibliotheksEintragBearbeitung::BibliotheksEintragBearbeitung(assets::CADBibliothekEintrag eintrag,
                                                             std::function<void()> fertig, QWidget* parent)
    : QWidget(parent)
    , eintrag_(std::move(eintrag))
    , fertig_(std::move(fertig)) {
    setObjectName(QStringLiteral("bibliotheksEintragBearbeitung"));
    setMaximumWidth(eintragBreiteMax);
    const auto [spalte, inhalt, felder] = InspektorAufbau::rahmen(this);
    // The callbacks of all fields reach their field through the member pointer, read when a commit
    // arrives, so the member must be set by then. Showing the parsed list again turns "a,,b" into
    // "a, b".
    stichworte_ = new CommitTextField(
        werkzeugText("cad.bibliothek.stichworte"), stichworteText(eintrag_.stichworte),
        [this](const QString& t) {
            eintrag_.stichworte = stichworteAus(t);
            stichworte_->setWert(stichworteText(eintrag_.stichworte));
        },
        std::nullopt);
    beschreibung_ = new CommitTextField(
        werkzeugText("cad.bibliothek.beschreibung"), QString::fromStdString(eintrag_.beschreibung),
        [this](const QString& t) {
            eintrag_.beschreibung = t.toStdString();
            beschreibung_->setWert(t);
        },
        std::nullopt);
    kachel_ = new MMEingabe(
        werkzeugText("cad.bibliothek.kachel"), eintrag_.materialKachelGroesseMm.value_or(0),
        [this](double v) {
            // The entry holds either a finite size above 0 or none. 0, a negative number, NaN and
            // infinity clear it, and the field then shows 0, as it does at the start when no size
            // is set.
            if (std::isfinite(v) && v > 0)
                eintrag_.materialKachelGroesseMm = v;
            else
                eintrag_.materialKachelGroesseMm.reset();
            kachel_->setWert(eintrag_.materialKachelGroesseMm.value_or(0));
        },
        std::nullopt, mmSuffix(), std::nullopt, 1);
    darstellung3D_ = new CommitTextField(
        werkzeugText("cad.bibliothek.darstellung3d"), referenzText(eintrag_.darstellung3DReferenz),
        [this](const QString& t) {
            eintrag_.darstellung3DReferenz = referenzAus(t);
            darstellung3D_->setWert(referenzText(eintrag_.darstellung3DReferenz));
        },
        std::nullopt);
    wandAnsicht_ = new CommitTextField(
        werkzeugText("cad.bibliothek.wandansicht"), referenzText(eintrag_.wandAnsichtReferenz),
        [this](const QString& t) {
            eintrag_.wandAnsichtReferenz = referenzAus(t);
            wandAnsicht_->setWert(referenzText(eintrag_.wandAnsichtReferenz));
            // The look-up reads the reference from eintrag_, so the new value must be stored
            // before this call.
            wandBildSuchen();
        },
        std::nullopt);
    bild_ = new QLabel;
    bild_->setObjectName(QStringLiteral("bibliothekWandBild"));
    bild_->setAlignment(Qt::AlignCenter);
    bild_->setMaximumHeight(wandBildHoeheMax);
    // Stays hidden until wandBildSuchen has loaded a picture, so an empty label takes no room in
    // the form.
    bild_->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{stichworte_, beschreibung_, kachel_, darstellung3D_,
                                                      wandAnsicht_, bild_})
        felder->addWidget(w);
    // The picture only shows the file the field already names: accessibility leaves it out. Its
    // column keeps the role of a plain widget.
    ui::KelvoZugangsMarken::setzeRolle(inhalt, QAccessible::Client);
    ui::KelvoZugangsMarken::einrichten(inhalt);
    ui::KelvoZugangsMarken::verbergen(bild_);

    sektion_ = new ui::InspectorSection(QString::fromStdString(eintrag_.name), true, "", nullptr, inhalt);
    auto* rollbereich = new QScrollArea;
    rollbereich->setWidgetResizable(true);
    rollbereich->setFrameShape(QFrame::NoFrame);
    rollbereich->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    rollbereich->setWidget(sektion_);
    spalte->addWidget(rollbereich, 1);

    auto* leiste = new QHBoxLayout;
    leiste->setContentsMargins(standardRand, standardRand, standardRand, standardRand);
    fehler_ = new QLabel(werkzeugText("cad.bibliothek.fehler"));
    fehler_->setObjectName(QStringLiteral("bibliothekEintragFehler"));
    fehler_->setForegroundRole(QPalette::PlaceholderText);
    fehler_->hide();
    uebernehmen_ = new QPushButton(werkzeugText("cad.bibliothek.uebernehmen"));
    uebernehmen_->setObjectName(QStringLiteral("bibliothekEintragUebernehmen"));
    uebernehmen_->setDefault(true);
    connect(uebernehmen_, &QPushButton::clicked, this, [this] { sichere(); });
    leiste->addWidget(fehler_);
    leiste->addStretch(1);
    leiste->addWidget(uebernehmen_);
    spalte->addLayout(leiste);

    // Runs last because it works on bild_, which must exist by then.
    wandBildSuchen();
}

void BibliotheksEintragBearbeitung::wandBildSuchen() {
    // Each look-up opens the store, so it runs once per reference, not on every paint.
    if (gesuchteReferenz_ && *gesuchteReferenz_ == eintrag_.wandAnsichtReferenz) return;
    // The remembered value has two levels: outer empty means nothing was looked up yet, inner
    // empty means the entry had no reference. The first call therefore runs even without a
    // reference. It is set before the look-up, so a failed one is not repeated for the same name
    // either.
    gesuchteReferenz_ = eintrag_.wandAnsichtReferenz;
    // The old picture goes first, so a missing reference, a name that is not plain, a store that
    // does not open, a missing file and an unreadable image all end with a null image and a hidden
    // label.
    wandBild_ = QImage();
    const auto& ref = eintrag_.wandAnsichtReferenz;
    // Only a plain file name inside the payload folder is looked for.
    if (ref && assets::CADBibliothek::istEinfacherDateiname(*ref)) {
        if (auto bibliothek = BibliotheksZugriff::oeffnen()) {
            if (auto datei = bibliothek->wandAnsichtDatei(eintrag_))
                wandBild_.load(QString::fromStdString(datei->string()));
        }
    }
    if (wandBild_.isNull()) {
        bild_->clear();
        bild_->hide();
        return;
    }
    const QSize rahmen(eintragBreiteMax - 2 * standardRand, wandBildHoeheMax);
    bild_->setPixmap(
        QPixmap::fromImage(wandBild_.scaled(rahmen, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    bild_->show();
}

void BibliotheksEintragBearbeitung::zeigeFehler() {
    fehlgeschlagen_ = true;
    fehler_->show();
}

void BibliotheksEintragBearbeitung::sichere() {
    auto bibliothek = BibliotheksZugriff::oeffnen();
    if (!bibliothek) {
        zeigeFehler();
        return;
    }
    // A std::function needs a copyable job, so the store travels in a shared pointer.
    auto b = std::make_shared<assets::CADBibliothek>(std::move(*bibliothek));
    auto zurueck = BibliotheksWarteschlange::zurueckAn(this);
    // The entry is copied into the job, so edits made while the save waits or runs do not reach
    // it. The worker only passes `this` on to the way back and does not touch the widget itself.
    BibliotheksWarteschlange::einreihen([this, b, eintrag = eintrag_, zurueck]() mutable {
        std::optional<std::string> grund;
        try {
            b->speichern(eintrag);
        } catch (const std::exception& e) {
            grund = e.what();
        }
        // The store's connection is let go on the worker that used it.
        b.reset();
        // Applied only while the editor is still there.
        zurueck([this, grund = std::move(grund)] {
            // Success and failure both arrive here on the main thread, where widgets may be
            // changed.
            if (!grund) {
                if (fertig_) fertig_();
                return;
            }
            diagnostics::KelvoLog::shared().error("cad_bibliothek_speichern_fehler", {{"reason", *grund}});
            zeigeFehler();
        });
    });
}

} // namespace kelvo::app

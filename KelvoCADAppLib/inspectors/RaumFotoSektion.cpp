#include "KelvoCADAppLib/inspectors/RaumFotoSektion.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/records/CADFotoMetadaten.hpp"
#include "KelvoCAD/records/CADFotoVerzeichnis.hpp"
#include "KelvoCADAppLib/text/InspektorTexte.hpp"
#include "KelvoDiagnosticsKit/KelvoLog.hpp"
#include "KelvoFoundation/Kleinschreibung.hpp"
#include "KelvoInteropKit/container/KelvoContainer.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/windows/KelvoDateiImporter.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cctype>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace kelvo::app {

using cad::CADWerkzeugController;
using cad::Raum;

const std::uintmax_t RaumFotoSektion::groessteDatei = interop::ContainerReadLimits{}.maxEntrySize;

RaumFotoSektion::RaumFotoSektion(CADWerkzeugController& controller, const Raum& raum, QWidget* parent)
    : RaumListenSektion(controller, raum, "cad.bauakte.fotos", "cad.bauakte.foto.hinzufuegen", parent) {
    connect(hinzufuegen(), &QPushButton::clicked, this, &RaumFotoSektion::fotoWaehlen);
    listeBauen();
}

cad::CADPoint RaumFotoSektion::raummitte(const Raum& raum) {
    if (raum.umriss.empty()) return {0, 0};
    double x = 0;
    double y = 0;
    for (const auto& p : raum.umriss) {
        x += p.x;
        y += p.y;
    }
    const auto n = static_cast<double>(raum.umriss.size());
    return {x / n, y / n};
}

bool RaumFotoSektion::fotoHinzufuegen(CADWerkzeugController& controller, const Raum& raum,
                                      const std::filesystem::path& datei) {
    std::error_code ec;
    const auto groesse = std::filesystem::file_size(datei, ec);
    if (ec || !std::filesystem::is_regular_file(datei, ec) || groesse > groessteDatei) return false;
    std::ifstream ein(datei, std::ios::binary);
    if (!ein) return false;
    std::vector<std::uint8_t> bild((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
    if (ein.bad()) return false;
    std::string endung = kleineEndung(datei);
    if (endung.empty()) endung = "jpg";
    const std::string_view bytes(reinterpret_cast<const char*>(bild.data()), bild.size());
    const std::string datum =
        cad::CADFotoMetadaten::aufnahmeDatum(bytes).value_or(cad::CADFotoMetadaten::heute());
    controller.fotoPunktHinzufuegen(UUID::generate(), std::move(bild), endung, raum.geschossId, raum.id,
                                    raummitte(raum), 0, datum, "");
    diagnostics::KelvoLog::shared().action("cad_foto_gesetzt", {{"raum", raum.nummer}});
    return true;
}

void RaumFotoSektion::fotoWaehlen() {
    const ui::KelvoDateiImporter::Anfrage anfrage({"jpg", "jpeg", "tif", "tiff", "heic", "png"}, false);
    CADWerkzeugController* c = &controller_;
    const Raum raum = raum_;
    ui::KelvoDateiImporter::zeige(this, anfrage, [c, raum](const ui::KelvoDateiImporter::Ergebnis& e) {
        if (!e || e->empty()) return;
        // An unreadable file ends the choice without a message.
        fotoHinzufuegen(*c, raum, e->front());
    });
}

void RaumFotoSektion::listeBauen() {
    const auto fotos = cad::CADFotoVerzeichnis::fotos(controller_.dokument(), raum_.id, std::nullopt);
    std::string signatur;
    for (const auto& f : fotos)
        signatur += f.id.uuidString() + f.aufnahmedatum + '\x1f' + f.notiz + '\x1e';
    if (!zeilenNeu(signatur, fotos.empty(), "cad.bauakte.fotos.keine")) return;
    for (const auto& f : fotos) {
        auto* reihe = neueZeile();
        auto* datum = new QLabel(QString::fromStdString(f.aufnahmedatum));
        datum->setTextFormat(Qt::PlainText);
        ui::DesignTokens::FontToken ziffern = ui::DesignTokens::Typography::body;
        ziffern.gleicheZiffern = true;
        datum->setFont(ui::kelvoFont(ziffern));
        reihe->addWidget(datum);
        auto* notiz = new ui::KelvoThemaText(
            f.notiz.empty() ? QStringLiteral("—") : QString::fromStdString(f.notiz),
            ui::DesignTokens::Typography::body, ui::KelvoThemaText::Rolle::textSecondary);
        notiz->setObjectName(QStringLiteral("fotoNotiz"));
        notiz->setTextFormat(Qt::PlainText);
        reihe->addWidget(notiz);
        reihe->addStretch(1);
        const UUID id = f.id;
        CADWerkzeugController* c = &controller_;
        reihe->addWidget(
            entfernenKnopf("cad.bauakte.foto.entfernen.ax", [c, id] { c->fotoPunktEntfernen(id); }));
    }
}

} // namespace kelvo::app

// Raw-list adapter: decodes the document's CADRohElement record lists through the records' codecs.
#include "records/CADAktenListen.hpp"

#include "model/CADDocument.hpp"

namespace kelvo::cad::CADAktenListen {

namespace {
using RohListe = std::optional<CADListe<CADRohElement>>;

template <typename T> std::vector<T> lies(const RohListe& liste, std::string_view name) {
    std::vector<T> out;
    if (!liste) return out;
    const JSONPfad wurzel;
    const JSONPfad pfad = wurzel.kind(name);
    out.reserve(liste->size());
    for (std::size_t i = 0; i < liste->size(); ++i) {
        T wert{};
        dekodiereJSON((*liste)[i].json, pfad.element(i), wert);
        out.push_back(std::move(wert));
    }
    return out;
}

template <typename T> void schreibe(RohListe& liste, const std::vector<T>& werte, std::string_view name) {
    const JSONPfad wurzel;
    const JSONPfad pfad = wurzel.kind(name);
    std::vector<CADRohElement> roh;
    roh.reserve(werte.size());
    for (std::size_t i = 0; i < werte.size(); ++i)
        roh.push_back(CADRohElement{kodiereJSON(werte[i], pfad.element(i))});
    liste = CADListe<CADRohElement>(std::move(roh));
}
} // namespace

std::vector<CADFotoPunkt> fotoPunkte(const CADDocument& d) {
    return lies<CADFotoPunkt>(d.fotoPunkte, "fotoPunkte");
}
std::vector<CADAktenEintrag> aktenEintraege(const CADDocument& d) {
    return lies<CADAktenEintrag>(d.aktenEintraege, "aktenEintraege");
}
std::vector<CADInventarEintrag> inventar(const CADDocument& d) {
    return lies<CADInventarEintrag>(d.inventar, "inventar");
}
std::vector<CADFortschrittsStand> fortschrittsStaende(const CADDocument& d) {
    return lies<CADFortschrittsStand>(d.fortschrittsStaende, "fortschrittsStaende");
}
std::vector<CADBaustelle> baustellen(const CADDocument& d) {
    return lies<CADBaustelle>(d.baustellen, "baustellen");
}
std::vector<CADGelaende> gelaende(const CADDocument& d) {
    return lies<CADGelaende>(d.gelaende, "gelaende");
}

bool hatFortschrittsStaende(const CADDocument& d) {
    return d.fortschrittsStaende.has_value();
}

void setzeFotoPunkte(CADDocument& d, const std::vector<CADFotoPunkt>& werte) {
    schreibe(d.fotoPunkte, werte, "fotoPunkte");
}
void setzeAktenEintraege(CADDocument& d, const std::vector<CADAktenEintrag>& werte) {
    schreibe(d.aktenEintraege, werte, "aktenEintraege");
}
void setzeInventar(CADDocument& d, const std::vector<CADInventarEintrag>& werte) {
    schreibe(d.inventar, werte, "inventar");
}
void setzeFortschrittsStaende(CADDocument& d, const std::vector<CADFortschrittsStand>& werte) {
    schreibe(d.fortschrittsStaende, werte, "fortschrittsStaende");
}
void setzeBaustellen(CADDocument& d, const std::vector<CADBaustelle>& werte) {
    schreibe(d.baustellen, werte, "baustellen");
}
void setzeGelaende(CADDocument& d, const std::vector<CADGelaende>& werte) {
    schreibe(d.gelaende, werte, "gelaende");
}

} // namespace kelvo::cad::CADAktenListen

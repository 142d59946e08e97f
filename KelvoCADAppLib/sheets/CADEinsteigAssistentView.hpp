// The start assistant: three questions (what, how large, with which equipment), a live plan and 3D
// preview of the starter document the answers give, and finish, cancel and the learning package.
// Finishing builds the starter document into a new untitled tab or, for a choice without one,
// applies its drawing template to the active document. Escape and closing the window cancel, which
// remembers the assistant as seen exactly like the cancel button. Every showing starts afresh.
#pragma once

#include "KelvoCADAppLib/sheets/CADEinsteigAuswahl.hpp"
#include "KelvoCADAppLib/sheets/CADEinsteigVorschau.hpp"
#include "KelvoReactiveKit/BackgroundWorker.hpp"

#include <QDialog>

#include <map>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace kelvo::app {

class CADAppState;

class CADEinsteigAssistentView : public QDialog {
    Q_OBJECT
public:
    static constexpr int breite = 900;

    explicit CADEinsteigAssistentView(CADAppState& ablage, QWidget* parent = nullptr);
    ~CADEinsteigAssistentView() override;

    const CADEinsteigAuswahl& auswahl() const { return auswahl_; }
    // The error under the questions (the builder's message on a refused finish); empty when none.
    QString fehlerMeldung() const;
    // The pictures and the dimension line currently shown.
    bool zeigtPlan() const;
    // The 3D picture arrives a while after its inputs changed.
    bool zeigtDreiD() const;
    // 3D pictures still to be drawn or handed over, in any assistant, until all they held is destroyed.
    static int laufendeVorschauen();
    QString vorschauMass() const;

    // Cancel: closes through the window state and remembers the assistant as seen.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void baueFragen();
    QWidget* frage1();
    QWidget* frage2();
    QWidget* frage3();
    QWidget* vorschauSpalte();
    QWidget* massFeld(CADEinsteigFeld feld, const QString& einheit);
    QComboBox* zahlWahl(const char* name, int von, int bis, std::int64_t wert,
                        std::function<void(std::int64_t)> setzen);
    void waehle(std::optional<cad::CADEinsteigWahl> wahl);
    void gruppenAbgleichen();
    void eingabeGeaendert();
    void aktualisiereVorschau();
    void dreiDAngekommen(const std::string& schluessel, const std::optional<QImage>& bild);
    void fertigStellen();
    void themaAbgleichen();

    CADAppState& ablage_;
    CADEinsteigAuswahl auswahl_;
    CADEinsteigVorschau vorschau_;
    std::string vorschauSchluessel_;
    // The 3D picture is drawn beside the event loop (the first one makes a GL context, which takes
    // long): the latest wish waits while one is drawn, and a picture arrives only for its inputs. The
    // drawing jobs share the 3D context; the last one gone tears it down.
    std::shared_ptr<CADEinsteigVorschau> dreiDVorschau_;
    reactive::BackgroundWorker dreiD_;
    std::optional<QString> fehlerMeldung_;

    QVBoxLayout* fragenListe_ = nullptr;
    QWidget* fragen_ = nullptr;
    std::map<int, QComboBox*> gruppen_;
    QLabel* masseFehler_ = nullptr;
    QLabel* fehlerZeile_ = nullptr;
    QLabel* planBild_ = nullptr;
    QLabel* dreiDBild_ = nullptr;
    QLabel* massZeile_ = nullptr;
    QLabel* leer_ = nullptr;
    QPushButton* fertig_ = nullptr;
};

} // namespace kelvo::app

// The cell editor: pick a tool, drag on the drawing surface, watch the pattern repeated in the preview.
// Each finished drag appends one element; "done" hands the pattern to the caller, "cancel" drops it.
// Nothing reaches the document from here.
#pragma once

#include "KelvoCADAppLib/materials/CADMusterEditorLogik.hpp"

#include <functional>

#include <QImage>
#include <QWidget>

class QPushButton;

namespace kelvo::app {

class ZellenView;

class CADMusterEditorView : public QWidget {
    Q_OBJECT
public:
    CADMusterEditorView(cad::CADMuster muster, std::function<void(const cad::CADMuster&)> onFertig,
                        std::function<void()> onAbbrechen, QWidget* parent = nullptr);

    const cad::CADMuster& muster() const { return muster_; }
    CADMusterEditorLogik::Werkzeug werkzeug() const { return werkzeug_; }
    void setzeWerkzeug(CADMusterEditorLogik::Werkzeug werkzeug);

    QPushButton* werkzeugKnopf(CADMusterEditorLogik::Werkzeug werkzeug) const;
    ZellenView* zelle() const { return zelle_; }
    // The preview as it is drawn now (a null image when none could be made).
    QImage vorschauBild() const;
    QWidget* vorschau() const { return vorschau_; }
    QPushButton* fertigKnopf() const { return fertig_; }
    QPushButton* abbrechenKnopf() const { return abbrechen_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void haengeAn(const cad::CADMuster::Element& element);
    void zeigeZustand();

    cad::CADMuster muster_;
    CADMusterEditorLogik::Werkzeug werkzeug_ = CADMusterEditorLogik::Werkzeug::linie;
    std::function<void(const cad::CADMuster&)> onFertig_;
    std::function<void()> onAbbrechen_;
    std::vector<QPushButton*> werkzeugKnoepfe_;
    ZellenView* zelle_;
    QWidget* vorschau_;
    QPushButton* fertig_;
    QPushButton* abbrechen_;
    bool toentGerade_ = false;
};

} // namespace kelvo::app

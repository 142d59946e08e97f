// The suite's own line drawings: centrelines for the round 16-unit pen, written out command by
// command on the 256-unit grid. Every centreline stays within 24..232, so the stroke stays within 16..240.
#include "KelvoUI/design/glyphs/KelvoGlyphPathsBau.hpp"

namespace kelvo::ui::KelvoGlyphPaths::detail {

namespace {

using G = KelvoGlyph;

GlyphPath konturWand() {
    GlyphPath p;
    // wall band, outer corner at the top left
    p.moveTo({40, 216});
    p.addLine({40, 40});
    p.addLine({216, 40});
    p.addLine({216, 72});
    p.addLine({72, 72});
    p.addLine({72, 216});
    p.closeSubpath();
    // door swing, left open
    p.moveTo({120, 216});
    p.addArc({168, 216}, 48, 3.141593, 4.712389, false);
    // door leaf, hinged at (168, 216)
    p.moveTo({168, 168});
    p.addLine({168, 216});
    return p;
}

GlyphPath flaecheWand() {
    GlyphPath p;
    p.moveTo({40, 216});
    p.addLine({40, 40});
    p.addLine({216, 40});
    p.addLine({216, 72});
    p.addLine({72, 72});
    p.addLine({72, 216});
    p.closeSubpath();
    return p;
}

GlyphPath konturTuer() {
    GlyphPath p;
    // wall on both sides of the opening
    p.moveTo({32, 208});
    p.addLine({96, 208});
    p.moveTo({160, 208});
    p.addLine({224, 208});
    // open leaf, hinged at (160, 208)
    p.moveTo({160, 208});
    p.addLine({160, 104});
    // swing down to the left wall line
    p.moveTo({160, 104});
    p.addArc({160, 208}, 104, -1.570796, -3.141593, true);
    return p;
}

GlyphPath flaecheTuer() {
    GlyphPath p;
    // the quarter disc the leaf sweeps
    p.moveTo({160, 208});
    p.addLine({160, 104});
    p.addArc({160, 208}, 104, -1.570796, -3.141593, true);
    p.closeSubpath();
    return p;
}

GlyphPath konturFenster() {
    GlyphPath p;
    // wall on both sides; with the pen its round ends touch the frame
    p.moveTo({32, 128});
    p.addLine({88, 128});
    p.moveTo({168, 128});
    p.addLine({224, 128});
    // frame
    p.moveTo({100, 96});
    p.addLine({156, 96});
    p.addArc({156, 100}, 4, -1.570796, 0, false);
    p.addLine({160, 156});
    p.addArc({156, 156}, 4, 0, 1.570796, false);
    p.addLine({100, 160});
    p.addArc({100, 156}, 4, 1.570796, 3.141593, false);
    p.addLine({96, 100});
    p.addArc({100, 100}, 4, 3.141593, 4.712389, false);
    p.closeSubpath();
    // glazing bars
    p.moveTo({128, 96});
    p.addLine({128, 160});
    p.moveTo({96, 128});
    p.addLine({160, 128});
    return p;
}

GlyphPath flaecheFenster() {
    GlyphPath p;
    p.moveTo({96, 96});
    p.addLine({160, 96});
    p.addLine({160, 160});
    p.addLine({96, 160});
    p.closeSubpath();
    return p;
}

GlyphPath konturDurchgang() {
    GlyphPath p;
    // wall on both sides
    p.moveTo({32, 128});
    p.addLine({96, 128});
    p.moveTo({160, 128});
    p.addLine({224, 128});
    // recess below the wall line
    p.moveTo({96, 128});
    p.addLine({96, 176});
    p.moveTo({160, 128});
    p.addLine({160, 176});
    p.moveTo({96, 176});
    p.addLine({160, 176});
    return p;
}

GlyphPath konturRaum() {
    GlyphPath p;
    // a rectangle with the door gap from x 96 to 160 left open
    p.moveTo({48, 64});
    p.addLine({208, 64});
    p.addLine({208, 192});
    p.addLine({160, 192});
    p.moveTo({96, 192});
    p.addLine({48, 192});
    p.addLine({48, 64});
    return p;
}

GlyphPath flaecheRaum() {
    GlyphPath p;
    // closes the door gap
    p.moveTo({48, 64});
    p.addLine({208, 64});
    p.addLine({208, 192});
    p.addLine({48, 192});
    p.closeSubpath();
    return p;
}

GlyphPath konturGeschoss() {
    GlyphPath p;
    p.moveTo({68, 48});
    p.addLine({188, 48});
    p.addArc({188, 52}, 4, -1.570796, 0, false);
    p.addLine({192, 204});
    p.addArc({188, 204}, 4, 0, 1.570796, false);
    p.addLine({68, 208});
    p.addArc({68, 204}, 4, 1.570796, 3.141593, false);
    p.addLine({64, 52});
    p.addArc({68, 52}, 4, 3.141593, 4.712389, false);
    p.closeSubpath();
    // floor between two storeys
    p.moveTo({64, 128});
    p.addLine({192, 128});
    return p;
}

GlyphPath flaecheGeschoss() {
    GlyphPath p;
    // the upper storey
    p.moveTo({64, 48});
    p.addLine({192, 48});
    p.addLine({192, 128});
    p.addLine({64, 128});
    p.closeSubpath();
    return p;
}

GlyphPath konturSchnitt() {
    GlyphPath p;
    // section line and its end marks
    p.moveTo({64, 176});
    p.addLine({192, 176});
    p.moveTo({64, 128});
    p.addLine({64, 176});
    p.moveTo({192, 128});
    p.addLine({192, 176});
    // arrowheads pointing up
    p.moveTo({52, 140});
    p.addLine({64, 128});
    p.addLine({76, 140});
    p.moveTo({180, 140});
    p.addLine({192, 128});
    p.addLine({204, 140});
    return p;
}

GlyphPath konturSymbol() {
    GlyphPath p;
    p.moveTo({128, 48});
    p.addLine({208, 128});
    p.addLine({128, 208});
    p.addLine({48, 128});
    p.closeSubpath();
    // plus in the centre
    p.moveTo({128, 104});
    p.addLine({128, 152});
    p.moveTo({104, 128});
    p.addLine({152, 128});
    return p;
}

GlyphPath konturBemassung() {
    GlyphPath p;
    // extension lines, stopping 16 below the dimension line
    p.moveTo({64, 208});
    p.addLine({64, 128});
    p.moveTo({192, 208});
    p.addLine({192, 128});
    // dimension line
    p.moveTo({64, 112});
    p.addLine({192, 112});
    // oblique ticks centred on its ends
    p.moveTo({52, 100});
    p.addLine({76, 124});
    p.moveTo({180, 100});
    p.addLine({204, 124});
    return p;
}

GlyphPath konturLinie() {
    GlyphPath p;
    p.moveTo({56, 200});
    p.addLine({200, 56});
    return p;
}

GlyphPath konturBogen() {
    GlyphPath p;
    // quarter circle bulging to the bottom right
    p.moveTo({64, 192});
    p.addArc({64, 64}, 128, 1.570796, 0, true);
    // chord
    p.moveTo({64, 192});
    p.addLine({192, 64});
    return p;
}

GlyphPath flaecheBogen() {
    GlyphPath p;
    // the segment between chord and arc
    p.moveTo({64, 192});
    p.addLine({192, 64});
    p.addArc({64, 64}, 128, 0, 1.570796, false);
    p.closeSubpath();
    return p;
}

GlyphPath konturPlan() {
    GlyphPath p;
    p.moveTo({52, 48});
    p.addLine({204, 48});
    p.addArc({204, 52}, 4, -1.570796, 0, false);
    p.addLine({208, 204});
    p.addArc({204, 204}, 4, 0, 1.570796, false);
    p.addLine({52, 208});
    p.addArc({52, 204}, 4, 1.570796, 3.141593, false);
    p.addLine({48, 52});
    p.addArc({52, 52}, 4, 3.141593, 4.712389, false);
    p.closeSubpath();
    // inner walls closing off the lower left quarter
    p.moveTo({48, 128});
    p.addLine({128, 128});
    p.addLine({128, 208});
    return p;
}

GlyphPath flaechePlan() {
    GlyphPath p;
    // the lower right quarter, beside the walled one
    p.moveTo({128, 128});
    p.addLine({208, 128});
    p.addLine({208, 208});
    p.addLine({128, 208});
    p.closeSubpath();
    return p;
}

GlyphPath konturAnsicht3D() {
    GlyphPath p;
    // contour of the cube
    p.moveTo({128, 40});
    p.addLine({208, 84});
    p.addLine({208, 172});
    p.addLine({128, 216});
    p.addLine({48, 172});
    p.addLine({48, 84});
    p.closeSubpath();
    // inner edges meeting at the centre
    p.moveTo({128, 216});
    p.addLine({128, 128});
    p.addLine({48, 84});
    p.moveTo({128, 128});
    p.addLine({208, 84});
    return p;
}

GlyphPath flaecheAnsicht3D() {
    GlyphPath p;
    // top face
    p.moveTo({128, 40});
    p.addLine({208, 84});
    p.addLine({128, 128});
    p.addLine({48, 84});
    p.closeSubpath();
    return p;
}

GlyphPath konturRendern() {
    GlyphPath p;
    // the picture
    p.moveTo({52, 64});
    p.addLine({204, 64});
    p.addArc({204, 68}, 4, -1.570796, 0, false);
    p.addLine({208, 188});
    p.addArc({204, 188}, 4, 0, 1.570796, false);
    p.addLine({52, 192});
    p.addArc({52, 188}, 4, 1.570796, 3.141593, false);
    p.addLine({48, 68});
    p.addArc({52, 68}, 4, 3.141593, 4.712389, false);
    p.closeSubpath();
    // sparkle about (160, 120); with the pen it reads as a solid star
    p.moveTo({160, 96});
    p.addLine({167, 113});
    p.addLine({184, 120});
    p.addLine({167, 127});
    p.addLine({160, 144});
    p.addLine({153, 127});
    p.addLine({136, 120});
    p.addLine({153, 113});
    p.closeSubpath();
    return p;
}

GlyphPath flaecheRendern() {
    GlyphPath p;
    p.moveTo({48, 64});
    p.addLine({208, 64});
    p.addLine({208, 192});
    p.addLine({48, 192});
    p.closeSubpath();
    return p;
}

GlyphPath konturEbenen() {
    GlyphPath p;
    // top layer
    p.moveTo({128, 40});
    p.addLine({232, 96});
    p.addLine({128, 152});
    p.addLine({24, 96});
    p.closeSubpath();
    // edge of the layer below
    p.moveTo({44, 156});
    p.addLine({128, 208});
    p.addLine({212, 156});
    return p;
}

GlyphPath flaecheEbenen() {
    GlyphPath p;
    p.moveTo({128, 40});
    p.addLine({232, 96});
    p.addLine({128, 152});
    p.addLine({24, 96});
    p.closeSubpath();
    return p;
}

GlyphPath konturGizmo() {
    GlyphPath p;
    p.moveTo({128, 48});
    p.addLine({128, 208});
    p.moveTo({48, 128});
    p.addLine({208, 128});
    // arrowheads up, down, left, right
    p.moveTo({112, 64});
    p.addLine({128, 48});
    p.addLine({144, 64});
    p.moveTo({112, 192});
    p.addLine({128, 208});
    p.addLine({144, 192});
    p.moveTo({64, 112});
    p.addLine({48, 128});
    p.addLine({64, 144});
    p.moveTo({192, 112});
    p.addLine({208, 128});
    p.addLine({192, 144});
    return p;
}

GlyphPath konturPushPull() {
    GlyphPath p;
    // the face
    p.moveTo({48, 128});
    p.addLine({208, 128});
    // shaft with arrowheads at both ends
    p.moveTo({128, 64});
    p.addLine({128, 192});
    p.moveTo({112, 80});
    p.addLine({128, 64});
    p.addLine({144, 80});
    p.moveTo({112, 176});
    p.addLine({128, 192});
    p.addLine({144, 176});
    return p;
}

GlyphPath konturKnoten() {
    GlyphPath p;
    p.moveTo({48, 200});
    p.addLine({104, 128});
    p.addLine({152, 160});
    p.addLine({208, 72});
    // the node on the first bend
    p.moveTo({118, 128});
    p.addArc({104, 128}, 14, 0, 3.141593, false);
    p.addArc({104, 128}, 14, 3.141593, 6.283185, false);
    p.closeSubpath();
    return p;
}

GlyphPath flaecheKnoten() {
    GlyphPath p;
    p.moveTo({118, 128});
    p.addArc({104, 128}, 14, 0, 3.141593, false);
    p.addArc({104, 128}, 14, 3.141593, 6.283185, false);
    p.closeSubpath();
    return p;
}

GlyphPath konturKante() {
    GlyphPath p;
    p.moveTo({72, 184});
    p.addLine({184, 72});
    // end-point squares
    p.moveTo({62, 170});
    p.addLine({82, 170});
    p.addArc({82, 174}, 4, -1.570796, 0, false);
    p.addLine({86, 194});
    p.addArc({82, 194}, 4, 0, 1.570796, false);
    p.addLine({62, 198});
    p.addArc({62, 194}, 4, 1.570796, 3.141593, false);
    p.addLine({58, 174});
    p.addArc({62, 174}, 4, 3.141593, 4.712389, false);
    p.closeSubpath();
    p.moveTo({174, 58});
    p.addLine({194, 58});
    p.addArc({194, 62}, 4, -1.570796, 0, false);
    p.addLine({198, 82});
    p.addArc({194, 82}, 4, 0, 1.570796, false);
    p.addLine({174, 86});
    p.addArc({174, 82}, 4, 1.570796, 3.141593, false);
    p.addLine({170, 62});
    p.addArc({174, 62}, 4, 3.141593, 4.712389, false);
    p.closeSubpath();
    return p;
}

GlyphPath konturFlaeche() {
    GlyphPath p;
    p.moveTo({68, 64});
    p.addLine({188, 64});
    p.addArc({188, 68}, 4, -1.570796, 0, false);
    p.addLine({192, 188});
    p.addArc({188, 188}, 4, 0, 1.570796, false);
    p.addLine({68, 192});
    p.addArc({68, 188}, 4, 1.570796, 3.141593, false);
    p.addLine({64, 68});
    p.addArc({68, 68}, 4, 3.141593, 4.712389, false);
    p.closeSubpath();
    // diagonal
    p.moveTo({64, 192});
    p.addLine({192, 64});
    return p;
}

GlyphPath flaecheFlaeche() {
    GlyphPath p;
    p.moveTo({64, 64});
    p.addLine({192, 64});
    p.addLine({192, 192});
    p.addLine({64, 192});
    p.closeSubpath();
    return p;
}

GlyphPath konturKurve() {
    GlyphPath p;
    p.moveTo({40, 192});
    p.addCurve({216, 192}, {72, 72}, {184, 72});
    // handles, ending 8 below the knob centres
    p.moveTo({40, 192});
    p.addLine({64, 80});
    p.moveTo({216, 192});
    p.addLine({192, 80});
    // anchor squares
    p.moveTo({32, 180});
    p.addLine({48, 180});
    p.addArc({48, 184}, 4, -1.570796, 0, false);
    p.addLine({52, 200});
    p.addArc({48, 200}, 4, 0, 1.570796, false);
    p.addLine({32, 204});
    p.addArc({32, 200}, 4, 1.570796, 3.141593, false);
    p.addLine({28, 184});
    p.addArc({32, 184}, 4, 3.141593, 4.712389, false);
    p.closeSubpath();
    p.moveTo({208, 180});
    p.addLine({224, 180});
    p.addArc({224, 184}, 4, -1.570796, 0, false);
    p.addLine({228, 200});
    p.addArc({224, 200}, 4, 0, 1.570796, false);
    p.addLine({208, 204});
    p.addArc({208, 200}, 4, 1.570796, 3.141593, false);
    p.addLine({204, 184});
    p.addArc({208, 184}, 4, 3.141593, 4.712389, false);
    p.closeSubpath();
    // handle knobs
    p.moveTo({74, 72});
    p.addArc({64, 72}, 10, 0, 3.141593, false);
    p.addArc({64, 72}, 10, 3.141593, 6.283185, false);
    p.closeSubpath();
    p.moveTo({202, 72});
    p.addArc({192, 72}, 10, 0, 3.141593, false);
    p.addArc({192, 72}, 10, 3.141593, 6.283185, false);
    p.closeSubpath();
    return p;
}

GlyphPath flaecheKurve() {
    GlyphPath p;
    // the area under the arch
    p.moveTo({40, 192});
    p.addCurve({216, 192}, {72, 72}, {184, 72});
    p.closeSubpath();
    return p;
}

GlyphPath konturBeschnitt() {
    GlyphPath p;
    // trim box
    p.moveTo({72, 64});
    p.addLine({184, 64});
    p.addArc({184, 72}, 8, -1.570796, 0, false);
    p.addLine({192, 184});
    p.addArc({184, 184}, 8, 0, 1.570796, false);
    p.addLine({72, 192});
    p.addArc({72, 184}, 8, 1.570796, 3.141593, false);
    p.addLine({64, 72});
    p.addArc({72, 72}, 8, 3.141593, 4.712389, false);
    p.closeSubpath();
    // crop marks on the prolongations of its sides, 20 clear of the corners
    p.moveTo({24, 64});
    p.addLine({44, 64});
    p.moveTo({64, 24});
    p.addLine({64, 44});
    p.moveTo({212, 64});
    p.addLine({232, 64});
    p.moveTo({192, 24});
    p.addLine({192, 44});
    p.moveTo({24, 192});
    p.addLine({44, 192});
    p.moveTo({64, 212});
    p.addLine({64, 232});
    p.moveTo({212, 192});
    p.addLine({232, 192});
    p.moveTo({192, 212});
    p.addLine({192, 232});
    return p;
}

GlyphPath flaecheBeschnitt() {
    GlyphPath p;
    // bleed box, 16 larger than the trim box on every side
    p.moveTo({56, 48});
    p.addLine({200, 48});
    p.addArc({200, 56}, 8, -1.570796, 0, false);
    p.addLine({208, 200});
    p.addArc({200, 200}, 8, 0, 1.570796, false);
    p.addLine({56, 208});
    p.addArc({56, 200}, 8, 1.570796, 3.141593, false);
    p.addLine({48, 56});
    p.addArc({56, 56}, 8, 3.141593, 4.712389, false);
    p.closeSubpath();
    return p;
}

GlyphPath konturFalz() {
    GlyphPath p;
    // the sheet
    p.moveTo({40, 56});
    p.addLine({216, 56});
    p.addArc({216, 64}, 8, -1.570796, 0, false);
    p.addLine({224, 192});
    p.addArc({216, 192}, 8, 0, 1.570796, false);
    p.addLine({40, 200});
    p.addArc({40, 192}, 8, 1.570796, 3.141593, false);
    p.addLine({32, 64});
    p.addArc({40, 64}, 8, 3.141593, 4.712389, false);
    p.closeSubpath();
    // two fold lines
    p.moveTo({96, 56});
    p.addLine({96, 200});
    p.moveTo({160, 56});
    p.addLine({160, 200});
    return p;
}

GlyphPath flaecheFalz() {
    GlyphPath p;
    // the middle panel
    p.moveTo({96, 56});
    p.addLine({160, 56});
    p.addLine({160, 200});
    p.addLine({96, 200});
    p.closeSubpath();
    return p;
}

GlyphPath konturSeparation() {
    GlyphPath p;
    p.moveTo({184, 96});
    p.addArc({128, 96}, 56, 0, 3.141593, false);
    p.addArc({128, 96}, 56, 3.141593, 6.283185, false);
    p.closeSubpath();
    p.moveTo({148, 156});
    p.addArc({92, 156}, 56, 0, 3.141593, false);
    p.addArc({92, 156}, 56, 3.141593, 6.283185, false);
    p.closeSubpath();
    p.moveTo({220, 156});
    p.addArc({164, 156}, 56, 0, 3.141593, false);
    p.addArc({164, 156}, 56, 3.141593, 6.283185, false);
    p.closeSubpath();
    return p;
}

GlyphPath flaecheSeparation() {
    GlyphPath p;
    // the non-zero rule fills the overlaps too
    p.moveTo({184, 96});
    p.addArc({128, 96}, 56, 0, 3.141593, false);
    p.addArc({128, 96}, 56, 3.141593, 6.283185, false);
    p.closeSubpath();
    p.moveTo({148, 156});
    p.addArc({92, 156}, 56, 0, 3.141593, false);
    p.addArc({92, 156}, 56, 3.141593, 6.283185, false);
    p.closeSubpath();
    p.moveTo({220, 156});
    p.addArc({164, 156}, 56, 0, 3.141593, false);
    p.addArc({164, 156}, 56, 3.141593, 6.283185, false);
    p.closeSubpath();
    return p;
}

GlyphPath konturMaske() {
    GlyphPath p;
    p.moveTo({48, 40});
    p.addLine({208, 40});
    p.addArc({208, 48}, 8, -1.570796, 0, false);
    p.addLine({216, 208});
    p.addArc({208, 208}, 8, 0, 1.570796, false);
    p.addLine({48, 216});
    p.addArc({48, 208}, 8, 1.570796, 3.141593, false);
    p.addLine({40, 48});
    p.addArc({48, 48}, 8, 3.141593, 4.712389, false);
    p.closeSubpath();
    p.moveTo({184, 128});
    p.addArc({128, 128}, 56, 0, 3.141593, false);
    p.addArc({128, 128}, 56, 3.141593, 6.283185, false);
    p.closeSubpath();
    return p;
}

GlyphPath flaecheMaske() {
    GlyphPath p;
    p.moveTo({48, 40});
    p.addLine({208, 40});
    p.addArc({208, 48}, 8, -1.570796, 0, false);
    p.addLine({216, 208});
    p.addArc({208, 208}, 8, 0, 1.570796, false);
    p.addLine({48, 216});
    p.addArc({48, 208}, 8, 1.570796, 3.141593, false);
    p.addLine({40, 48});
    p.addArc({48, 48}, 8, 3.141593, 4.712389, false);
    p.closeSubpath();
    // the opening, wound against the frame; the even-odd rule makes it a hole
    p.moveTo({128, 72});
    p.addArc({128.005, 128}, 56, -1.570886, -7.853892, true);
    p.closeSubpath();
    return p;
}

GlyphPath konturVerkettung() {
    GlyphPath p;
    // the two frames, the second lower and to the right
    p.moveTo({40, 48});
    p.addLine({104, 48});
    p.addArc({104, 56}, 8, -1.570796, 0, false);
    p.addLine({112, 152});
    p.addArc({104, 152}, 8, 0, 1.570796, false);
    p.addLine({40, 160});
    p.addArc({40, 152}, 8, 1.570796, 3.141593, false);
    p.addLine({32, 56});
    p.addArc({40, 56}, 8, 3.141593, 4.712389, false);
    p.closeSubpath();
    p.moveTo({152, 96});
    p.addLine({216, 96});
    p.addArc({216, 104}, 8, -1.570796, 0, false);
    p.addLine({224, 200});
    p.addArc({216, 200}, 8, 0, 1.570796, false);
    p.addLine({152, 208});
    p.addArc({152, 200}, 8, 1.570796, 3.141593, false);
    p.addLine({144, 104});
    p.addArc({152, 104}, 8, 3.141593, 4.712389, false);
    p.closeSubpath();
    // the link
    p.moveTo({112, 104});
    p.addLine({128, 104});
    p.addArc({128, 120}, 16, -1.570796, 0, false);
    p.addLine({144, 136});
    // its arrowhead onto the second frame
    p.moveTo({132, 124});
    p.addLine({144, 136});
    p.addLine({156, 124});
    return p;
}

GlyphPath flaecheVerkettung() {
    GlyphPath p;
    p.moveTo({40, 48});
    p.addLine({104, 48});
    p.addArc({104, 56}, 8, -1.570796, 0, false);
    p.addLine({112, 152});
    p.addArc({104, 152}, 8, 0, 1.570796, false);
    p.addLine({40, 160});
    p.addArc({40, 152}, 8, 1.570796, 3.141593, false);
    p.addLine({32, 56});
    p.addArc({40, 56}, 8, 3.141593, 4.712389, false);
    p.closeSubpath();
    p.moveTo({152, 96});
    p.addLine({216, 96});
    p.addArc({216, 104}, 8, -1.570796, 0, false);
    p.addLine({224, 200});
    p.addArc({216, 200}, 8, 0, 1.570796, false);
    p.addLine({152, 208});
    p.addArc({152, 200}, 8, 1.570796, 3.141593, false);
    p.addLine({144, 104});
    p.addArc({152, 104}, 8, 3.141593, 4.712389, false);
    p.closeSubpath();
    return p;
}

GlyphPath konturImagePlus() {
    GlyphPath p;
    p.moveTo({48, 64});
    p.addLine({208, 64});
    p.addArc({208, 72}, 8, -1.570796, 0, false);
    p.addLine({216, 184});
    p.addArc({208, 184}, 8, 0, 1.570796, false);
    p.addLine({48, 192});
    p.addArc({48, 184}, 8, 1.570796, 3.141593, false);
    p.addLine({40, 72});
    p.addArc({48, 72}, 8, 3.141593, 4.712389, false);
    p.closeSubpath();
    p.moveTo({96, 128});
    p.addLine({160, 128});
    p.moveTo({128, 96});
    p.addLine({128, 160});
    return p;
}

GlyphPath flaecheImagePlus() {
    GlyphPath p;
    p.moveTo({48, 64});
    p.addLine({208, 64});
    p.addArc({208, 72}, 8, -1.570796, 0, false);
    p.addLine({216, 184});
    p.addArc({208, 184}, 8, 0, 1.570796, false);
    p.addLine({48, 192});
    p.addArc({48, 184}, 8, 1.570796, 3.141593, false);
    p.addLine({40, 72});
    p.addArc({48, 72}, 8, 3.141593, 4.712389, false);
    p.closeSubpath();
    return p;
}

GlyphPath konturImageMinus() {
    GlyphPath p;
    p.moveTo({48, 64});
    p.addLine({208, 64});
    p.addArc({208, 72}, 8, -1.570796, 0, false);
    p.addLine({216, 184});
    p.addArc({208, 184}, 8, 0, 1.570796, false);
    p.addLine({48, 192});
    p.addArc({48, 184}, 8, 1.570796, 3.141593, false);
    p.addLine({40, 72});
    p.addArc({48, 72}, 8, 3.141593, 4.712389, false);
    p.closeSubpath();
    p.moveTo({96, 128});
    p.addLine({160, 128});
    return p;
}

GlyphPath flaecheImageMinus() {
    GlyphPath p;
    p.moveTo({48, 64});
    p.addLine({208, 64});
    p.addArc({208, 72}, 8, -1.570796, 0, false);
    p.addLine({216, 184});
    p.addArc({208, 184}, 8, 0, 1.570796, false);
    p.addLine({48, 192});
    p.addArc({48, 184}, 8, 1.570796, 3.141593, false);
    p.addLine({40, 72});
    p.addArc({48, 72}, 8, 3.141593, 4.712389, false);
    p.closeSubpath();
    return p;
}

GlyphPath konturVerteilenHorizontal() {
    GlyphPath p;
    // the outer limits
    p.moveTo({40, 40});
    p.addLine({40, 216});
    p.moveTo({216, 40});
    p.addLine({216, 216});
    // block centred between them
    p.moveTo({112, 80});
    p.addLine({144, 80});
    p.addArc({144, 88}, 8, -1.570796, 0, false);
    p.addLine({152, 168});
    p.addArc({144, 168}, 8, 0, 1.570796, false);
    p.addLine({112, 176});
    p.addArc({112, 168}, 8, 1.570796, 3.141593, false);
    p.addLine({104, 88});
    p.addArc({112, 88}, 8, 3.141593, 4.712389, false);
    p.closeSubpath();
    return p;
}

GlyphPath flaecheVerteilenHorizontal() {
    GlyphPath p;
    p.moveTo({104, 80});
    p.addLine({152, 80});
    p.addLine({152, 176});
    p.addLine({104, 176});
    p.closeSubpath();
    return p;
}

GlyphPath konturVerteilenVertikal() {
    GlyphPath p;
    // the outer limits
    p.moveTo({40, 40});
    p.addLine({216, 40});
    p.moveTo({40, 216});
    p.addLine({216, 216});
    // block centred between them
    p.moveTo({88, 104});
    p.addLine({168, 104});
    p.addArc({168, 112}, 8, -1.570796, 0, false);
    p.addLine({176, 144});
    p.addArc({168, 144}, 8, 0, 1.570796, false);
    p.addLine({88, 152});
    p.addArc({88, 144}, 8, 1.570796, 3.141593, false);
    p.addLine({80, 112});
    p.addArc({88, 112}, 8, 3.141593, 4.712389, false);
    p.closeSubpath();
    return p;
}

GlyphPath flaecheVerteilenVertikal() {
    GlyphPath p;
    p.moveTo({80, 104});
    p.addLine({176, 104});
    p.addLine({176, 152});
    p.addLine({80, 152});
    p.closeSubpath();
    return p;
}

GlyphPath konturSpiritLevel() {
    GlyphPath p;
    // vial with fully rounded ends
    p.moveTo({64, 88});
    p.addLine({192, 88});
    p.addArc({192, 128}, 40, -1.570796, 0, false);
    p.addLine({232, 128});
    p.addArc({192, 128}, 40, 0, 1.570796, false);
    p.addLine({64, 168});
    p.addArc({64, 128}, 40, 1.570796, 3.141593, false);
    p.addLine({24, 128});
    p.addArc({64, 128}, 40, 3.141593, 4.712389, false);
    p.closeSubpath();
    // the bubble
    p.moveTo({154, 128});
    p.addArc({128, 128}, 26, 0, 3.141593, false);
    p.addArc({128, 128}, 26, 3.141593, 6.283185, false);
    p.closeSubpath();
    return p;
}

GlyphPath flaecheSpiritLevel() {
    GlyphPath p;
    p.moveTo({154, 128});
    p.addArc({128, 128}, 26, 0, 3.141593, false);
    p.addArc({128, 128}, 26, 3.141593, 6.283185, false);
    p.closeSubpath();
    return p;
}

GlyphPath konturReplyAll() {
    GlyphPath p;
    // outer shaft, ending 8 short of the arrowhead's apex
    p.moveTo({216, 216});
    p.addLine({216, 160});
    p.addArc({160, 160}, 56, 0, -1.570796, true);
    p.addLine({112, 104});
    // inner shaft, ending below the arrowhead
    p.moveTo({164, 216});
    p.addLine({164, 184});
    p.addArc({132, 184}, 32, 0, -1.570796, true);
    p.addLine({120, 152});
    p.moveTo({136, 72});
    p.addLine({104, 104});
    p.addLine({136, 136});
    return p;
}

GlyphPath konturEingabe() {
    GlyphPath p;
    p.moveTo({200, 56});
    p.addLine({200, 144});
    p.addArc({160, 144}, 40, 0, 1.570796, false);
    p.addLine({104, 184});
    p.moveTo({136, 152});
    p.addLine({104, 184});
    p.addLine({136, 216});
    return p;
}

GlyphPath konturGewicht() {
    GlyphPath p;
    // ring handle, an open upper half circle
    p.moveTo({96, 96});
    p.addArc({128, 96}, 32, 3.141593, 6.283185, false);
    // the body, its top at y 96
    p.moveTo({188, 156});
    p.addArc({128, 156}, 60, 0, 3.141593, false);
    p.addArc({128, 156}, 60, 3.141593, 6.283185, false);
    p.closeSubpath();
    return p;
}

GlyphPath flaecheGewicht() {
    GlyphPath p;
    p.moveTo({188, 156});
    p.addArc({128, 156}, 60, 0, 3.141593, false);
    p.addArc({128, 156}, 60, 3.141593, 6.283185, false);
    p.closeSubpath();
    return p;
}

} // namespace

GlyphPath eigeneKontur(KelvoGlyph glyph) {
    switch (glyph) {
    case G::wand:
        return konturWand();
    case G::tuer:
        return konturTuer();
    case G::fenster:
        return konturFenster();
    case G::durchgang:
        return konturDurchgang();
    case G::raum:
        return konturRaum();
    case G::geschoss:
        return konturGeschoss();
    case G::schnitt:
        return konturSchnitt();
    case G::symbol:
        return konturSymbol();
    case G::bemassung:
        return konturBemassung();
    case G::linie:
        return konturLinie();
    case G::bogen:
        return konturBogen();
    case G::plan:
        return konturPlan();
    case G::ansicht3D:
        return konturAnsicht3D();
    case G::rendern:
        return konturRendern();
    case G::ebenen:
        return konturEbenen();
    case G::gizmo:
        return konturGizmo();
    case G::pushPull:
        return konturPushPull();
    case G::knoten:
        return konturKnoten();
    case G::kante:
        return konturKante();
    case G::flaeche:
        return konturFlaeche();
    case G::kurve:
        return konturKurve();
    case G::beschnitt:
        return konturBeschnitt();
    case G::falz:
        return konturFalz();
    case G::separation:
        return konturSeparation();
    case G::maske:
        return konturMaske();
    case G::verkettung:
        return konturVerkettung();
    case G::imagePlus:
        return konturImagePlus();
    case G::imageMinus:
        return konturImageMinus();
    case G::verteilenHorizontal:
        return konturVerteilenHorizontal();
    case G::verteilenVertikal:
        return konturVerteilenVertikal();
    case G::spiritLevel:
        return konturSpiritLevel();
    case G::replyAll:
        return konturReplyAll();
    case G::eingabe:
        return konturEingabe();
    case G::gewicht:
        return konturGewicht();
    default:
        invarianteVerletzt("no own outline for this glyph");
    }
}

GlyphPath eigeneFlaeche(KelvoGlyph glyph) {
    switch (glyph) {
    case G::wand:
        return flaecheWand();
    case G::tuer:
        return flaecheTuer();
    case G::fenster:
        return flaecheFenster();
    case G::raum:
        return flaecheRaum();
    case G::geschoss:
        return flaecheGeschoss();
    case G::bogen:
        return flaecheBogen();
    case G::plan:
        return flaechePlan();
    case G::ansicht3D:
        return flaecheAnsicht3D();
    case G::rendern:
        return flaecheRendern();
    case G::ebenen:
        return flaecheEbenen();
    case G::knoten:
        return flaecheKnoten();
    case G::flaeche:
        return flaecheFlaeche();
    case G::kurve:
        return flaecheKurve();
    case G::beschnitt:
        return flaecheBeschnitt();
    case G::falz:
        return flaecheFalz();
    case G::separation:
        return flaecheSeparation();
    case G::maske:
        return flaecheMaske();
    case G::verkettung:
        return flaecheVerkettung();
    case G::imagePlus:
        return flaecheImagePlus();
    case G::imageMinus:
        return flaecheImageMinus();
    case G::verteilenHorizontal:
        return flaecheVerteilenHorizontal();
    case G::verteilenVertikal:
        return flaecheVerteilenVertikal();
    case G::spiritLevel:
        return flaecheSpiritLevel();
    case G::gewicht:
        return flaecheGewicht();
    default:
        invarianteVerletzt("no own fill for this glyph");
    }
}

} // namespace kelvo::ui::KelvoGlyphPaths::detail

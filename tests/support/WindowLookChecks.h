// Checks of how a window's controls are drawn, shared by every window's table.
//
// A caption fits when the font it is drawn with needs no more room than the style leaves for
// text inside its control: a label's contents less its frame, margin and indent, and a pixel
// clear of a frame on either side (and, when it wraps, the lines its words need); a button's or
// check box's contents rectangle less its icon; a group box's title within its frame. The caption
// is measured as shown: an access key's "&" left out, "&&" as one "&".
#pragma once

#include <QColor>
#include <QSize>
#include <QString>
#include <vector>

class QAbstractButton;
class QWidget;

namespace testsupport {

struct CaptionMisfit {
    QString control;
    QString caption;
    QSize needed; // pixels
    QSize room;   // pixels
};

// The shown captions inside `window` that do not fit their controls.
std::vector<CaptionMisfit> captionMisfits(const QWidget* window);

// Fails the current test for each caption of `window` that does not fit.
void expectCaptionsFit(const QWidget* window);

// The colour of the button's face as the style paints it when the button is neither focused nor
// the default one: near its lower left corner, where no caption is drawn and the style's shading
// from a lighter top ends on the face's own colour.
QColor paintedFace(QAbstractButton* button);

} // namespace testsupport

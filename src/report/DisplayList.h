// The recorded form of a report: pages, each a list of drawing items in twips.
//
// A report is laid out once into these lists; the preview, the printer and the PDF writer all
// paint from them, and tests read them instead of pixels.
//
// Invariants:
//  1. Every position and size is in twips from the top-left corner of the paper, in the page's
//     own orientation (1440 twips to the inch, 20 to the point).
//  2. An item carries everything needed to draw it (font, fill, pen, alignment); nothing depends
//     on the control's settings at drawing time, so a finished page never changes when the
//     control is reconfigured afterwards.
//  3. A page keeps the paper size and orientation it was started with.
#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QtGlobal>
#include <vector>

namespace report {

// A colour as a red + 256 × green + 65536 × blue number, the form the report windows use.
constexpr qint32 rgbLong(int red, int green, int blue) {
    return red + 256 * green + 65536 * blue;
}

// A font as the report asked for it; the family is resolved only when measuring or drawing.
struct ReportFont {
    QString name;       // as asked, e.g. "Arial"
    double size = 10.0; // points
    bool bold = false;

    bool operator==(const ReportFont&) const = default;
};

// The outline of rectangles and text boxes.
struct ReportPen {
    int width = 0; // twips; 0 draws the thinnest line the device can show
    int style = 0; // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none

    bool operator==(const ReportPen&) const = default;
};

enum class ReportItemKind {
    Text,      // one line of text; rect is where it stands (left, top, measured width, height)
    Paragraph, // text wrapped inside rect
    Rectangle, // a box, filled when `filled`
    TextBox,   // a box, filled when `filled`, with the text aligned inside and centred vertically
};

// Horizontal alignment codes of texts and text boxes.
enum ReportAlign : int {
    AlignLeft = 0,
    AlignCentre = 1,
    AlignRight = 2,
};

struct ReportItem {
    ReportItemKind kind = ReportItemKind::Text;
    QRectF rect;
    QString text;
    ReportFont font;
    int align = AlignLeft;
    qint32 fillColor = rgbLong(255, 255, 255);
    bool filled = false;
    ReportPen pen;
};

struct ReportPage {
    QSizeF size;           // twips, in this page's orientation
    int orientation = 0;   // 0 portrait, 1 landscape
    bool bordered = false; // a box along the margins, under every item
    QRectF borderRect;
    ReportPen borderPen;
    std::vector<ReportItem> items;
};

} // namespace report

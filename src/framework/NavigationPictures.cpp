/*
 * Draws each navigation button picture on a transparent 9 by 16 pixmap in solid black. Every
 * picture is built from two shapes: an 8-pixel-wide triangle 4 pixels high, and a thin bar. Each
 * case of the switch chooses the rows its shapes start at, and the shapes of one picture never
 * overlap.
 */
#include "framework/NavigationPictures.h"

#include <QPainter>
#include <QPolygon>

namespace framework {

namespace {

constexpr int kWidth = 9;
constexpr int kHeight = 16;

// An up triangle has its apex at (4, top) and its base on row top + 4; a down triangle is the same
// shape flipped. A triangle starting at 6 spans rows 6 to 10 in both cases.
void triangle(QPainter& p, int top, bool up) {
    const int h = 4;
    QPolygon shape;
    if (up)
        shape << QPoint(4, top) << QPoint(8, top + h) << QPoint(0, top + h);
    else
        shape << QPoint(0, top) << QPoint(8, top) << QPoint(4, top + h);
    p.drawPolygon(shape);
}

void bar(QPainter& p, int top) {
    p.drawRect(0, top, 8, 1);
}

} // namespace

QPixmap navigationPicture(NavigationPicture which) {
    QPixmap picture(kWidth, kHeight);
    // The pixmap is filled transparent first, because a new pixmap's contents are undefined and
    // only the drawn shapes should show.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setPen(Qt::black);
    // Pen and brush are the same black, so each triangle's outline and fill read as one solid
    // shape.
    p.setBrush(Qt::black);
    switch (which) {
    case NavigationPicture::Home:
        bar(p, 4);
        triangle(p, 7, true);
        break;
    case NavigationPicture::PageUp:
        // The two triangles span rows 3 to 7 and 9 to 13, which leaves row 8 clear between them.
        triangle(p, 3, true);
        triangle(p, 9, true);
        break;
    case NavigationPicture::Up:
        triangle(p, 6, true);
        break;
    case NavigationPicture::Down:
        triangle(p, 6, false);
        break;
    case NavigationPicture::PageDown:
        triangle(p, 3, false);
        triangle(p, 9, false);
        break;
    case NavigationPicture::End:
        triangle(p, 4, false);
        bar(p, 10);
        break;
    }
    return picture;
}

} // namespace framework

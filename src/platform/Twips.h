// Twips: the unit of window geometry in the code, turned into pixels in this one place.
//
// 1440 twips make an inch; at 96 dots per inch one pixel is 15 twips. Conversions round to the
// nearest pixel (halves away from zero), so that a twip value read back from pixels is a multiple
// of 15.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace platform {

constexpr int kTwipsPerPixel = 15;

int twipsToPixels(int twips);
int pixelsToTwips(int pixels);

QPoint twipsToPixels(QPoint twips);
QSize twipsToPixels(QSize twips);
// A rectangle given as left, top, width and height in twips.
QRect twipsToPixels(int left, int top, int width, int height);

} // namespace platform

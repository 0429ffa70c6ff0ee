/*
 * Converts between twips and pixels at 15 twips per pixel.
 */
#include "Twips.h"

namespace platform {

int twipsToPixels(int twips) {
    const int half = kTwipsPerPixel / 2;
    // Negative values round by their magnitude: 7 gives 0, 8 gives 1, and -8 gives -1.
    return twips >= 0 ? (twips + half) / kTwipsPerPixel : -((-twips + half) / kTwipsPerPixel);
}

int pixelsToTwips(int pixels) {
    return pixels * kTwipsPerPixel;
}

QPoint twipsToPixels(QPoint twips) {
    return {twipsToPixels(twips.x()), twipsToPixels(twips.y())};
}

QSize twipsToPixels(QSize twips) {
    return {twipsToPixels(twips.width()), twipsToPixels(twips.height())};
}

QRect twipsToPixels(int left, int top, int width, int height) {
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

} // namespace platform

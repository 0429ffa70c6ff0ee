// Twips and pixels: 15 twips to a pixel, rounded to the nearest.
#include "platform/Twips.h"
#include "Printers.h"

#include <gtest/gtest.h>

namespace {

TEST(Twips, FifteenTwipsMakeAPixel) {
    // Rounding is to the nearest pixel, symmetric about zero. For example, 23 twips is 1.53 px,
    // giving 2; -8 is -0.53, giving -1; 7 is 0.47, giving 0.
    const std::pair<int, int> cases[] = {{0, 0},    {15, 1},  {7, 0},     {8, 1},
                                         {22, 1},   {23, 2},  {1440, 96}, {12240, 816},
                                         {-15, -1}, {-8, -1}, {-7, 0},    {30, 2}};
    for (const auto& [twips, pixels] : cases)
        EXPECT_EQ(platform::twipsToPixels(twips), pixels) << twips << " twips";
    EXPECT_EQ(platform::pixelsToTwips(96), 1440);
    EXPECT_EQ(platform::twipsToPixels(QSize(7215, 4245)), QSize(481, 283));
    // Left, top, width and height are each divided by 15: 150→10, 300→20, 1500→100, 345→23.
    EXPECT_EQ(platform::twipsToPixels(150, 300, 1500, 345), QRect(10, 20, 100, 23));
}

} // namespace

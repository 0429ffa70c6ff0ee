// The windows' font names draw with installed families of the same widths, whatever the font
// configuration would substitute, at their point size on the 96 dots per inch of the twips.
#include "framework/FormFonts.h"
#include "report/ReportFonts.h"

#include <QFontInfo>
#include <gtest/gtest.h>

namespace {

// Asked names match whatever their case or surrounding blanks. A family that is installed, such as
// DejaVu Sans, is drawn as asked. QFontInfo reports the family Qt really draws, so the check fails
// if the resolved family is not installed.
TEST(FormFonts, EachNameDrawsWithItsInstalledFamily) {
    const struct {
        const char* asked;
        const char* drawn;
    } cases[] = {
        {"MS Sans Serif", "Liberation Sans"}, {"ms sans serif", "Liberation Sans"},
        {"Arial", "Liberation Sans"},         {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},   {" Arial ", "Liberation Sans"},
        {"Tahoma", "Liberation Sans"},        {"DejaVu Sans", "DejaVu Sans"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        EXPECT_EQ(report::resolveFontFamily(QString::fromLatin1(c.asked)), QLatin1String(c.drawn));
        const QFont font = framework::formFont(QString::fromLatin1(c.asked), 8.25);
        EXPECT_EQ(QFontInfo(font).family(), QLatin1String(c.drawn)) << "installed and matched";
    }
}

// At 96 dots per inch a point is 4/3 of a pixel. So 8.25 points give 11 pixels, 9.75 give 13 and
// 26.25 give 35, while 8 points (10.67) round to 11.
TEST(FormFonts, PointsArePixelsAtTheResolutionOfTheTwips) {
    const std::pair<double, int> cases[] = {{8.25, 11}, {8, 11},  {9, 12},    {9.75, 13},
                                            {12, 16},   {18, 24}, {26.25, 35}};
    for (const auto& [points, pixels] : cases)
        EXPECT_EQ(framework::formFont(QStringLiteral("Arial"), points).pixelSize(), pixels)
            << points;
    const QFont bold =
        framework::formFont(QStringLiteral("Arial"), 12, {.bold = true, .italic = true});
    EXPECT_TRUE(bold.bold());
    EXPECT_TRUE(bold.italic());
    EXPECT_FALSE(bold.underline());
    // With no arguments formFont gives the windows' default font, drawn as Liberation Sans at 11
    // pixels.
    const QFont form = framework::formFont();
    EXPECT_EQ(QFontInfo(form).family(), QLatin1String("Liberation Sans"));
    EXPECT_EQ(form.pixelSize(), 11);
}

} // namespace

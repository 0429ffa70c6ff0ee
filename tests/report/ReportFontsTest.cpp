// Report fonts draw with the installed families their names map to, one pixel to a twip.
#include "report/ReportFonts.h"

#include <QFontInfo>
#include <gtest/gtest.h>

using namespace report;

TEST(ReportFonts, TheMappedFamiliesAreInstalledAndUsed) {
    for (const char* name : {"Arial", "Times New Roman", "Courier New", "MS Sans Serif"}) {
        const QFont font = twipFont(ReportFont{name, 8, false});
        EXPECT_EQ(QFontInfo(font).family(), resolveFontFamily(name)) << name;
        EXPECT_EQ(font.pixelSize(), 160) << "one pixel is one twip";
    }
}

// Font names of the report windows resolve to installed, metric-compatible families.
#include "report/ReportFonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <gtest/gtest.h>

using namespace report;

TEST(ReportFonts, ResolveTheNamesReportWindowsUse) {
    struct Case {
        const char* asked;
        QString family;
    } cases[] = {
        {"Arial", "Liberation Sans"},
        {"arial", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
        {"MS Sans Serif", QFontDatabase::systemFont(QFontDatabase::GeneralFont).family()},
        {"DejaVu Sans", "DejaVu Sans"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(resolveFontFamily(c.asked), c.family) << c.asked;
}

TEST(ReportFonts, TheLiberationFamiliesAreInstalledAndUsed) {
    for (const char* name : {"Arial", "Times New Roman", "Courier New"}) {
        const QFont font = twipFont(ReportFont{name, 8, false});
        EXPECT_EQ(QFontInfo(font).family(), resolveFontFamily(name)) << name;
        EXPECT_EQ(font.pixelSize(), 160) << "one pixel is one twip";
    }
}

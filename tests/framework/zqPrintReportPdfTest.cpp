// A report laid out through the report procedures, as a report window lays it out, and written to
// a PDF file.
#include "framework/zqPrint.h"

#include "PrintTestWindow.h"
#include "TempWorkFolder.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace framework;

namespace {

// Lays out `rows` lines of two cells, 40 to a page, with a band and headings on every page.
void layOutReport(PrintTestWindow& window, QString orientation, int rows) {
    report::ReportControl& ctl = *window.control;
    ASSERT_TRUE(framework::zqPrintStart(window.form, ctl, orientation, false, 0, 0, 0, 0));
    int y = 0;
    for (int row = 0; row < rows; ++row) {
        if (row % 40 == 0) {
            if (row > 0)
                ctl.newPage();
            ASSERT_EQ(framework::zqPrintPageFooter(ctl, "Quorvane", "Modules", true, true, true, 0),
                      1);
            int x = ctl.marginLeft() + 2200;
            x = framework::zqPrintHeadingCell(ctl, x, 1500, 250, 1500, "Module ID", "");
            framework::zqPrintHeadingCell(ctl, x, 1500, 250, 5000, "Description", "");
            y = 1750;
        }
        int x = ctl.marginLeft() + 2200;
        x = framework::zqPrintCell(ctl, x, y, 250, 1500, QString("M%1").arg(row), true);
        framework::zqPrintCell(ctl, x, y, 250, 5000, QString(" Module number %1").arg(row));
        y += 250;
    }
    framework::zqPrintFinish(window.form, ctl, 0, true);
}

} // namespace

TEST(zqPrintReportPdf, ThreePageReportMakesAThreePagePdf) {
    testsupport::TempWorkFolder folder;
    PrintTestWindow window;
    layOutReport(window, "L", 100);
    ASSERT_EQ(window.control->pageCount(), 3);

    const QString path = folder.file("modules.pdf");
    ASSERT_TRUE(window.control->writePdf(path));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
    const QString text = QString::fromLatin1(pdf);
    EXPECT_EQ(text.count(QRegularExpression("/Type\\s*/Page\\b")), 3);
    EXPECT_TRUE(text.contains(QRegularExpression("/Type\\s*/Pages\\b[^>]*/Count\\s+3\\b")));
    // Letter landscape, in points.
    EXPECT_EQ(text.count(QRegularExpression("/MediaBox\\s*\\[0 0 792(\\.0+)? 612(\\.0+)?\\]")), 3);
}

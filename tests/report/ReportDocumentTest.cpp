// The report document: page sizes, recorded items, pages and the previewed page.
#include "report/ReportDocument.h"
#include "report/ReportError.h"

#include <gtest/gtest.h>

using namespace report;

namespace {

// Margins of 500 twips on every side, with a document already started, so items land on page 1. On
// the default 12240-wide page the right margin sits at 11740.
class StartedDocument : public ::testing::Test {
protected:
    void SetUp() override {
        doc.setMarginLeft(500);
        doc.setMarginRight(500);
        doc.setMarginTop(500);
        doc.setMarginBottom(500);
        doc.startDoc();
    }
    // The item most recently recorded on the last page.
    const ReportItem& lastItem() const { return doc.pages().back().items.back(); }

    ReportDocument doc;
};

} // namespace

// The default page is 12240 × 15840 portrait, and orientation 1 swaps the two. The paper size is
// given width first, yet it reads back swapped because orientation is still 1.
TEST(ReportDocumentPageSize, FollowsTheOrientationBeforeAnyDocument) {
    ReportDocument doc;
    EXPECT_EQ(doc.pageWidth(), 12240);
    EXPECT_EQ(doc.pageHeight(), 15840);
    doc.setOrientation(1);
    EXPECT_EQ(doc.pageWidth(), 15840);
    EXPECT_EQ(doc.pageHeight(), 12240);
    doc.setPaperSize(QSizeF(11906, 16838));
    EXPECT_EQ(doc.pageWidth(), 16838);
    EXPECT_EQ(doc.pageHeight(), 11906);
}

// endDoc without a document is accepted silently, while each drawing call and newPage throws
// ReportError. The textBox case also checks that the code is NoDocument.
TEST(ReportDocumentState, RefusesOutputWithoutAnOpenDocument) {
    ReportDocument doc;
    EXPECT_NO_THROW(doc.endDoc());
    EXPECT_THROW(doc.printText("x"), ReportError);
    EXPECT_THROW(doc.rectangle(0, 0, 10, 10), ReportError);
    EXPECT_THROW(doc.newPage(), ReportError);
    try {
        doc.textBox("x", 0, 0, 10, 10);
        FAIL() << "a text box was drawn without a document";
    } catch (const ReportError& e) {
        EXPECT_EQ(e.code(), ReportErrorCode::NoDocument);
    }

    doc.startDoc();
    doc.endDoc();
    // Output after endDoc throws again, and the refused text leaves the single page empty.
    EXPECT_THROW(doc.printText("after the end"), ReportError);
    EXPECT_EQ(doc.pages().front().items.size(), 0u);
}

TEST_F(StartedDocument, RecordsBoxesWithTheSettingsInForce) {
    doc.setFillColor(rgbLong(230, 230, 230));
    doc.setSetting(ReportSetting::PenWidth, 5);
    doc.setSetting(ReportSetting::PenStyle, 2);
    // Corners may come in either order: (1500,900) and (1000,700) normalise to left 1000, top 700,
    // width 500, height 200.
    doc.rectangle(1500, 900, 1000, 700);
    const ReportItem rect = lastItem();
    EXPECT_EQ(rect.kind, ReportItemKind::Rectangle);
    EXPECT_EQ(rect.rect, QRectF(1000, 700, 500, 200));
    // The fill colour set earlier makes the rectangle filled, and the pen carries the width 5 and
    // style 2 in force.
    EXPECT_EQ(rect.fillColor, rgbLong(230, 230, 230));
    EXPECT_TRUE(rect.filled);
    EXPECT_EQ(rect.pen, (ReportPen{5, 2}));

    // BrushStyle 1 turns filling off for the text box even though the fill colour is still set.
    doc.setSetting(ReportSetting::BrushStyle, 1);
    doc.setFontName("Arial");
    doc.setFontSize(8);
    doc.setFontBold(true);
    doc.setTextAlign(AlignRight);
    doc.textBox("Module  ", 500, 15140, 760, 200);
    const ReportItem box = lastItem();
    EXPECT_EQ(box.kind, ReportItemKind::TextBox);
    EXPECT_EQ(box.rect, QRectF(500, 15140, 760, 200));
    // Trailing blanks in the text are kept as given.
    EXPECT_EQ(box.text, "Module  ");
    EXPECT_EQ(box.font, (ReportFont{"Arial", 8, true}));
    EXPECT_EQ(box.align, AlignRight);
    EXPECT_FALSE(box.filled);
}

TEST_F(StartedDocument, RefusesATextBoxOfNegativeSize) {
    // A negative width or height throws; a zero-sized box is accepted.
    EXPECT_THROW(doc.textBox("x", 0, 0, -1, 200), ReportError);
    EXPECT_THROW(doc.textBox("x", 0, 0, 100, -1), ReportError);
    EXPECT_NO_THROW(doc.textBox("x", 0, 0, 0, 0));
}

TEST_F(StartedDocument, TextAdvancesAlongItsLineOnly) {
    doc.setFontName("Courier New");
    doc.setFontSize(8);
    // Measured first, so the expected advance does not depend on where the text lands.
    const double width = doc.textWidth("ABC");
    doc.setCurrentX(1000);
    doc.setCurrentY(800);
    doc.printText("ABC");
    EXPECT_EQ(lastItem().rect.topLeft(), QPointF(1000, 800));
    EXPECT_DOUBLE_EQ(lastItem().rect.width(), width);
    // Only currentX advances, by the text's width, so successive printText calls continue along
    // the same line.
    EXPECT_DOUBLE_EQ(doc.currentX(), 1000 + width);
    EXPECT_DOUBLE_EQ(doc.currentY(), 800);
}

TEST_F(StartedDocument, AlignsTextBetweenTheCurrentXAndTheRightMargin) {
    doc.setFontName("Times New Roman");
    doc.setFontSize(16);
    const double width = doc.textWidth("Modules");
    // Text is placed in the span from currentX 500 to the right margin 11740. Centre adds half the
    // leftover space to 500; right ends the text at 11740.
    struct Case {
        int align;
        double left;
    } cases[] = {
        {AlignLeft, 500},
        {AlignCentre, 500 + (11740 - 500 - width) / 2},
        {AlignRight, 11740 - width},
    };
    for (const Case& c : cases) {
        doc.setTextAlign(c.align);
        // Reset each round because printing moved currentX.
        doc.setCurrentX(500);
        doc.printText("Modules");
        EXPECT_DOUBLE_EQ(lastItem().rect.left(), c.left) << "alignment " << c.align;
        EXPECT_EQ(lastItem().align, c.align);
    }
}

TEST_F(StartedDocument, ParagraphMovesBelowItselfToTheLeftMargin) {
    doc.setFontName("Arial");
    doc.setFontSize(8);
    doc.setCurrentX(3000);
    doc.setCurrentY(2000);
    // Two hundred words in Arial 8 cannot fit one line of 8740 twips, so the paragraph must wrap.
    doc.printParagraph(QString("word ").repeated(200));
    const ReportItem para = lastItem();
    EXPECT_EQ(para.kind, ReportItemKind::Paragraph);
    // The paragraph spans from currentX 3000, not the left margin, out to the right margin 11740.
    EXPECT_EQ(para.rect.left(), 3000);
    EXPECT_EQ(para.rect.right(), 11740);
    EXPECT_GT(para.rect.height(), 3 * doc.textHeight("word")); // it wrapped
    // Afterwards the cursor sits at the paragraph's bottom and at the left margin 500, not at the
    // paragraph's own left edge of 3000.
    EXPECT_DOUBLE_EQ(doc.currentY(), para.rect.bottom());
    EXPECT_DOUBLE_EQ(doc.currentX(), 500);
}

// Border, pen and orientation are captured when each page starts. Page 1 keeps border 7 and pen 10
// set before startDoc; page 2 takes orientation 1 and border 0.
TEST(ReportDocumentPages, EachPageKeepsTheSetupItStartedWith) {
    ReportDocument doc;
    doc.setMarginLeft(500);
    doc.setMarginTop(500);
    doc.setMarginRight(500);
    doc.setMarginBottom(500);
    doc.setSetting(ReportSetting::PageBorder, 7);
    doc.setSetting(ReportSetting::PenWidth, 10);
    doc.startDoc();
    doc.setSetting(ReportSetting::PenWidth, 5);
    doc.setSetting(ReportSetting::PageBorder, 0);
    doc.setOrientation(1);
    doc.newPage();
    doc.endDoc();
    // Changing the orientation after endDoc leaves the recorded pages as they were.
    doc.setOrientation(0);

    ASSERT_EQ(doc.pageCount(), 2);
    const ReportPage& first = doc.pages()[0];
    EXPECT_EQ(first.orientation, 0);
    EXPECT_EQ(first.size, QSizeF(12240, 15840));
    EXPECT_TRUE(first.bordered);
    // The border lies inside the margins: 12240 − 1000 = 11240 wide and 15840 − 1000 = 14840 high.
    EXPECT_EQ(first.borderRect, QRectF(500, 500, 11240, 14840));
    EXPECT_EQ(first.borderPen.width, 10);
    const ReportPage& second = doc.pages()[1];
    EXPECT_EQ(second.orientation, 1);
    EXPECT_EQ(second.size, QSizeF(15840, 12240));
    EXPECT_FALSE(second.bordered);
}

TEST(ReportDocumentPages, StartingAgainDropsThePreviousPages) {
    ReportDocument doc;
    doc.startDoc();
    doc.newPage();
    doc.newPage();
    doc.endDoc();
    // A second startDoc drops the three earlier pages and opens a single empty one.
    doc.startDoc();
    EXPECT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(doc.pages().front().items.empty());
}

TEST(ReportDocumentPages, PreviewedPageIsClampedAndIsTheCurrentPageOnceEnded) {
    ReportDocument doc;
    // Pages are counted from 1, and 0 means there are none; asking to preview page 1 with no pages
    // leaves the value at 0.
    EXPECT_EQ(doc.currentPage(), 0);
    doc.setPreviewPage(1);
    EXPECT_EQ(doc.previewPage(), 0); // nothing to preview

    doc.startDoc();
    doc.newPage();
    doc.newPage();
    EXPECT_EQ(doc.currentPage(), 3); // the page being laid out
    doc.endDoc();
    // Once the document has ended, currentPage follows the previewed page instead of the page
    // being laid out.
    EXPECT_EQ(doc.currentPage(), doc.previewPage());

    struct Case {
        int written;
        int shown;
    } cases[] = {{2, 2}, {0, 1}, {-5, 1}, {4, 3}, {32767, 3}, {3, 3}, {1, 1}};
    for (const Case& c : cases) {
        doc.setPreviewPage(c.written);
        EXPECT_EQ(doc.previewPage(), c.shown) << "written " << c.written;
        EXPECT_EQ(doc.currentPage(), c.shown);
    }
}

// Widths are in twips, and a point is 20 twips, so an 8-point em is 160 twips.
TEST(ReportDocumentMetrics, MeasureInTwipsWithMetricCompatibleFonts) {
    ReportDocument doc;
    doc.setFontName("Courier New");
    doc.setFontSize(8);
    // Courier New advances 0.6 em: 96 twips at 8 points, the same for every character.
    EXPECT_NEAR(doc.textWidth("X"), 96.0, 0.1);
    EXPECT_NEAR(doc.textWidth("ABCDEFGHIJ"), 960.0, 1.0);
    EXPECT_NEAR(doc.textWidth("iiii"), doc.textWidth("MMMM"), 0.01);
    doc.setFontSize(6);
    EXPECT_NEAR(doc.textWidth("X"), 72.0, 0.1);

    doc.setFontName("Arial");
    doc.setFontSize(8);
    // Arial's digits advance 1139/2048 em.
    EXPECT_NEAR(doc.textWidth("0"), 160.0 * 1139 / 2048, 0.1);
    // The line height covers more than the 160-twip em of an 8-point font.
    EXPECT_GT(doc.textHeight("Ag"), 160.0);
    // With a line break the width is that of the widest line, not of both lines together.
    EXPECT_NEAR(doc.textWidth("ab\nabcd"), doc.textWidth("abcd"), 0.01);
}

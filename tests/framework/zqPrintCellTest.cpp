// Body cells and heading cells: where their texts stand, their fonts and boxes, and the
// control's settings afterwards.
#include "framework/zqPrint.h"

#include "PrintSettingsSnapshot.h"

#include <functional>
#include <gtest/gtest.h>

using namespace report;
using framework::zqPrintCell;
using framework::zqPrintHeadingCell;

namespace {

// Every test starts with a document already open, with left and right margins of 500 twips set
// before startDoc.
class OpenDocument : public ::testing::Test {
protected:
    void SetUp() override {
        doc.setMarginLeft(500);
        doc.setMarginRight(500);
        doc.startDoc();
    }

    // The first page's item list, in drawing order; each test reads a cell's box and text from it
    // by index.
    const std::vector<ReportItem>& items() const { return doc.pages().front().items; }

    // Measures text in a separate ReportDocument so that the font settings of the document under
    // test are not touched; the expected left edges of centred and right-placed texts come from
    // this width.
    static double widthIn(const ReportFont& font, const QString& text) {
        ReportDocument measure;
        measure.setFontName(font.name);
        measure.setFontSize(font.size);
        measure.setFontBold(font.bold);
        return measure.textWidth(text);
    }

    ReportDocument doc;
};

// The font that body cells are expected to use at full size; a shrunk cell keeps the name and
// boldness but drops to 6 points.
const ReportFont Courier8{"Courier New", 8, false};

} // namespace

TEST_F(OpenDocument, CellTextStandsWhereItsOptionsPutIt) {
    // Each row gives the expected left edge as a function of the measured 8-point width; the top
    // is 62 for a 250 high cell and 68 for 270, a quarter of the height rounded half to even.
    struct Case {
        const char* name;
        int width;
        int height;
        QString text;
        bool centred, rightAt95, rightAligned;
        std::function<double(double textWidth)> left; // from the cell's X of 1000
        double top;                                   // from the cell's Y of 2000
        double size;
    } cases[] = {
        {"left", 1500, 250, "ABC", false, false, false, [](double) { return 1080.0; }, 62, 8},
        {"centred", 1500, 250, "ABC", true, false, false,
         [](double w) { return 1000 + (1500 - w) / 2; }, 62, 8},
        {"right-aligned", 1500, 250, "ABC", false, false, true,
         [](double w) { return 1000 + 1500 - (w + 50); }, 62, 8},
        {"right-aligned before centred", 1500, 250, "ABC", true, false, true,
         [](double w) { return 1000 + 1500 - (w + 50); }, 62, 8},
        {"right at 95, 959.5 to even", 1010, 250, "12.50", false, true, false,
         [](double w) { return 960 + 1000 - w; }, 62, 8},
        {"right at 95, 978.5 to even", 1030, 250, "12.50", false, true, false,
         [](double w) { return 978 + 1000 - w; }, 62, 8},
        {"right at 95 before the others", 1030, 250, "12.50", true, true, true,
         [](double w) { return 978 + 1000 - w; }, 62, 8},
        {"height 270, 67.5 to even", 1500, 270, "ABC", false, false, false,
         [](double) { return 1080.0; }, 68, 8},
        {"shrinks when 8 points leave under 100", 1060, 250, "ABCDEFGHIJ", false, false, false,
         [](double) { return 1080.0; }, 62, 6},
        {"fits with 100 to spare", 1061, 250, "ABCDEFGHIJ", false, false, false,
         [](double) { return 1080.0; }, 62, 8},
        {"shrunk text keeps its centred 8-point place", 800, 250, "ABCDEFGHIJ", true, false, false,
         [](double w) { return 1000 + (800 - w) / 2; }, 62, 6},
    };
    // The document is restarted for each case so that the first page holds only this cell's box
    // and text.
    for (const Case& c : cases) {
        doc.startDoc();
        // A cell at X 1000 and 1500 wide returns 2500, the X where the next cell in the row
        // starts.
        const int next = zqPrintCell(doc, 1000, 2000, c.height, c.width, c.text, c.centred, false,
                                     c.rightAt95, c.rightAligned, false, 0);
        EXPECT_EQ(next, 1000 + c.width) << c.name;
        // Exactly two items are expected: the outline box first, then the text.
        ASSERT_EQ(items().size(), 2u) << c.name;
        const ReportItem& box = items()[0];
        EXPECT_EQ(box.kind, ReportItemKind::Rectangle) << c.name;
        EXPECT_EQ(box.rect, QRectF(1000, 2000, c.width, c.height)) << c.name;
        EXPECT_FALSE(box.filled) << c.name;
        EXPECT_EQ(box.pen.width, 5) << c.name;
        const ReportItem& text = items()[1];
        EXPECT_EQ(text.text, c.text) << c.name;
        // The expected left always uses the Courier 8 width, also in the 6-point cases. For right
        // at 95 with width 1010, 1010 × 0.95 = 959.5 rounds to 960, so the text ends 960 twips
        // from the cell's X; with width 1030, 978.5 rounds to 978. Right at 95 wins over
        // right-aligned, which wins over centred.
        EXPECT_DOUBLE_EQ(text.rect.left(), c.left(widthIn(Courier8, c.text))) << c.name;
        EXPECT_EQ(text.rect.top(), 2000 + c.top) << c.name;
        EXPECT_EQ(text.font, (ReportFont{"Courier New", c.size, false})) << c.name;
    }
}

// A single space, a null string and five spaces all count as blank: only the box is drawn, even
// with centred and bold asked for.
TEST_F(OpenDocument, BlankCellDrawsOnlyItsBox) {
    for (const QString& blank : {QString(" "), QString(), QString("     ")}) {
        doc.startDoc();
        // 500 + 1500 gives 2000, the next cell's X, for blank cells as for others.
        EXPECT_EQ(zqPrintCell(doc, 500, 900, 250, 1500, blank, true, true), 2000);
        ASSERT_EQ(items().size(), 1u);
        EXPECT_EQ(items()[0].kind, ReportItemKind::Rectangle);
        EXPECT_EQ(items()[0].rect, QRectF(500, 900, 1500, 250));
        EXPECT_FALSE(doc.fontBold()) << "a bold blank cell must not make the next one bold";
    }
}

// Bold applies to the cell's own text only. items[3] is the second cell's text, after box, text
// and box.
TEST_F(OpenDocument, BoldCellSwitchesBoldOffAfterItsText) {
    zqPrintCell(doc, 500, 900, 250, 1500, "Total", false, true);
    EXPECT_TRUE(items()[1].font.bold);
    EXPECT_FALSE(doc.fontBold());
    zqPrintCell(doc, 2000, 900, 250, 1500, "Next");
    EXPECT_FALSE(items()[3].font.bold);
}

// With the paragraph flag and an indent of 2, the text becomes a Paragraph item at X + 50, Y + 25,
// led by eight blanks and then two spaces for the indent.
TEST_F(OpenDocument, ParagraphCellLeadsItsTextWithBlanksAndIndent) {
    doc.setCurrentY(0);
    zqPrintCell(doc, 1000, 2000, 250, 3000, "long words", false, false, false, false, true, 2);
    ASSERT_EQ(items().size(), 2u);
    const ReportItem& para = items()[1];
    EXPECT_EQ(para.kind, ReportItemKind::Paragraph);
    EXPECT_EQ(para.rect.topLeft(), QPointF(1050, 2025));
    // Blanks of 96 twips are added while the run is at most 1000 - 300 wide: 8 of them.
    EXPECT_EQ(para.text, QString(8, ' ') + "  long words");
    EXPECT_EQ(para.font.size, 8);

    doc.startDoc();
    // A cell 150 high is lower than an 8-point line, so the paragraph is drawn at 7 points and
    // starts 15 below Y instead of 25.
    zqPrintCell(doc, 1000, 2000, 150, 3000, "short", false, false, false, false, true, 0);
    EXPECT_EQ(items()[1].font.size, 7) << "a text higher than the cell drops to 7 points";
    EXPECT_EQ(items()[1].rect.top(), 2015);
}

// A heading cell draws a grey filled box and one centred line in Arial bold 8, 40 twips below Y,
// and returns X + width as a body cell does.
TEST_F(OpenDocument, HeadingCellCentresOneLineInAShadedBox) {
    const int next = zqPrintHeadingCell(doc, 2700, 1500, 250, 1500, "Module ID", "");
    EXPECT_EQ(next, 4200);
    ASSERT_EQ(items().size(), 2u);
    const ReportItem& box = items()[0];
    EXPECT_EQ(box.kind, ReportItemKind::Rectangle);
    EXPECT_EQ(box.rect, QRectF(2700, 1500, 1500, 250));
    EXPECT_TRUE(box.filled);
    EXPECT_EQ(box.fillColor, rgbLong(230, 230, 230));
    EXPECT_EQ(box.pen.width, 5);
    const ReportItem& text = items()[1];
    const ReportFont arialBold{"Arial", 8, true};
    EXPECT_EQ(text.font, arialBold);
    EXPECT_EQ(text.text, "Module ID");
    EXPECT_DOUBLE_EQ(text.rect.left(), 2700 + (1500 - widthIn(arialBold, "Module ID")) / 2);
    EXPECT_EQ(text.rect.top(), 1540);
    EXPECT_FALSE(doc.fontBold());
}

// A second line doubles the box height to 500 and is drawn 200 below the first line, at Y + 240.
// The first true flag left-aligns the first line at X + 40. The second false, true call asks for
// the large font, Arial bold 16.
TEST_F(OpenDocument, HeadingCellWithASecondLineIsTwiceAsHigh) {
    const ReportFont arialBold{"Arial", 8, true};
    zqPrintHeadingCell(doc, 1000, 1500, 250, 2000, "Access", "Item", true, false);
    ASSERT_EQ(items().size(), 3u);
    EXPECT_EQ(items()[0].rect, QRectF(1000, 1500, 2000, 500));
    EXPECT_EQ(items()[1].rect.topLeft(), QPointF(1040, 1540)) << "left-aligned first line";
    EXPECT_EQ(items()[2].text, "Item");
    EXPECT_DOUBLE_EQ(items()[2].rect.left(), 1000 + (2000 - widthIn(arialBold, "Item")) / 2)
        << "the second line is centred whatever the first does";
    EXPECT_EQ(items()[2].rect.top(), 1740);

    doc.startDoc();
    // Without a second line, or with a blank one, the cell keeps its single height and holds one
    // text.
    zqPrintHeadingCell(doc, 1000, 1500, 250, 2000, "Title");
    EXPECT_EQ(items().size(), 2u) << "a missing second line is one blank";
    EXPECT_EQ(items()[0].rect.height(), 250);

    doc.startDoc();
    zqPrintHeadingCell(doc, 1000, 1500, 250, 2000, "Big", " ", false, true);
    EXPECT_EQ(items()[1].font, (ReportFont{"Arial", 16, true}));
}

// Each call must leave the document's settings exactly as the snapshot took them. The calls
// include cases that change font size on the way: a 300 wide bold cell that must shrink and a 100
// high paragraph cell.
TEST_F(OpenDocument, DrawingProceduresLeaveTheSettingsAsTheyFoundThem) {
    const std::pair<const char*, std::function<void()>> calls[] = {
        {"page footer", [&] { framework::zqPrintPageFooter(doc, "M", "T", true, true, true, 0); }},
        {"heading cell", [&] { zqPrintHeadingCell(doc, 500, 1500, 250, 1500, "H", "Two"); }},
        {"large heading cell",
         [&] { zqPrintHeadingCell(doc, 500, 1500, 250, 1500, "H", "", true, true); }},
        {"cell", [&] { zqPrintCell(doc, 500, 1750, 250, 1500, "text", true); }},
        {"shrunk bold cell",
         [&] { zqPrintCell(doc, 500, 1750, 250, 300, "a long text", false, true, true); }},
        {"blank cell", [&] { zqPrintCell(doc, 500, 1750, 250, 1500, " "); }},
        {"paragraph cell",
         [&] { zqPrintCell(doc, 500, 1750, 100, 1500, "text", false, false, false, false, true); }},
    };
    // Plain settings are set first so that any change a call leaves behind shows in the
    // comparison.
    givePlainSettings(doc);
    const PrintSettingsSnapshot before(doc);
    for (const auto& [name, call] : calls) {
        call();
        EXPECT_EQ(PrintSettingsSnapshot(doc), before) << name;
    }
}

// After a cell the font size is a whole number, rounded half to even: 8.5 gives 8, 9.5 gives 10,
// 10.25 gives 10, and 9 stays 9.
TEST_F(OpenDocument, FontSizeComesBackAsAWholeNumber) {
    struct Case {
        double before, after;
    } cases[] = {{9, 9}, {8.5, 8}, {9.5, 10}, {10.25, 10}};
    for (const Case& c : cases) {
        doc.setFontSize(c.before);
        zqPrintCell(doc, 500, 1750, 250, 1500, "x");
        EXPECT_EQ(doc.fontSize(), c.after) << c.before;
    }
}

// zqPrintPageFooter, zqPrintHeadingCell and zqPrintCell: the boxes every report page is made of.
#include "framework/PrintSettingsGuard.h"
#include "framework/zqPrint.h"

#include "filedb/Value.h"
#include "toolkit/FieldValues.h"
#include "toolkit/PrintClock.h"

#include <algorithm>

namespace framework {

using report::ReportSetting;
using report::rgbLong;

namespace {

// Height of every footer box; bandTop subtracts it so that the band's bottom edge sits on the
// bottom margin.
constexpr int BandHeight = 200;

// MM/DD/YYYY, whatever the locale.
QString bandDate(const QDate& date) {
    // Each field is zero-padded to a fixed width (month and day to two digits, year to four), so
    // the text is always ten characters long.
    return QString::asprintf("%02d/%02d/%04d", date.month(), date.day(), date.year());
}

// " 9:05 AM": the hour on the 12-hour clock right-justified in two characters.
QString bandTime(const QTime& time) {
    // Hours 0 and 12 both map to 12, and 13 gives 1; AM or PM comes from the 24-hour value, so
    // 00:30 reads "12:30 AM" and 12:30 reads "12:30 PM".
    const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return QString::asprintf("%2d:%02d %s", hour, time.minute(), time.hour() < 12 ? "AM" : "PM");
}

// Lays the band's boxes from left to right along one row.
class BandRow {
public:
    // Holds the report by reference, so a row must not outlive it; y stays fixed for the whole
    // row.
    BandRow(report::ReportDocument& control, int x, int y) : control_(control), x_(x), y_(y) {}

    // The left edge of the next box: the starting x plus the widths laid so far. The footer reads
    // it to size the title.
    int x() const { return x_; }

    void label(const QString& text, int width) {
        box(text, width, rgbLong(225, 225, 225), report::AlignRight);
    }
    void value(const QString& text, int width) {
        box(text, width, rgbLong(255, 255, 255), report::AlignLeft);
    }

private:
    // Each box sets the fill and alignment on the shared report before it draws, then moves x on
    // by its width. Boxes therefore touch with no gaps, in the order they are called.
    void box(const QString& text, int width, qint32 fill, int align) {
        control_.setFillColor(fill);
        control_.setTextAlign(align);
        control_.textBox(text, x_, y_, width, BandHeight);
        x_ += width;
    }

    report::ReportDocument& control_;
    int x_;
    int y_;
};

} // namespace

// Draws a one-row band at the page bottom: Module and Report pairs, then optional Date, Time and
// Page pairs. Answers 1, or 0 if any step throws, and the exception does not propagate.
int zqPrintPageFooter(report::ReportDocument& ctlReport, const QString& strModuleText,
                      const QString& strReportTitle, bool bolShowDate, bool bolShowTime,
                      bool bolShowPage, int intPageNumber) {
    try {
        PrintSettingsGuard keep(ctlReport);
        ctlReport.setSetting(ReportSetting::PenWidth, 5);
        ctlReport.setFontName(QStringLiteral("Arial"));
        ctlReport.setFontSize(8);

        // With a page height of 15840 and a bottom margin of 500, the band's top is 15840 - 700 =
        // 15140.
        const int bandTop = ctlReport.pageHeight() - (ctlReport.marginBottom() + BandHeight);
        BandRow row(ctlReport, ctlReport.marginLeft(), bandTop);
        row.label(QStringLiteral("Module  "), 760);
        row.value(QStringLiteral("  ") + strModuleText, 2380);
        row.label(QStringLiteral("Report  "), 680);
        // The title takes what the other boxes leave, so that the band ends at the right margin.
        const int titleWidth = ctlReport.pageWidth() - ctlReport.marginRight() - row.x() -
                               (bolShowDate ? 1440 : 0) - (bolShowTime ? 1280 : 0) -
                               (bolShowPage ? 920 : 0);
        // Each subtracted constant is the label width plus the value width of one optional pair
        // (440+1000, 480+800, 460+460). With a left margin of 500, x is 4320 here; on a page 12240
        // wide with a right margin of 500 and all pairs shown, the title gets 12240 - 500 - 4320 -
        // 3640 = 3780.
        row.value(QStringLiteral(" ") + strReportTitle, titleWidth);

        // Read once, so the date and the time come from the same instant.
        const QDateTime now = toolkit::printClockNow();
        if (bolShowDate) {
            row.label(QStringLiteral("Date "), 440);
            row.value(QStringLiteral("  ") + bandDate(now.date()), 1000);
        }
        if (bolShowTime) {
            row.label(QStringLiteral("Time "), 480);
            row.value(QStringLiteral("  ") + bandTime(now.time()), 800);
        }
        if (bolShowPage) {
            // A page number of 0 means not given, and the report's current page is printed
            // instead.
            const int page = intPageNumber != 0 ? intPageNumber : ctlReport.currentPage();
            row.label(QStringLiteral("Page "), 460);
            row.value(QStringLiteral("  ") + QString::number(page), 460);
        }
        return 1;
    } catch (...) {
        return 0;
    }
}

// Draws a grey, bold heading box with one or two lines of text. Answers the x of its right edge,
// so the next cell can start where this one ends.
int zqPrintHeadingCell(report::ReportDocument& ctlReport, int lngCellX, int lngCellY,
                       int lngCellHeight, int lngCellWidth, const QString& strText1,
                       const QString& strText2, bool bolLeftAligned, bool bolLargeFont) {
    PrintSettingsGuard keep(ctlReport);
    ctlReport.setFillColor(rgbLong(230, 230, 230));
    ctlReport.setSetting(ReportSetting::PenWidth, 5);
    ctlReport.setFontName(QStringLiteral("Arial"));
    ctlReport.setFontSize(bolLargeFont ? 16 : 8);
    ctlReport.setFontBold(true);

    // A second line appears only when strText2 has text, and then the box is twice lngCellHeight
    // tall.
    const bool twoLines = toolkit::zqHasText(strText2);
    const int bottom = lngCellY + (twoLines ? 2 * lngCellHeight : lngCellHeight);
    ctlReport.rectangle(lngCellX, lngCellY, lngCellX + lngCellWidth, bottom);

    // Left-aligned text is inset by 40; otherwise it is centred, so a cell 1000 wide with text 400
    // wide starts the text at lngCellX + 300.
    ctlReport.setCurrentX(bolLeftAligned
                              ? lngCellX + 40
                              : lngCellX + (lngCellWidth - ctlReport.textWidth(strText1)) / 2);
    ctlReport.setCurrentY(lngCellY + 40);
    ctlReport.printText(strText1);

    if (twoLines) {
        // The second line is centred whatever the first does.
        ctlReport.setCurrentX(lngCellX + (lngCellWidth - ctlReport.textWidth(strText2)) / 2);
        // The second line starts 200 below the first, whatever the font size or lngCellHeight.
        ctlReport.setCurrentY(lngCellY + 240);
        ctlReport.printText(strText2);
    }

    ctlReport.setFontBold(false);
    return lngCellX + lngCellWidth;
}

// Draws a bordered cell in 8-point Courier New and answers its right-edge x. A single-line cell
// takes its x from the alignment flags. A paragraph cell hands the text to printParagraph behind a
// run of blanks.
int zqPrintCell(report::ReportDocument& ctlReport, int lngCellX, int lngCellY, int lngCellHeight,
                int lngCellWidth, const QString& strText, bool bolCentred, bool bolBold,
                bool bolRightAt95, bool bolRightAligned, bool bolParagraph, int intIndent) {
    PrintSettingsGuard keep(ctlReport);
    ctlReport.setSetting(ReportSetting::BrushStyle, 1);
    ctlReport.setSetting(ReportSetting::PenWidth, 5);
    ctlReport.rectangle(lngCellX, lngCellY, lngCellX + lngCellWidth, lngCellY + lngCellHeight);
    ctlReport.setFontName(QStringLiteral("Courier New"));
    ctlReport.setFontSize(8);
    ctlReport.setFontBold(bolBold);

    // Empty text draws only the box.
    if (!toolkit::zqHasText(strText)) {
        // nothing in the cell
    } else if (!bolParagraph) {
        const double width = ctlReport.textWidth(strText);
        // Default inset of 80. Right alignment ends the text 50 short of the border, and centring
        // splits the spare width. bolRightAt95 is checked last and overrides both: with cell x
        // 1000, width 2000 and text 400 wide, x is 1900 + 1000 - 400 = 2500.
        double x = lngCellX + 80;
        if (bolRightAligned)
            x = lngCellX + lngCellWidth - (width + 50);
        else if (bolCentred)
            x = lngCellX + (lngCellWidth - width) / 2;
        if (bolRightAt95)
            x = filedb::roundHalfEven(lngCellWidth * 0.95) + lngCellX - width;
        // A text too wide for the cell shrinks where the 8-point text would have stood.
        if (width + 100 > lngCellWidth)
            ctlReport.setFontSize(6);
        // The text needs 100 twips to spare: text 1950 wide in a cell 2000 wide gives 2050 > 2000,
        // so it prints at 6 points.
        ctlReport.setCurrentX(x);
        // The text starts a quarter of the way down, so a cell 240 high puts it 60 below the top
        // (rounded half to even).
        ctlReport.setCurrentY(lngCellY + filedb::roundHalfEven(lngCellHeight * 0.25));
        ctlReport.printText(strText);
    } else {
        // Paragraph text drops to 7 points when its measured height exceeds the cell.
        if (ctlReport.textHeight(strText) > lngCellHeight)
            ctlReport.setFontSize(7);
        ctlReport.setCurrentX(lngCellX + 50);
        ctlReport.setCurrentY(lngCellY + filedb::roundHalfEven(lngCellHeight * 0.1));
        // Blanks that carry the wrapped lines out to the cell; the run stops growing if a blank
        // has no width, so that it always ends.
        QString run;
        double runWidth = 0;
        // Blanks are added one at a time until the run is wider than lngCellX - 300. When lngCellX
        // is 300 or less, the loop never runs and the run stays empty.
        while (runWidth <= lngCellX - 300) {
            run += QLatin1Char(' ');
            const double wider = ctlReport.textWidth(run);
            if (wider <= runWidth)
                break;
            runWidth = wider;
        }
        // A negative indent counts as zero; the indent blanks come after the run and before the
        // text.
        ctlReport.printParagraph(run + QString(std::max(0, intIndent), QLatin1Char(' ')) + strText);
    }

    // Bold asked for one cell must not carry into the next, whatever the cell held.
    if (bolBold)
        ctlReport.setFontBold(false);
    // The right edge, for chaining the next cell.
    return lngCellX + lngCellWidth;
}

} // namespace framework

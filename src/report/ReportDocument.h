// The report document: the settings a report is laid out with, and the pages it records.
//
// Report windows and the report procedures drive it like a pen on paper: they set a font, a fill
// colour, an alignment and a position, then output texts and boxes; each output is recorded as
// an item of the current page's display list (DisplayList.h). Lengths are twips, font sizes
// points. It holds no widget; ReportControl shows and prints it.
//
// States:
//
//     closed --startDoc--> open --endDoc--> closed
//                          open --newPage--> open (one more page)
//                          open --startDoc--> open (the old pages are dropped)
//
// Invariants:
//  1. Output and newPage are refused (ReportError) while closed; endDoc while closed does
//     nothing.
//  2. startDoc drops every page and starts page 1; the pages of a closed document never change.
//  3. While open, the current page is the page being laid out (the last one). While closed, it
//     is the previewed page, so that paging keys can step from it.
//  4. The previewed page is always within 1..pageCount (0 when there are no pages): any value
//     written is clamped, never refused.
//  5. Page width and height follow the orientation setting at once, also before a document
//     starts; a page keeps the size and orientation it started with.
//  6. Text output moves the current X to the end of the text and leaves the current Y; a
//     paragraph moves the current Y below itself and the current X to the left margin.
#pragma once

#include "report/DisplayList.h"

#include <QFontMetricsF>
#include <QSizeF>
#include <QString>
#include <deque>
#include <utility>
#include <vector>

namespace report {

// The numbered settings that the report procedures write.
enum class ReportSetting : int {
    Option14 = 14,   // kept as written; no effect
    Option17 = 17,   // kept as written; no effect
    BrushStyle = 74, // 0 fills boxes with the fill colour; any other value leaves them hollow
    PenStyle = 75,   // outline style of boxes and page borders (ReportPen::style)
    PenWidth = 76,   // outline width in twips
    PageBorder = 91, // 0 none; any other value (7 is used) borders each page started afterwards
    ZoomMode = 164,  // preview fit: 3 page width; 4, and any other value, the whole page
};

inline constexpr int ZoomPageWidth = 3;
inline constexpr int ZoomWholePage = 4;

// Letter paper in portrait orientation, in twips.
inline const QSizeF LetterPaper(12240, 15840);

class ReportDocument {
public:
    ReportDocument();
    virtual ~ReportDocument();
    ReportDocument(const ReportDocument&) = delete;
    ReportDocument& operator=(const ReportDocument&) = delete;

    // Font of the output that follows.
    const QString& fontName() const { return font_.name; }
    void setFontName(const QString& name);
    double fontSize() const { return font_.size; }
    void setFontSize(double points);
    bool fontBold() const { return font_.bold; }
    void setFontBold(bool bold);

    // 0 portrait, 1 landscape (any non-zero value is landscape).
    int orientation() const { return orientation_; }
    void setOrientation(int orientation);

    // The paper in portrait orientation; Letter unless set.
    QSizeF paperSize() const { return paperSize_; }
    void setPaperSize(QSizeF twips);

    // Page size in the current orientation.
    int pageWidth() const;
    int pageHeight() const;

    int marginLeft() const { return marginLeft_; }
    int marginTop() const { return marginTop_; }
    int marginRight() const { return marginRight_; }
    int marginBottom() const { return marginBottom_; }
    void setMarginLeft(int twips) { marginLeft_ = twips; }
    void setMarginTop(int twips) { marginTop_ = twips; }
    void setMarginRight(int twips) { marginRight_ = twips; }
    void setMarginBottom(int twips) { marginBottom_ = twips; }

    // Fill of the boxes drawn next, as an rgbLong number.
    qint32 fillColor() const { return fillColor_; }
    void setFillColor(qint32 color) { fillColor_ = color; }

    // ReportAlign code of texts and text boxes: left from the current X, centred between the
    // current X and the right margin, or ending at the right margin.
    int textAlign() const { return textAlign_; }
    void setTextAlign(int align) { textAlign_ = align; }

    double currentX() const { return currentX_; }
    double currentY() const { return currentY_; }
    void setCurrentX(double twips) { currentX_ = twips; }
    void setCurrentY(double twips) { currentY_ = twips; }

    int setting(ReportSetting which) const;
    void setSetting(ReportSetting which, int value);

    // Extent of a text in the current font; a text of several lines measures its widest line.
    double textWidth(const QString& text) const;
    double textHeight(const QString& text) const;

    // Outputs one line of text at the current position.
    void printText(const QString& text);
    // Outputs text wrapped between the current X and the right margin.
    void printParagraph(const QString& text);
    // A box between two corners, in any order.
    void rectangle(double x1, double y1, double x2, double y2);
    // A box with a text inside; a negative width or height is refused.
    void textBox(const QString& text, double x, double y, double width, double height);

    void startDoc();
    void endDoc();
    void newPage();
    bool isDocumentOpen() const { return open_; }

    int pageCount() const { return static_cast<int>(pages_.size()); }
    int currentPage() const;
    int previewPage() const { return previewPage_; }
    void setPreviewPage(int page);

    const std::vector<ReportPage>& pages() const { return pages_; }

protected:
    // Called when the pages or the previewed page change, or the preview fit.
    virtual void previewChanged() {}

private:
    ReportItem makeItem(ReportItemKind kind) const;
    ReportPage& pageForOutput();
    const QFontMetricsF& metrics() const;
    QSizeF orientedSize() const;
    void addPage();
    void clampPreviewPage();

    ReportFont font_{QStringLiteral("Arial"), 10.0, false};
    int orientation_ = 0;
    QSizeF paperSize_ = LetterPaper;
    int marginLeft_ = 1440;
    int marginTop_ = 1440;
    int marginRight_ = 1440;
    int marginBottom_ = 1440;
    qint32 fillColor_ = rgbLong(255, 255, 255);
    int textAlign_ = AlignLeft;
    double currentX_ = 0;
    double currentY_ = 0;

    int option14_ = 0;
    int option17_ = 0;
    int brushStyle_ = 0;
    ReportPen pen_;
    int pageBorder_ = 0;
    int zoomMode_ = ZoomWholePage;

    bool open_ = false;
    std::vector<ReportPage> pages_;
    int previewPage_ = 0;

    // Metrics of the fonts used so far (a report uses a handful, and switches between them for
    // every cell), and those of font_ once looked up after a font change.
    mutable std::deque<std::pair<ReportFont, QFontMetricsF>> knownMetrics_;
    mutable const QFontMetricsF* metrics_ = nullptr;
    // The last text measured and its width: a cell measures its text, then outputs it.
    mutable const QFontMetricsF* measuredIn_ = nullptr;
    mutable QString measuredText_;
    mutable double measuredWidth_ = 0;
};

} // namespace report

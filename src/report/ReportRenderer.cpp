/*
 * Paints recorded pages with QPainter. paintPage uses a fresh ItemPainter for each page, which
 * draws the optional border and then each item in order. It changes the painter's pen, brush and
 * font only when an item needs different ones. renderPages drives a printer or PDF writer: it sets
 * each page's paper layout before that page starts, scales twips to the device's logical dpi and
 * paints the clamped page range.
 */
#include "report/ReportRenderer.h"

#include "report/ReportFonts.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <optional>
#include <utility>

namespace report {
namespace {

QColor colorOf(qint32 rgb) {
    // Red is the lowest byte, green the next and blue the third, so 0x0000FF gives pure red.
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

Qt::PenStyle penStyleOf(int style) {
    switch (style) {
    case 1:
        return Qt::DashLine;
    case 2:
        return Qt::DotLine;
    case 3:
        return Qt::DashDotLine;
    case 4:
        return Qt::DashDotDotLine;
    case 5:
        return Qt::NoPen;
    default:
        // Any value outside 1 to 5, including 0, draws solid.
        return Qt::SolidLine;
    }
}

QPen penOf(const ReportPen& pen) {
    QPen result(Qt::black, pen.width, penStyleOf(pen.style));
    // A zero width becomes cosmetic, one device pixel whatever the twip scale.
    result.setCosmetic(pen.width == 0);
    return result;
}

int horizontalFlag(int align) {
    if (align == AlignCentre)
        return Qt::AlignHCenter;
    if (align == AlignRight)
        return Qt::AlignRight;
    // Any other alignment value draws left-aligned.
    return Qt::AlignLeft;
}

// Keeps the painter's font, pen and brush, changing them only when an item needs others: a
// report is mostly long runs of cells drawn alike.
class ItemPainter {
public:
    explicit ItemPainter(QPainter& painter) : painter_(painter) {}

    void paint(const ReportItem& item) {
        switch (item.kind) {
        case ReportItemKind::Text:
            useTextPen();
            useFont(item.font);
            // useFont must come first, because ascent_ belongs to the font just set. Adding the
            // ascent to the rect's top places the baseline so the text's top sits at the rect's
            // top.
            painter_.drawText(QPointF(item.rect.left(), item.rect.top() + ascent_), item.text);
            break;
        case ReportItemKind::Paragraph:
            useTextPen();
            useFont(item.font);
            // The paragraph wraps within the rect's width.
            painter_.drawText(item.rect, Qt::TextWordWrap | horizontalFlag(item.align), item.text);
            break;
        case ReportItemKind::Rectangle:
            drawBox(item);
            break;
        case ReportItemKind::TextBox:
            // The box is drawn before its text, so a fill lies under the text rather than over it.
            drawBox(item);
            useTextPen();
            useFont(item.font);
            painter_.drawText(item.rect, Qt::AlignVCenter | horizontalFlag(item.align), item.text);
            break;
        }
    }

    void drawBorder(const ReportPage& page) {
        usePen(page.borderPen);
        // The border is never filled.
        useBrush(false, 0);
        painter_.drawRect(page.borderRect);
    }

private:
    void drawBox(const ReportItem& item) {
        usePen(item.pen);
        useBrush(item.filled, item.fillColor);
        painter_.drawRect(item.rect);
    }

    // Every outline is black, so text can keep any outline pen that draws at all.
    void useTextPen() {
        // With no pen yet, or one that draws nothing, text gets the default report pen; any other
        // current pen is kept.
        if (!pen_ || penStyleOf(pen_->style) == Qt::NoPen)
            usePen(ReportPen{});
    }

    void usePen(const ReportPen& pen) {
        // When the wanted pen equals the one held, nothing is set.
        if (pen_ && *pen_ == pen)
            return;
        pen_ = pen;
        painter_.setPen(penOf(pen));
    }

    void useBrush(bool filled, qint32 color) {
        // Two unfilled brushes count as equal whatever their colours.
        if (brush_ && brush_->first == filled && (!filled || brush_->second == color))
            return;
        brush_ = std::make_pair(filled, color);
        painter_.setBrush(filled ? QBrush(colorOf(color)) : QBrush(Qt::NoBrush));
    }

    void useFont(const ReportFont& wanted) {
        if (font_ && *font_ == wanted)
            return;
        font_ = wanted;
        const QFont font = twipFont(wanted);
        painter_.setFont(font);
        // The ascent is measured once per font change and reused by each Text item until the font
        // changes again.
        ascent_ = QFontMetricsF(font).ascent();
    }

    QPainter& painter_;
    // What the painter holds now; unset until first used.
    std::optional<ReportFont> font_;
    double ascent_ = 0;
    std::optional<ReportPen> pen_;
    std::optional<std::pair<bool, qint32>> brush_;
};

} // namespace

QPageLayout pageLayoutFor(const ReportPage& page) {
    // A non-zero orientation means the recorded size is landscape. Transposing gives portrait
    // paper: 15840 x 12240 twips becomes 12240 x 15840, which is 612 x 792 points.
    const QSizeF portrait = page.orientation != 0 ? page.size.transposed() : page.size;
    // FuzzyMatch lets a size close to a standard paper take that standard size.
    const QPageSize paper(portrait / 20.0, QPageSize::Point, QString(), QPageSize::FuzzyMatch);
    return QPageLayout(paper,
                       page.orientation != 0 ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

void paintPage(QPainter& painter, const ReportPage& page) {
    ItemPainter items(painter);
    if (page.bordered)
        items.drawBorder(page);
    for (const ReportItem& item : page.items)
        items.paint(item);
}

bool renderPages(QPagedPaintDevice& device, const std::vector<ReportPage>& pages, int first,
                 int last) {
    // The range is clamped to the pages held: first 0 and last 99 with 3 pages paint 1 to 3. An
    // empty range paints nothing and answers true.
    first = std::max(first, 1);
    last = std::min(last, static_cast<int>(pages.size()));
    if (first > last)
        return true;

    // The first page's layout must be set before begin, which opens the first page.
    device.setPageLayout(pageLayoutFor(pages[first - 1]));
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    // The PDF writer at 1440 dpi gives a scale of 1; a 600-dpi printer gives 600/1440.
    const double scale = device.logicalDpiX() / 1440.0;
    for (int number = first; number <= last; ++number) {
        const ReportPage& page = pages[number - 1];
        if (number > first) {
            // Each later page's layout is set before newPage, so that new page gets its own paper
            // and orientation.
            device.setPageLayout(pageLayoutFor(page));
            device.newPage();
        }
        // The transform is reset for each page, so the scale is never applied twice.
        painter.resetTransform();
        painter.scale(scale, scale);
        paintPage(painter, page);
    }
    return painter.end();
}

} // namespace report

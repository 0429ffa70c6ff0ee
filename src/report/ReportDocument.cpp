/*
 * Records report output as display-list items. Each output call copies the current font,
 * alignment, fill and pen into an item on the last page, so later setting changes never alter it.
 * Font metrics are cached per font in a deque whose element addresses stay fixed. The last
 * measured text is also kept, so measuring a cell and then printing it measures only once. Page
 * lifecycle calls keep the previewed page clamped and call previewChanged.
 */
#include "report/ReportDocument.h"

#include "report/ReportError.h"
#include "report/ReportFonts.h"

#include <QStringList>
#include <algorithm>
#include <limits>

namespace report {

ReportDocument::ReportDocument() = default;
ReportDocument::~ReportDocument() = default;

void ReportDocument::setFontName(const QString& name) {
    if (font_.name == name)
        return;
    font_.name = name;
    // Clears the cached metrics pointer; metrics() looks up or measures the new font on its next
    // use. The equality check above stops an unchanged font from forcing that lookup.
    metrics_ = nullptr;
}

void ReportDocument::setFontSize(double points) {
    if (font_.size == points)
        return;
    font_.size = points;
    metrics_ = nullptr;
}

void ReportDocument::setFontBold(bool bold) {
    if (font_.bold == bold)
        return;
    font_.bold = bold;
    metrics_ = nullptr;
}

void ReportDocument::setOrientation(int orientation) {
    // Only pages started later and pageWidth/pageHeight read this, so pages already started keep
    // their orientation.
    orientation_ = orientation;
}

void ReportDocument::setPaperSize(QSizeF twips) {
    paperSize_ = twips;
}

QSizeF ReportDocument::orientedSize() const {
    // Any non-zero orientation swaps the sides, so Letter 12240×15840 becomes 15840×12240.
    return orientation_ != 0 ? paperSize_.transposed() : paperSize_;
}

int ReportDocument::pageWidth() const {
    return qRound(orientedSize().width());
}

int ReportDocument::pageHeight() const {
    return qRound(orientedSize().height());
}

int ReportDocument::setting(ReportSetting which) const {
    switch (which) {
    case ReportSetting::Option14:
        return option14_;
    case ReportSetting::Option17:
        return option17_;
    case ReportSetting::BrushStyle:
        return brushStyle_;
    case ReportSetting::PenStyle:
        return pen_.style;
    case ReportSetting::PenWidth:
        return pen_.width;
    case ReportSetting::PageBorder:
        return pageBorder_;
    case ReportSetting::ZoomMode:
        return zoomMode_;
    }
    // Every enumerator returns above, so only a value outside the enumeration gets here.
    return 0;
}

void ReportDocument::setSetting(ReportSetting which, int value) {
    switch (which) {
    case ReportSetting::Option14:
        option14_ = value;
        break;
    case ReportSetting::Option17:
        option17_ = value;
        break;
    case ReportSetting::BrushStyle:
        brushStyle_ = value;
        break;
    case ReportSetting::PenStyle:
        pen_.style = value;
        break;
    case ReportSetting::PenWidth:
        pen_.width = value;
        break;
    case ReportSetting::PageBorder:
        pageBorder_ = value;
        break;
    // The zoom mode is the only setting that calls previewChanged.
    case ReportSetting::ZoomMode:
        zoomMode_ = value;
        previewChanged();
        break;
    }
}

const QFontMetricsF& ReportDocument::metrics() const {
    if (metrics_)
        return *metrics_;
    const auto known = std::find_if(knownMetrics_.begin(), knownMetrics_.end(),
                                    [this](const auto& entry) { return entry.first == font_; });
    if (known != knownMetrics_.end()) {
        metrics_ = &known->second;
    } else {
        // When the cache is full it is emptied all at once. measuredIn_ is reset because it may
        // point into a dropped entry, and a new entry at the same address would wrongly match the
        // remembered text.
        constexpr size_t MostFonts = 32;
        if (knownMetrics_.size() == MostFonts) {
            knownMetrics_.clear();
            measuredIn_ = nullptr;
        }
        // emplace_back on a deque keeps the addresses of earlier elements valid, so metrics_ and
        // measuredIn_ stay usable as the cache grows.
        metrics_ = &knownMetrics_.emplace_back(font_, QFontMetricsF(twipFont(font_))).second;
    }
    return *metrics_;
}

double ReportDocument::textWidth(const QString& text) const {
    const QFontMetricsF& fm = metrics();
    // The memo is keyed by metrics address and text, so after a font change the address differs
    // and the text is measured again.
    if (measuredIn_ == &fm && measuredText_ == text)
        return measuredWidth_;
    double widest = 0;
    if (!text.contains(QLatin1Char('\n'))) {
        widest = fm.horizontalAdvance(text);
    } else {
        for (const QString& line : text.split(QLatin1Char('\n')))
            widest = std::max(widest, fm.horizontalAdvance(line));
    }
    measuredIn_ = &fm;
    measuredText_ = text;
    measuredWidth_ = widest;
    return widest;
}

double ReportDocument::textHeight(const QString& text) const {
    // Each "\n" adds one line spacing to the height of one line, so two breaks give height + 2 ×
    // lineSpacing.
    const qsizetype breaks = text.count(QLatin1Char('\n'));
    return metrics().height() + static_cast<double>(breaks) * metrics().lineSpacing();
}

ReportItem ReportDocument::makeItem(ReportItemKind kind) const {
    ReportItem item;
    item.kind = kind;
    item.font = font_;
    item.align = textAlign_;
    item.fillColor = fillColor_;
    // BrushStyle 0 fills the box, and any other value leaves it hollow.
    item.filled = brushStyle_ == 0;
    item.pen = pen_;
    return item;
}

ReportPage& ReportDocument::pageForOutput() {
    // Output is refused while closed. While open, startDoc has always added page 1, so back() is
    // valid.
    if (!open_)
        throw ReportError(ReportErrorCode::NoDocument, QStringLiteral("No document is open"));
    return pages_.back();
}

void ReportDocument::printText(const QString& text) {
    ReportPage& page = pageForOutput();
    const double width = textWidth(text);
    const double right = pageWidth() - marginRight_;
    double left = currentX_;
    // The text is centred between the current X and the right margin. With X 1440, the right
    // margin at 10800 and a width of 2000, left is 1440 + (9360 − 2000) / 2 = 5120.
    if (textAlign_ == AlignCentre)
        left = currentX_ + (right - currentX_ - width) / 2;
    else if (textAlign_ == AlignRight)
        left = right - width;

    ReportItem item = makeItem(ReportItemKind::Text);
    item.rect = QRectF(left, currentY_, width, textHeight(text));
    item.text = text;
    page.items.push_back(std::move(item));
    // The next text continues where this one ends, whatever alignment placed it.
    currentX_ = left + width;
}

void ReportDocument::printParagraph(const QString& text) {
    ReportPage& page = pageForOutput();
    // The width is at least one twip, so a current X at or past the right margin still gives a
    // usable wrap width.
    const double width = std::max(1.0, pageWidth() - marginRight_ - currentX_);
    const QRectF wrapped = metrics().boundingRect(
        QRectF(0, 0, width, std::numeric_limits<int>::max()), Qt::TextWordWrap, text);

    ReportItem item = makeItem(ReportItemKind::Paragraph);
    // A paragraph is at least one line high, even when its text is empty.
    item.rect = QRectF(currentX_, currentY_, width, std::max(wrapped.height(), metrics().height()));
    item.text = text;
    currentY_ = item.rect.bottom();
    currentX_ = marginLeft_;
    page.items.push_back(std::move(item));
}

void ReportDocument::rectangle(double x1, double y1, double x2, double y2) {
    ReportPage& page = pageForOutput();
    ReportItem item = makeItem(ReportItemKind::Rectangle);
    // normalized() accepts the corners in any order: (500,800)-(100,200) becomes left 100, top
    // 200, 400 wide and 600 high.
    item.rect = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
    page.items.push_back(std::move(item));
}

void ReportDocument::textBox(const QString& text, double x, double y, double width, double height) {
    ReportPage& page = pageForOutput();
    // This check comes after pageForOutput, so a closed document reports NoDocument before the
    // size is checked.
    if (width < 0 || height < 0)
        throw ReportError(ReportErrorCode::InvalidArgument,
                          QStringLiteral("A text box cannot have a negative size"));
    ReportItem item = makeItem(ReportItemKind::TextBox);
    item.rect = QRectF(x, y, width, height);
    item.text = text;
    page.items.push_back(std::move(item));
}

void ReportDocument::addPage() {
    ReportPage page;
    // The size, orientation, border and pen are copied now, so the page keeps them when the
    // settings change later.
    page.size = orientedSize();
    page.orientation = orientation_ != 0 ? 1 : 0;
    page.bordered = pageBorder_ != 0;
    page.borderRect =
        QRectF(QPointF(marginLeft_, marginTop_),
               QPointF(page.size.width() - marginRight_, page.size.height() - marginBottom_));
    page.borderPen = pen_;
    pages_.push_back(std::move(page));
}

void ReportDocument::startDoc() {
    // Any earlier pages are dropped, whether the document was open or closed.
    pages_.clear();
    open_ = true;
    addPage();
    previewPage_ = 1;
    previewChanged();
}

void ReportDocument::endDoc() {
    if (!open_)
        return;
    open_ = false;
    // Re-applies the 1..pageCount rule to the previewed page before the preview is told.
    clampPreviewPage();
    previewChanged();
}

void ReportDocument::newPage() {
    // This call is made only so that it refuses a closed document; the page it returns is not
    // used.
    pageForOutput();
    addPage();
    previewChanged();
}

int ReportDocument::currentPage() const {
    // While open, the current page is the last one, the page being laid out; while closed, it is
    // the previewed page.
    return open_ ? pageCount() : previewPage_;
}

void ReportDocument::setPreviewPage(int page) {
    previewPage_ = page;
    clampPreviewPage();
    previewChanged();
}

void ReportDocument::clampPreviewPage() {
    // With 3 pages, 9 becomes 3, and 0 or a negative value becomes 1; with no pages the result is
    // 0.
    previewPage_ = pages_.empty() ? 0 : std::clamp(previewPage_, 1, pageCount());
}

} // namespace report

/*
 * Searches a laid-out page's items in the order the page lists them. findText returns the first
 * text that matches, under the chosen kinds and comparison. cellsAt collects every rectangle whose
 * left edge and width match.
 */
#include "ReportPages.h"

namespace testsupport {

const report::ReportItem* findText(const report::ReportPage& page, const QString& text,
                                   TextItems items, TextCompare compare) {
    for (const report::ReportItem& item : page.items) {
        // TextBox items count only under OnPageAndInBoxes.
        const bool kind =
            item.kind == report::ReportItemKind::Text ||
            (items == TextItems::OnPageAndInBoxes && item.kind == report::ReportItemKind::TextBox);
        const QString written = compare == TextCompare::Trimmed ? item.text.trimmed() : item.text;
        if (kind && written == text)
            return &item;
    }
    return nullptr;
}

std::vector<QRectF> cellsAt(const report::ReportPage& page, double left, double width) {
    std::vector<QRectF> cells;
    for (const report::ReportItem& item : page.items) {
        // Only rectangles are kept, and they stay in the page's item order.
        if (item.kind == report::ReportItemKind::Rectangle &&
            qFuzzyCompare(item.rect.left(), left) && qFuzzyCompare(item.rect.width(), width))
            cells.push_back(item.rect);
    }
    return cells;
}

} // namespace testsupport

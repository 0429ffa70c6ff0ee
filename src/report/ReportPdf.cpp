/*
 * Writes pages to a PDF at 1440 dpi through the shared renderer. An empty page list answers false
 * before any writer is built.
 */
#include "report/ReportPdf.h"

#include "report/ReportRenderer.h"

#include <QPdfWriter>

namespace report {

bool writePdf(const std::vector<ReportPage>& pages, const QString& path) {
    if (pages.empty())
        return false;
    QPdfWriter writer(path);
    writer.setResolution(1440);
    writer.setCreator(QStringLiteral("Quorvane"));
    return renderPages(writer, pages, 1, static_cast<int>(pages.size()));
}

} // namespace report

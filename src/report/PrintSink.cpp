/*
 * Prints recorded pages on a high-resolution printer laid out from the first page. The print
 * dialog may be shown first, and only the chosen page range is rendered.
 */
#include "report/PrintSink.h"

#include "report/ReportRenderer.h"

#include <QPrintDialog>
#include <QPrinter>

namespace report {

void DialogPrintSink::print(const std::vector<ReportPage>& pages, bool askFirst, QWidget* parent) {
    if (pages.empty())
        return;
    QPrinter printer(QPrinter::HighResolution);
    // Full-page mode puts the origin at the paper corner, which matches twip positions measured
    // from the paper's edge.
    printer.setFullPage(true);
    printer.setPageLayout(pageLayoutFor(pages.front()));
    const int count = static_cast<int>(pages.size());
    if (askFirst) {
        QPrintDialog dialog(&printer, parent);
        dialog.setMinMax(1, count);
        if (dialog.exec() != QDialog::Accepted)
            return;
    }
    // Without a chosen range, pages 1 through count print; the numbers are 1-based.
    const bool range = printer.printRange() == QPrinter::PageRange;
    renderPages(printer, pages, range ? printer.fromPage() : 1, range ? printer.toPage() : count);
}

} // namespace report

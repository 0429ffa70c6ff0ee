// Where a finished report goes when the user asks to print it.
//
// The report control hands its pages to a PrintSink. The default one asks with the print dialog
// (which also offers printing to a PDF file when no printer is installed) and prints the chosen
// range; tests put in a sink that only records, so that no test ever waits on a dialog.
#pragma once

#include "report/DisplayList.h"

#include <vector>

class QWidget;

namespace report {

class PrintSink {
public:
    virtual ~PrintSink() = default;
    // `askFirst` shows the print dialog before printing; `parent` owns that dialog.
    virtual void print(const std::vector<ReportPage>& pages, bool askFirst, QWidget* parent) = 0;
};

// Prints on a printer chosen in the print dialog, or on the default printer without asking.
class DialogPrintSink final : public PrintSink {
public:
    void print(const std::vector<ReportPage>& pages, bool askFirst, QWidget* parent) override;
};

} // namespace report

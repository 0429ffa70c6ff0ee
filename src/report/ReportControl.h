// The report control that report windows carry (as "VSPrinter"): a report document with its
// preview, printing and PDF output.
//
// Layout goes through the ReportDocument interface; this class adds what needs devices or a
// screen. Invariants:
//  1. The preview always shows the document's previewed page with the document's zoom setting.
//  2. The error state is non-zero only when no output device at all can be opened, or when a
//     test forces it. Printing to a PDF file needs no installed printer, so without a forced
//     state it is 0.
//  3. Printing hands the finished pages to the print sink; while a document is open, or when it
//     has no page, printing does nothing.
#pragma once

#include "report/PrintSink.h"
#include "report/ReportDocument.h"

#include <QWidget>
#include <memory>

namespace report {

class ReportPreview;

class ReportControl : public QWidget, public ReportDocument {
    Q_OBJECT
public:
    explicit ReportControl(QWidget* parent = nullptr);
    ~ReportControl() override;

    int errorState() const { return forcedErrorState_; }
    // Makes errorState() answer `state` (0 returns to the real state); for tests.
    void forceErrorState(int state) { forcedErrorState_ = state; }

    // Prints the finished document; `askFirst` offers the print dialog first.
    void printDoc(bool askFirst);
    // Replaces where printing goes (the print dialog unless set).
    void setPrintSink(std::unique_ptr<PrintSink> sink);

    // Writes the pages to a PDF file; false when there is none or the file cannot be written.
    bool writePdf(const QString& path) const;

    ReportPreview* preview() const { return preview_; }

protected:
    void previewChanged() override;

private:
    ReportPreview* preview_;
    std::unique_ptr<PrintSink> sink_;
    int forcedErrorState_ = 0;
};

} // namespace report

#include "report/ReportControl.h"

#include "report/ReportPdf.h"
#include "report/ReportPreview.h"

#include <QVBoxLayout>

namespace report {

ReportControl::ReportControl(QWidget* parent)
    : QWidget(parent), preview_(new ReportPreview(*this, this)),
      sink_(std::make_unique<DialogPrintSink>()) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(preview_);
}

// The preview reads the document part of this object, which is gone before QWidget deletes
// its children.
ReportControl::~ReportControl() {
    delete preview_;
}

void ReportControl::printDoc(bool askFirst) {
    if (isDocumentOpen() || pages().empty())
        return;
    sink_->print(pages(), askFirst, this);
}

void ReportControl::setPrintSink(std::unique_ptr<PrintSink> sink) {
    sink_ = std::move(sink);
}

bool ReportControl::writePdf(const QString& path) const {
    return report::writePdf(pages(), path);
}

void ReportControl::previewChanged() {
    preview_->refresh();
}

} // namespace report

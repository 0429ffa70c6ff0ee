// The one error type of the report layer.
//
// Thrown when output is asked for while no document is open, or when a drawing operation gets a
// size it cannot draw. Report windows catch it together with the data-access layer's errors and
// show its number and description.
#pragma once

#include <QString>
#include <stdexcept>

namespace report {

enum class ReportErrorCode : int {
    InvalidArgument = 5, // a box of negative width or height
    NoDocument = 482,    // output, or a new page, while no document is open
};

class ReportError : public std::runtime_error {
public:
    ReportError(ReportErrorCode code, const QString& description);

    ReportErrorCode code() const { return code_; }
    int number() const { return static_cast<int>(code_); }
    const QString& description() const { return description_; }

private:
    ReportErrorCode code_;
    QString description_;
};

} // namespace report

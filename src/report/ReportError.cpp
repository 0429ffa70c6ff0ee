/*
 * Stores the code and description; what() answers the description as standard text.
 */
#include "report/ReportError.h"

namespace report {

ReportError::ReportError(ReportErrorCode code, const QString& description)
    : std::runtime_error(description.toStdString()), code_(code), description_(description) {}

} // namespace report

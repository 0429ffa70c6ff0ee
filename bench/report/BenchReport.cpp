/*
 * Gives the benchmark report its repeatable cell texts, which depend only on row and column, and a
 * scratch PDF path in the system temp folder.
 */
#include "BenchReport.h"

#include <QDir>

namespace bench {

QString cellText(int row, int column) {
    switch (column) {
    case 0:
        // Row 1000 gives "M00003": 1000 % 997 is 3, padded with zeros to five digits.
        return QString("M%1").arg(row % 997, 5, 10, QChar('0'));
    case 1:
        return QString(" MODULE%1").arg(row % 37);
    case 2:
        return QString(" Description of item number %1").arg(row);
    case 3:
        return QString::number(row % 90 + 10);
    case 4:
        return QString::number(row * 3.25 + 0.5, 'f', 2);
    default:
        return QString(" /srv/network/site%1/data").arg(row % 13);
    }
}

QString scratchPdfPath(const char* name) {
    return QDir::temp().filePath(QString("quorvane-bench-%1.pdf").arg(name));
}

} // namespace bench

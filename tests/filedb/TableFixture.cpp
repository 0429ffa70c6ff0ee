/*
 * These helpers turn a recordset or a table definition into lists of texts, so tests can compare
 * them with EXPECT_EQ and print the contents when a check fails. walkBack and snapshot each start
 * from an end of the recordset they are given. fieldNames follows the Fields collection order, and
 * describesBadFile looks for a known word in an error description.
 */
#include "TableFixture.h"

using namespace filedb;

namespace filedbtest {

QStringList walkBack(Recordset rs, const QString& field) {
    QStringList values;
    // An empty recordset returns at once, so moveLast is never called on it.
    if (rs.recordCount() == 0)
        return values;
    for (rs.moveLast(); !rs.bof(); rs.movePrevious())
        values << show(rs.collect(field));
    return values;
}

QStringList snapshot(Recordset rs, const QStringList& fields) {
    QStringList rows;
    // Same early return: with no rows, moveFirst is not tried.
    if (rs.recordCount() == 0)
        return rows;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        QStringList parts;
        for (const QString& field : fields)
            parts << field + QLatin1Char('=') + show(rs.collect(field));
        rows << parts.join(QLatin1Char('|'));
    }
    return rows;
}

QStringList fieldNames(const TableDef& table) {
    QStringList names;
    const FieldDefs fields = table.fields();
    for (int i = 0; i < fields.count(); ++i)
        names << fields[i].name();
    return names;
}

bool describesBadFile(const QString& description) {
    // One word is enough, matched regardless of case.
    static const char* const words[] = {"not a database", "format", "damaged", "corrupt",
                                        "malformed"};
    for (const char* word : words) {
        if (description.contains(QLatin1String(word), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace filedbtest

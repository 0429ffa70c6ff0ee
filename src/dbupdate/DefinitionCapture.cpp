// The capture of a target database's current definition into OLDDEF (one row per field) and
// OLDINDEXES (one row per index). Tables whose name begins with "MSYS" in any case are skipped;
// names keep the target's letter case. Neither step yields: a capture is always whole or failed.
#include "DefinitionUpdate.h"

#include "toolkit/FieldValues.h"

namespace dbupdate {

using filedb::Value;

namespace {

// Uppercases only the first four characters, so "msysObjects" and "MSysACEs" are both skipped; a
// name shorter than four characters never matches.
bool isSystemTable(const QString& trimmedName) {
    return trimmedName.left(4).toUpper() == QStringLiteral("MSYS");
}

// Narrows to 16 bits before storing, so a size, type or position above 32767 does not keep its
// value.
Value int16(int n) {
    return Value::integer(static_cast<std::int16_t>(n));
}

// Fills each IKEY column beyond an index's last key field, so unused key slots hold twenty blanks
// rather than Null.
const QString kKeyBlank = QString(20, u' ');

} // namespace

// Walks every table of the target and adds one OLDDEF row per field, in the order the field
// collection lists them.
void DefinitionUpdate::FillTableDef() {
    try {
        filedb::TableDefs tables = dbTARGET_.tableDefs();
        const int tableCount = tables.count();
        for (int t = 0; t < tableCount; ++t) {
            filedb::TableDef table = tables[t];
            const QString tableName = toolkit::trimSpaces(table.name());
            // The name is trimmed before the test, so leading blanks cannot hide the MSYS prefix.
            if (isSystemTable(tableName))
                continue;
            filedb::FieldDefs fields = table.fields();
            const int fieldCount = fields.count();
            for (int f = 0; f < fieldCount; ++f) {
                const filedb::FieldDef field = fields[f];
                rsOLDDEF_.addNew();
                rsOLDDEF_.setCollect(QStringLiteral("TNAME"), tableName);
                rsOLDDEF_.setCollect(QStringLiteral("FNAME"), field.name());
                rsOLDDEF_.setCollect(QStringLiteral("FSIZE"), int16(field.size()));
                rsOLDDEF_.setCollect(QStringLiteral("FTYPE"),
                                     int16(static_cast<int>(field.type())));
                rsOLDDEF_.setCollect(QStringLiteral("OPOS"), int16(field.ordinalPosition()));
                rsOLDDEF_.update();
            }
            // A table with no fields still gets one row, with FNAME " " and zeros, so the capture
            // still records that the table exists.
            if (fieldCount == 0) {
                rsOLDDEF_.addNew();
                rsOLDDEF_.setCollect(QStringLiteral("TNAME"), tableName);
                rsOLDDEF_.setCollect(QStringLiteral("FNAME"), QStringLiteral(" "));
                rsOLDDEF_.setCollect(QStringLiteral("FSIZE"), int16(0));
                rsOLDDEF_.setCollect(QStringLiteral("FTYPE"), int16(0));
                rsOLDDEF_.setCollect(QStringLiteral("OPOS"), int16(0));
                rsOLDDEF_.update();
            }
        }
    } catch (...) {
        // Any exception ends the walk and is reported under the method's name; rows already
        // updated stay in OLDDEF.
        reportFailure(QStringLiteral("FillTableDef"));
    }
}

void DefinitionUpdate::FillIndexDef() {
    try {
        filedb::TableDefs tables = dbTARGET_.tableDefs();
        const int tableCount = tables.count();
        for (int t = 0; t < tableCount; ++t) {
            filedb::TableDef table = tables[t];
            const QString tableName = toolkit::trimSpaces(table.name());
            if (isSystemTable(tableName))
                continue;
            filedb::IndexDefs indexes = table.indexes();
            const int indexCount = indexes.count();
            for (int i = 0; i < indexCount; ++i) {
                const filedb::IndexDef index = indexes[i];
                const QStringList keys = index.fieldNames();
                rsOLDINDEXES_.addNew();
                rsOLDINDEXES_.setCollect(QStringLiteral("TNAME"), tableName);
                rsOLDINDEXES_.setCollect(QStringLiteral("IName"),
                                         toolkit::trimSpaces(index.name()));
                // Joins the key field names with no separator, e.g. CODE and NAME give "CODENAME".
                rsOLDINDEXES_.setCollect(QStringLiteral("KEYSTRING"), keys.join(QString()));
                // Fills IKEY01 to IKEY10, padded to two digits (k = 0 gives "IKEY01"); key fields
                // past the tenth appear only in KEYSTRING.
                for (int k = 0; k < 10; ++k) {
                    rsOLDINDEXES_.setCollect(
                        QStringLiteral("IKEY%1").arg(k + 1, 2, 10, QLatin1Char('0')),
                        k < keys.size() ? keys[k] : kKeyBlank);
                }
                rsOLDINDEXES_.update();
            }
        }
    } catch (...) {
        // As in FillTableDef, a failure stops the walk and is reported once, and rows already
        // written stay in OLDINDEXES.
        reportFailure(QStringLiteral("FillIndexDef"));
    }
}

} // namespace dbupdate

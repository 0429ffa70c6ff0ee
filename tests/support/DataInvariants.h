// The invariants between the rows of a database file, checked through a connection of the test's
// own after other programs and windows have written it: every row that belongs to another
// record has that record, no tag is carried twice, and every tag counter stands above the
// highest tag in use (so the next draw cannot meet a taken tag). Each breach is one text.
#pragma once

#include "filedb/FileDb.h"

#include <QString>
#include <QStringList>

namespace testsupport {

// Rows of `table` whose `field` names no record of `ownerTable` (by its field of the same name).
QStringList orphanRows(filedb::Database db, const QString& table, const QString& field,
                       const QString& ownerTable);

// Tags carried by more than one record of `table`, and a counter in column `column` of the
// one-row `counterTable` (a Null or 0 counts as 1, no row as no counter yet) at or below the
// highest tag in use.
QStringList tagBreaches(filedb::Database db, const QString& table, const QString& column,
                        const QString& counterTable);

// Every invariant of the network database: rights without their user, template items without
// their template, and the tags of users, templates and access items against NETTAGS.
QStringList networkBreaches(filedb::Database db);

// The job sites' tags against DBTAGS (DBPATHS.MDB).
QStringList jobSiteBreaches(filedb::Database db);

} // namespace testsupport

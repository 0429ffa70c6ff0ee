// The tables the browse-list benchmark pages through, built once per run in a temporary folder.
//
// Two files hold the same rows in the same stored order: one made through the data-access layer
// (table MODULES with MODULEID and MODULENAME, index "MODULES" on MODULEID, the shape of the
// modules list), one made directly on SQLite the way a careful hand-written program would (a row
// key, a case-blind index on the code). Codes are unique and inserted in shuffled order, so the
// index order is not the stored order.
#pragma once

#include <QString>

namespace benchaccess {

struct ListTables {
    long rows = 0;
    QString layerPath;
    QString directPath;
};

const ListTables& listTables(long rows);

} // namespace benchaccess

// A network database whose RECORDLOCKS table holds chosen locks, in a fresh working folder, with
// a second connection that plays the suite's other programs placing and releasing locks.
#pragma once

#include "Printers.h"
#include "TempWorkFolder.h"

#include "filedb/FileDb.h"

#include <QString>
#include <vector>

namespace accesstest {

struct Lock {
    filedb::Value tagNo;
    filedb::Value tableName;
    filedb::Value userName;
    filedb::Value timeStamp;
    filedb::Value userTag;
    filedb::Value session;
};

class LockFixture {
public:
    // `count` locks on table "T01", "T02", ... with tag numbers 1, 2, ...
    explicit LockFixture(int count);
    ~LockFixture();

    static Lock numbered(int i);

    QString folder() const { return tmp_.path(); }
    QString path() const { return path_; }

    // Another program's writes.
    void add(const Lock& lock);
    void removeAll();
    // Removes the lock on `tableName`.
    void remove(const QString& tableName);
    // The table names of the locks stored, in index order.
    QStringList storedTables();

private:
    filedb::Recordset locks();

    testsupport::TempWorkFolder tmp_;
    QString path_;
    filedb::Workspace other_;
    filedb::Database otherDb_;
};

} // namespace accesstest

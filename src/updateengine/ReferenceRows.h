// The reference rows of one database, read once from NEWDEF or NEWINDEXES, and the key-group
// look-ups of NameMatch answered from them.
//
// The rows read are those that a seek ">=" on the database's name finds and those after it
// while DBNAME names the same database, in the index's order, with their stored key values.
// Every look-up the engine makes starts with that database's name, so the table's seek would
// land on one of these rows or on the row after them, which names another database and belongs
// to no group: a seek answered from the rows read finds the same row, gives the same answer and
// leaves the same place for the moves that follow. Keys order as the table's text keys do
// (COLLATE NOCASE over the stored text: ASCII letters folded, byte order; Null first).
//
// The rows are a snapshot taken when the database's update begins: the engine never writes the
// reference, and a change another program makes to it is seen by the next database.
#pragma once

#include "NameMatch.h"

#include <QByteArray>
#include <QStringList>
#include <optional>
#include <vector>

namespace dbupdate {

class ReferenceRows {
public:
    // Reads the rows of `dbName` through `rs` in the order of `index`, whose leading key is
    // DBNAME.
    void read(filedb::Recordset& rs, const QString& index, const QString& dbName);

    // seekGroup and inGroup of NameMatch; `keys` start with DBNAME and the name read.
    bool seekGroup(const NameKeys& keys);
    bool inGroup(const NameKeys& keys) const;
    void moveNext();
    // fieldText and fieldInt of NameMatch on the current row.
    QString text(const QString& field) const;
    int number(const QString& field) const;

private:
    struct Row {
        // The stored texts with the ASCII capitals folded, in the order NOCASE compares them;
        // nothing for a Null, which sorts first.
        std::vector<std::optional<QByteArray>> order;
        std::vector<filedb::Value> checked; // through zqNullCheck, as fieldText reads them
    };
    int column(const QString& field) const;
    const Row& current() const;

    QString dbName_;
    QStringList fields_;
    std::vector<Row> rows_;
    size_t at_ = 0; // rows_.size(): past the rows read
};

} // namespace dbupdate

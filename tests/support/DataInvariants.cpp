/*
 * Checks the rows of a database file through the caller's connection and returns each breach as
 * one text; an empty list means none was found. values() gathers a column's non-Null numbers into
 * a multiset, which keeps duplicates. orphanRows checks each child value against the owner's
 * values, and tagBreaches counts repeated tags and compares the counter table's first row with the
 * highest tag. networkBreaches and jobSiteBreaches join these checks for their two databases.
 */
#include "DataInvariants.h"

#include <set>

namespace testsupport {

namespace {

// The values of `field` over every record, Null left out.
std::multiset<std::int64_t> values(filedb::Database db, const QString& table,
                                   const QString& field) {
    std::multiset<std::int64_t> result;
    filedb::Recordset rs = db.openRecordset(table);
    // The count check keeps moveFirst off an empty table, which yields an empty set.
    if (rs.recordCount() > 0) {
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            const filedb::Value v = rs.collect(field);
            if (!v.isNull())
                result.insert(v.toLong());
        }
    }
    rs.close();
    return result;
}

} // namespace

QStringList orphanRows(filedb::Database db, const QString& table, const QString& field,
                       const QString& ownerTable) {
    // The owners are used only for membership, and a child row whose field is Null never reaches
    // the loop.
    const std::multiset<std::int64_t> owners = values(db, ownerTable, field);
    QStringList breaches;
    // Each child value is reported on its own, so two USERRIGHTS rows with USERTAG 7 and no user 7
    // give two texts.
    for (std::int64_t tag : values(db, table, field)) {
        if (owners.count(tag) == 0)
            breaches << QStringLiteral("%1 row with %2 %3 has no %4 record")
                            .arg(table, field)
                            .arg(tag)
                            .arg(ownerTable);
    }
    return breaches;
}

QStringList tagBreaches(filedb::Database db, const QString& table, const QString& column,
                        const QString& counterTable) {
    QStringList breaches;
    const std::multiset<std::int64_t> tags = values(db, table, column);
    // upper_bound jumps past every copy of a value, so each tag is reported once. For {3,5,5,5}
    // the loop visits 3, then 5, and gives "USERLIST tag 5 used 3 times".
    for (auto it = tags.begin(); it != tags.end(); it = tags.upper_bound(*it)) {
        if (tags.count(*it) > 1)
            breaches << QStringLiteral("%1 tag %2 used %3 times")
                            .arg(table)
                            .arg(*it)
                            .arg(tags.count(*it));
    }
    filedb::Recordset counter = db.openRecordset(counterTable);
    // With no counter row, or with no tags in use, the counter is not checked.
    if (counter.recordCount() > 0 && !tags.empty()) {
        counter.moveFirst();
        const filedb::Value v = counter.collect(column);
        // Null or 0 counts as 1. With tags {1,4}, a counter of 4 gives "NETTAGS.USERTAG counter 4
        // is not above USERLIST's highest tag 4", while 5 passes.
        const std::int64_t next = v.isNull() || v.toLong() == 0 ? 1 : v.toLong();
        if (next <= *tags.rbegin())
            breaches << QStringLiteral("%1.%2 counter %3 is not above %4's highest tag %5")
                            .arg(counterTable, column)
                            .arg(next)
                            .arg(table)
                            .arg(*tags.rbegin());
    }
    counter.close();
    return breaches;
}

QStringList networkBreaches(filedb::Database db) {
    const QString counters = QStringLiteral("NETTAGS");
    // The texts come out in this order: orphans first, then the tag checks for users, templates
    // and access items.
    return orphanRows(db, QStringLiteral("USERRIGHTS"), QStringLiteral("USERTAG"),
                      QStringLiteral("USERLIST")) +
           orphanRows(db, QStringLiteral("URTITEMS"), QStringLiteral("URTTAG"),
                      QStringLiteral("URTEMPLATES")) +
           tagBreaches(db, QStringLiteral("USERLIST"), QStringLiteral("USERTAG"), counters) +
           tagBreaches(db, QStringLiteral("URTEMPLATES"), QStringLiteral("URTTAG"), counters) +
           tagBreaches(db, QStringLiteral("USERACCESSITEMS"), QStringLiteral("UAITAG"), counters);
}

QStringList jobSiteBreaches(filedb::Database db) {
    return tagBreaches(db, QStringLiteral("DBPATHS"), QStringLiteral("DBTAG"),
                       QStringLiteral("DBTAGS"));
}

} // namespace testsupport

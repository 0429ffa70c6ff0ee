/*
 * Builds the fixture's network database in a temporary folder, then acts as a second program
 * through its own workspace and database handle. Every read and write opens the RECORDLOCKS table
 * on its RECORDLOCKS index, does its work and closes the recordset again, so no recordset stays
 * open between calls. The constructor empties the table before adding the numbered locks, so the
 * fixture starts with exactly `count` rows.
 */
#include "LockFixture.h"

#include "sample/SampleFolder.h"

namespace accesstest {

LockFixture::LockFixture(int count) {
    path_ = tmp_.file(QStringLiteral("VKTNET.MDB"));
    sample::createNetworkDatabase(path_);
    // A workspace of its own, so the lock rows are written through a connection other than the
    // window's.
    other_ = filedb::DbEngine::createWorkspace(QStringLiteral("wksOTHER"), QStringLiteral("admin"),
                                               QString());
    otherDb_ = other_.openDatabase(path_);
    removeAll();
    for (int i = 1; i <= count; ++i)
        add(numbered(i));
}

LockFixture::~LockFixture() {
    other_.close();
}

Lock LockFixture::numbered(int i) {
    // For example numbered(3) gives tag 3, table "T03", user "user3", minute 03 in the timestamp,
    // user tag 103 and session 203. Zero padding keeps the table names in number order up to 99.
    return {i,
            QStringLiteral("T%1").arg(i, 2, 10, QLatin1Char('0')),
            QStringLiteral("user%1").arg(i),
            QStringLiteral("12/02/2024 9:%1:00 AM").arg(i, 2, 10, QLatin1Char('0')),
            100 + i,
            200 + i};
}

filedb::Recordset LockFixture::locks() {
    filedb::Recordset rs = otherDb_.openRecordset(QStringLiteral("RECORDLOCKS"));
    rs.setIndex(QStringLiteral("RECORDLOCKS"));
    return rs;
}

void LockFixture::add(const Lock& lock) {
    filedb::Recordset rs = locks();
    rs.addNew();
    rs.setCollect(QStringLiteral("TAGNO"), lock.tagNo);
    rs.setCollect(QStringLiteral("TABLENAME"), lock.tableName);
    rs.setCollect(QStringLiteral("RLUSERNAME"), lock.userName);
    rs.setCollect(QStringLiteral("RLTIMESTAMP"), lock.timeStamp);
    rs.setCollect(QStringLiteral("USERTAG"), lock.userTag);
    rs.setCollect(QStringLiteral("Session"), lock.session);
    rs.update();
    rs.close();
}

void LockFixture::removeAll() {
    filedb::Recordset rs = locks();
    // Restarts at the first record after each delete and stops when the count reaches zero, so an
    // empty table deletes nothing.
    while (rs.recordCount() > 0) {
        rs.moveFirst();
        rs.deleteRecord();
    }
    rs.close();
}

void LockFixture::remove(const QString& tableName) {
    filedb::Recordset rs = locks();
    // Seeks with the table name as the only key value and lands on the first entry at or after it.
    // noMatch means no entry qualifies, and then nothing is deleted.
    rs.seek(QStringLiteral(">="), {filedb::Value(tableName)});
    if (!rs.noMatch())
        rs.deleteRecord();
    rs.close();
}

QStringList LockFixture::storedTables() {
    QStringList tables;
    filedb::Recordset rs = locks();
    // Checking the count first keeps moveFirst off an empty recordset.
    if (rs.recordCount() > 0) {
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            tables << rs.fields(QStringLiteral("TABLENAME")).value().toString();
    }
    rs.close();
    return tables;
}

} // namespace accesstest

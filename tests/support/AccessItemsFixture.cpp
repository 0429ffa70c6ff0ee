/*
 * Builds a fresh VKTNET.MDB from the sample in a temporary folder and opens it through a second
 * workspace, "wksOTHER". It then empties the six tables that refer to the sample's access items
 * and fills MODULES, USERACCESSITEMS, NETSETTINGS and NETTAGS from the constructor's arguments.
 * Every helper opens its own recordset through table() and closes it before it returns, so no
 * cursor stays open between calls. The read helpers turn rows into texts or numbers that a test
 * compares with expected vectors.
 */
#include "AccessItemsFixture.h"

#include "sample/SampleFolder.h"

namespace testsupport {

namespace {

// Deletes the first record again and again until the count reaches zero, so the loop never has to
// step on from a record it has just deleted.
void deleteAll(filedb::Recordset rs) {
    while (rs.recordCount() > 0) {
        rs.moveFirst();
        rs.deleteRecord();
    }
    rs.close();
}

} // namespace

AccessItemsFixture::AccessItemsFixture(const QStringList& modules, const std::vector<Item>& items,
                                       std::optional<QString> currentModule, int nextTag) {
    path_ = tmp_.file(QStringLiteral("VKTNET.MDB"));
    sample::createNetworkDatabase(path_);
    other_ = filedb::DbEngine::createWorkspace(QStringLiteral("wksOTHER"), QStringLiteral("admin"),
                                               QString());
    otherDb_ = other_.openDatabase(path_);
    // The sample's template items and rights name the sample's access items, which are gone here.
    for (const char* name :
         {"MODULES", "USERACCESSITEMS", "NETSETTINGS", "NETTAGS", "URTITEMS", "USERRIGHTS"})
        deleteAll(table(QString::fromLatin1(name)));

    // A module text is "CODE|Name": section 0 is what comes before the first '|' and section 1 is
    // everything after it. So "M01|Sales|East" stores M01 and "Sales|East", and a text with no '|'
    // becomes a code with an empty name.
    filedb::Recordset rs = table(QStringLiteral("MODULES"));
    for (const QString& module : modules) {
        rs.addNew();
        rs.setCollect(QStringLiteral("MODULEID"), module.section(u'|', 0, 0));
        rs.setCollect(QStringLiteral("MODULENAME"), module.section(u'|', 1));
        rs.update();
    }
    rs.close();
    for (const Item& item : items)
        addItem(item);
    // With nullopt no row is written, so NETSETTINGS stays empty after the clearing above.
    if (currentModule) {
        rs = table(QStringLiteral("NETSETTINGS"));
        rs.addNew();
        rs.setCollect(QStringLiteral("MODULEID"), *currentModule);
        rs.update();
        rs.close();
    }
    // NETTAGS gets one row; only UAITAG takes the test's value, and the user and template counters
    // start at 1.
    rs = table(QStringLiteral("NETTAGS"));
    rs.addNew();
    rs.setCollect(QStringLiteral("UAITAG"), filedb::Value(nextTag));
    rs.setCollect(QStringLiteral("URTTAG"), filedb::Value(1));
    rs.setCollect(QStringLiteral("USERTAG"), filedb::Value(1));
    rs.update();
    rs.close();
}

// The destructor body runs before any member is destroyed, so the workspace closes while tmp_,
// declared first and destroyed last, still holds the file.
AccessItemsFixture::~AccessItemsFixture() {
    other_.close();
}

// Each call opens a new recordset on the table through the second connection, and the caller must
// close it.
filedb::Recordset AccessItemsFixture::table(const QString& name) {
    return otherDb_.openRecordset(name);
}

void AccessItemsFixture::addItem(const Item& item) {
    filedb::Recordset rs = table(QStringLiteral("USERACCESSITEMS"));
    rs.addNew();
    rs.setCollect(QStringLiteral("UAITAG"), filedb::Value(item.tag));
    rs.setCollect(QStringLiteral("MODULEID"), item.module);
    rs.setCollect(QStringLiteral("UAICODE"), item.code);
    rs.setCollect(QStringLiteral("Desc"), item.desc);
    rs.setCollect(QStringLiteral("FORMNAME"), item.form);
    rs.update();
    rs.close();
}

std::vector<QString> AccessItemsFixture::storedItems() {
    std::vector<QString> rows;
    filedb::Recordset rs = table(QStringLiteral("USERACCESSITEMS"));
    rs.setIndex(QStringLiteral("USERACCESSITEMS"));
    // The count check keeps moveFirst off an empty table, which then yields an empty vector.
    if (rs.recordCount() > 0) {
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            QStringList cells;
            // Fields in this order give rows such as "M01|A01|Add item|FRMITEMS|100".
            for (const char* field : {"MODULEID", "UAICODE", "Desc", "FORMNAME", "UAITAG"})
                cells << rs.collect(QString::fromLatin1(field)).toString();
            rows.push_back(cells.join(u'|'));
        }
    }
    rs.close();
    return rows;
}

QString AccessItemsFixture::bookmarkOf(const QString& code) {
    filedb::Recordset rs = table(QStringLiteral("USERACCESSITEMS"));
    QString found;
    // There is no moveFirst or index here: the walk starts where the recordset opens, and the
    // count check stops it at once on an empty table, leaving `found` empty.
    for (; !rs.eof() && rs.recordCount() > 0; rs.moveNext()) {
        if (rs.collect(QStringLiteral("UAICODE")).toString() == code) {
            found = rs.bookmark();
            break;
        }
    }
    rs.close();
    return found;
}

QString AccessItemsFixture::codeAt(const QString& bookmark) {
    filedb::Recordset rs = table(QStringLiteral("USERACCESSITEMS"));
    // The bookmark must name a record of USERACCESSITEMS, such as one from bookmarkOf().
    rs.setBookmark(bookmark);
    const QString code = rs.collect(QStringLiteral("UAICODE")).toString();
    rs.close();
    return code;
}

std::vector<QString> AccessItemsFixture::storedSettings() {
    std::vector<QString> rows;
    filedb::Recordset rs = table(QStringLiteral("NETSETTINGS"));
    // Gives one text per settings row, and an empty vector when the table has no rows.
    for (; rs.recordCount() > 0 && !rs.eof(); rs.moveNext())
        rows.push_back(rs.collect(QStringLiteral("MODULEID")).toString());
    rs.close();
    return rows;
}

std::vector<int> AccessItemsFixture::storedTags() {
    std::vector<int> rows;
    filedb::Recordset rs = table(QStringLiteral("NETTAGS"));
    for (; rs.recordCount() > 0 && !rs.eof(); rs.moveNext())
        rows.push_back(rs.collect(QStringLiteral("UAITAG")).toLong());
    rs.close();
    return rows;
}

} // namespace testsupport

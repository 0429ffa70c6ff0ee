/*
 * Builds a fresh network database in a temporary folder and opens a second workspace on it that
 * plays another program sharing the file. Every helper reads and writes through that one
 * connection: the add helpers put rows in, empty and deleteWhere take them out, and rows,
 * bookmarks and breaches read the file back.
 */
#include "RightsFixture.h"

#include "DataInvariants.h"

#include "sample/SampleFolder.h"

namespace rightstest {

// The sample database must exist at path_ before the second workspace opens it, and the tables are
// emptied through that connection, so each fixture starts with the listed tables holding no rows.
RightsFixture::RightsFixture() {
    path_ = tmp_.file(QStringLiteral("VKTNET.MDB"));
    sample::createNetworkDatabase(path_);
    other_ = filedb::DbEngine::createWorkspace(QStringLiteral("wksOTHER"), QStringLiteral("admin"),
                                               QString());
    otherDb_ = other_.openDatabase(path_);
    for (const char* table : {"URTEMPLATES", "URTITEMS", "USERLIST", "USERRIGHTS", "NETTAGS",
                              "USERACCESSITEMS", "RECORDLOCKS"})
        empty(QString::fromLatin1(table));
}

RightsFixture::~RightsFixture() {
    other_.close();
}

void RightsFixture::addRow(const QString& table, const testsupport::Row& row) {
    // Writes go through otherDb_, so the window under test meets them as another program's change
    // to the shared file.
    testsupport::addRow(otherDb_.openRecordset(table), row);
}

void RightsFixture::addTemplate(int tag, const QString& code, const QString& name) {
    addRow(QStringLiteral("URTEMPLATES"), {{"URTTAG", tag}, {"URTCODE", code}, {"URTNAME", name}});
}

void RightsFixture::addTemplateItem(int templateTag, int itemTag, bool allowed) {
    addRow(QStringLiteral("URTITEMS"),
           {{"URTTAG", templateTag}, {"UAITAG", itemTag}, {"ALLOWED", allowed}});
}

void RightsFixture::addAccessItem(int tag, const QString& code, const QString& description) {
    addRow(QStringLiteral("USERACCESSITEMS"), {{"UAITAG", tag},
                                               {"MODULEID", QStringLiteral("NET")},
                                               {"UAICODE", code},
                                               {"Desc", description},
                                               {"FORMNAME", QStringLiteral("FRMX")}});
}

void RightsFixture::empty(const QString& table) {
    filedb::Recordset rs = otherDb_.openRecordset(table);
    // Takes the first record again after each delete until the count reaches zero; an empty table
    // skips the loop.
    while (rs.recordCount() > 0) {
        rs.moveFirst();
        rs.deleteRecord();
    }
    rs.close();
}

void RightsFixture::deleteWhere(const QString& table, const QString& field,
                                const filedb::Value& value) {
    filedb::Recordset rs = otherDb_.openRecordset(table);
    if (rs.recordCount() > 0) {
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            // Matches by shown text, so a field and `value` match when testsupport::show prints
            // them alike.
            if (testsupport::show(rs.fields(field).value()) == testsupport::show(value))
                rs.deleteRecord();
        }
    }
    rs.close();
}

QStringList RightsFixture::rows(const QString& table, const QString& index,
                                const QStringList& fields) {
    QStringList result;
    filedb::Recordset rs = otherDb_.openRecordset(table);
    // An empty index keeps the recordset's own order.
    if (!index.isEmpty())
        rs.setIndex(index);
    if (rs.recordCount() > 0) {
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            QStringList texts;
            for (const QString& field : fields)
                texts << testsupport::show(rs.fields(field).value());
            // For fields {URTTAG, UAITAG}, a row holding 1 and 5 gives "1|5".
            result << texts.join(u'|');
        }
    }
    rs.close();
    return result;
}

QStringList RightsFixture::bookmarks(const QString& table, const QString& index) {
    QStringList result;
    filedb::Recordset rs = otherDb_.openRecordset(table);
    // Unlike rows(), an index is always set, so callers must name one.
    rs.setIndex(index);
    if (rs.recordCount() > 0) {
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            result << rs.bookmark();
    }
    rs.close();
    return result;
}

QStringList RightsFixture::breaches() {
    return testsupport::networkBreaches(otherDb_);
}

} // namespace rightstest

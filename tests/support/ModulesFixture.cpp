/*
 * Builds a fresh VKTNET.MDB from the sample in a temporary folder, opens it through a second
 * workspace, clears MODULES and adds the requested number of modules built from code(i) and
 * name(i). Every helper goes through modules(), which sets the MODULES index so that walks follow
 * that index. Each helper closes its recordset before it returns. The destructor closes the
 * workspace while the temporary folder, destroyed last, still exists.
 */
#include "ModulesFixture.h"

#include "sample/SampleFolder.h"

namespace testsupport {

ModulesFixture::ModulesFixture(int modules) {
    path_ = tmp_.file(QStringLiteral("VKTNET.MDB"));
    sample::createNetworkDatabase(path_);
    other_ = filedb::DbEngine::createWorkspace(QStringLiteral("wksOTHER"), QStringLiteral("admin"),
                                               QString());
    otherDb_ = other_.openDatabase(path_);
    deleteAllModules();
    for (int i = 0; i < modules; ++i)
        addModule(code(i), name(i));
}

ModulesFixture::~ModulesFixture() {
    other_.close();
}

QString ModulesFixture::code(int i) {
    // The number is padded to two digits with zeros: 3 gives "M03" and 12 gives "M12"; 100 gives
    // "M100", one character wider.
    return QStringLiteral("M%1").arg(i, 2, 10, QLatin1Char('0'));
}

QString ModulesFixture::name(int i) {
    return QStringLiteral("Module %1").arg(i, 2, 10, QLatin1Char('0'));
}

filedb::Recordset ModulesFixture::modules() {
    filedb::Recordset rs = otherDb_.openRecordset(QStringLiteral("MODULES"));
    rs.setIndex(QStringLiteral("MODULES"));
    return rs;
}

std::vector<QString> ModulesFixture::bookmarks() {
    std::vector<QString> marks;
    filedb::Recordset rs = modules();
    // The count check keeps moveFirst off an empty table, which yields no bookmarks.
    if (rs.recordCount() > 0) {
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            marks.push_back(rs.bookmark());
    }
    rs.close();
    return marks;
}

void ModulesFixture::addModule(const QString& code, const QString& name) {
    filedb::Recordset rs = modules();
    rs.addNew();
    rs.setCollect(QStringLiteral("MODULEID"), code);
    rs.setCollect(QStringLiteral("MODULENAME"), name);
    rs.update();
    rs.close();
}

void ModulesFixture::deleteModule(const QString& bookmark) {
    filedb::Recordset rs = modules();
    // The bookmark must name a record of MODULES, such as one from bookmarks().
    rs.setBookmark(bookmark);
    rs.deleteRecord();
    rs.close();
}

void ModulesFixture::deleteAllModules() {
    filedb::Recordset rs = modules();
    // Deletes the first record until the table is empty, so the loop never steps on from a deleted
    // record.
    while (rs.recordCount() > 0) {
        rs.moveFirst();
        rs.deleteRecord();
    }
    rs.close();
}

std::vector<QString> ModulesFixture::storedModules() {
    std::vector<QString> rows;
    filedb::Recordset rs = modules();
    if (rs.recordCount() > 0) {
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            rows.push_back(rs.collect(QStringLiteral("MODULEID")).toString() + u'|' +
                           rs.collect(QStringLiteral("MODULENAME")).toString());
    }
    rs.close();
    return rows;
}

} // namespace testsupport

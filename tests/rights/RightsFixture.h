// A network database in a fresh working folder with the user-rights tables emptied, and a
// second connection that plays another program reading and writing the same file.
#pragma once

#include "Printers.h"
#include "TableBuilder.h"
#include "TempWorkFolder.h"

#include "filedb/FileDb.h"

#include <QString>
#include <QStringList>

namespace rightstest {

class RightsFixture {
public:
    // VKTNET.MDB in the working folder; the rights tables, NETTAGS and the access items empty.
    RightsFixture();
    ~RightsFixture();

    QString folder() const { return tmp_.path(); }
    const QString& path() const { return path_; }

    void addTemplate(int tag, const QString& code, const QString& name);
    void addTemplateItem(int templateTag, int itemTag, bool allowed);
    void addAccessItem(int tag, const QString& code, const QString& description);
    void addRow(const QString& table, const testsupport::Row& row);
    void empty(const QString& table);
    void deleteWhere(const QString& table, const QString& field, const filedb::Value& value);

    // The rows of `table` in the order of `index`, each as the fields' texts joined by "|"
    // ("<Null>" for a field without a value).
    QStringList rows(const QString& table, const QString& index, const QStringList& fields);
    // The bookmarks of the rows of `table` in the order of `index`.
    QStringList bookmarks(const QString& table, const QString& index);
    // The invariants of the network database that the file breaks (testsupport::networkBreaches).
    QStringList breaches();

private:
    testsupport::TempWorkFolder tmp_;
    QString path_;
    filedb::Workspace other_;
    filedb::Database otherDb_;
};

} // namespace rightstest

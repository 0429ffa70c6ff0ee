// A network database whose MODULES table holds a chosen number of modules, in a fresh working
// folder, with a second connection that plays another program writing to the same file.
#pragma once

#include "Printers.h"
#include "TempWorkFolder.h"

#include "filedb/FileDb.h"

#include <QString>
#include <ostream>
#include <vector>

namespace testsupport {

class ModulesFixture {
public:
    // VKTNET.MDB in the working folder with `modules` modules "M00", "M01", ...
    explicit ModulesFixture(int modules);
    ~ModulesFixture();

    static QString code(int i);
    static QString name(int i);

    const QString& path() const { return path_; }
    QString folder() const { return tmp_.path(); }

    // The bookmarks of the modules in code order, read through another connection.
    std::vector<QString> bookmarks();

    // Another program's writes.
    void addModule(const QString& code, const QString& name);
    void deleteModule(const QString& bookmark);
    void deleteAllModules();
    // The modules as stored, in code order: "CODE|NAME".
    std::vector<QString> storedModules();

private:
    filedb::Recordset modules();

    testsupport::TempWorkFolder tmp_;
    QString path_;
    filedb::Workspace other_;
    filedb::Database otherDb_;
};

} // namespace testsupport

// A network database in a fresh working folder whose modules, access items, settings row and tag
// counter a test chooses, with a second connection that plays another program (or another
// administrator) reading and writing the same file.
#pragma once

#include "Printers.h"
#include "TempWorkFolder.h"

#include "filedb/FileDb.h"

#include <QString>
#include <optional>
#include <vector>

namespace testsupport {

struct Item {
    int tag;
    QString module;
    QString code;
    QString desc;
    QString form;
};

class AccessItemsFixture {
public:
    // VKTNET.MDB in the working folder, with the given modules ("CODE|Name") and items, the
    // settings row naming `currentModule` (none when nullopt) and NETTAGS.UAITAG = `nextTag`.
    AccessItemsFixture(const QStringList& modules, const std::vector<Item>& items,
                       std::optional<QString> currentModule, int nextTag = 100);
    ~AccessItemsFixture();

    QString folder() const { return tmp_.path(); }
    const QString& path() const { return path_; }

    void addItem(const Item& item);
    // The items as stored, in code order within their module: "MODULE|CODE|Desc|FORM|TAG".
    std::vector<QString> storedItems();
    // The bookmark of the first item with this code; empty when there is none.
    QString bookmarkOf(const QString& code);
    // The stored code of the item a bookmark names.
    QString codeAt(const QString& bookmark);

    // MODULEID of the settings rows; NETTAGS.UAITAG of the counter rows.
    std::vector<QString> storedSettings();
    std::vector<int> storedTags();

private:
    filedb::Recordset table(const QString& name);

    testsupport::TempWorkFolder tmp_;
    QString path_;
    filedb::Workspace other_;
    filedb::Database otherDb_;
};

} // namespace testsupport

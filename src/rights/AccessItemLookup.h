// The access item a template item or a user's right names by its tag: its code and description,
// or eight and thirty "?" when the access item has been deleted.
//
// The lookup owns a recordset on USERACCESSITEMS of its caller's database; it seeks on index
// "UAITAG" and leaves the recordset where the seek put it.
#pragma once

#include "filedb/Recordset.h"
#include "filedb/Workspace.h"

#include <QString>
#include <cstdint>

namespace rights {

struct AccessItem {
    bool found = false;
    QString code;        // UAICODE, or "????????"
    QString description; // Desc, or thirty "?"
    std::int32_t tag = 0;
};

class AccessItemLookup {
public:
    void open(filedb::Database& database);
    void close();
    bool isOpen() const { return items_.isOpen(); }

    AccessItem byTag(std::int32_t tag);
    // The first access item with the code in index "UAICODE" order (the seek ignores letter
    // case); not found leaves `found` false and the texts empty.
    AccessItem byCode(const QString& code);
    // The access item at a bookmark; engine failures reach the caller.
    AccessItem atBookmark(const QString& bookmark);

    filedb::Recordset& recordset() { return items_; }

private:
    AccessItem current();

    filedb::Recordset items_;
};

} // namespace rights

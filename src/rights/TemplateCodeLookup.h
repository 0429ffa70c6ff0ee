// The template a user's right was filled from, by the right's template tag: its code, a blank
// for tag 0 (a right entered by hand), or "????????" when the template has been deleted.
#pragma once

#include "filedb/Recordset.h"
#include "filedb/Workspace.h"

#include <QString>
#include <cstdint>

namespace rights {

class TemplateCodeLookup {
public:
    void open(filedb::Database& database);
    void close();

    QString codeOf(std::int32_t templateTag);
    // Whether a template carries the tag.
    bool exists(std::int32_t templateTag);

private:
    filedb::Recordset templates_;
};

} // namespace rights

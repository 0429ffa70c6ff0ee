// One field of a target table brought from the type and size it has to those of the reference.
#pragma once

#include <QString>

namespace dbupdate {

// A field's type and size as the definition tables store them (FTYPE, FSIZE).
struct FieldShape {
    int type = 0;
    int size = 0;
};

struct FieldChange {
    QString table;
    QString field;
    FieldShape from; // as the target holds it
    FieldShape to;   // as the reference defines it

    bool changesType() const { return from.type != to.type; }
};

} // namespace dbupdate

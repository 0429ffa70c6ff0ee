// Key-group look-ups that disregard letter case.
#include "NameMatch.h"

#include "toolkit/FieldValues.h"

namespace dbupdate {

bool sameName(const QString& a, const QString& b) {
    // Both sides are trimmed first, so " Orders" and "ORDERS" are the same name.
    return toolkit::trimSpaces(a).compare(toolkit::trimSpaces(b), Qt::CaseInsensitive) == 0;
}

QString fieldText(const filedb::Recordset& rs, const QString& field) {
    // A Null field reads as whatever zqNullCheck substitutes, and that text is then trimmed.
    return toolkit::trimSpaces(toolkit::zqNullCheck(rs.fields(field)).toString());
}

int fieldInt(const filedb::Recordset& rs, const QString& field) {
    return toolkit::zqNullCheck(rs.fields(field)).toInt();
}

bool inGroup(const filedb::Recordset& rs, const NameKeys& keys) {
    // A closed recordset, or one standing before the first or after the last record, belongs to no
    // group.
    if (!rs.isOpen() || rs.bof() || rs.eof())
        return false;
    for (const auto& [field, key] : keys) {
        if (!sameName(fieldText(rs, field), key))
            return false;
    }
    return true;
}

bool seekGroup(filedb::Recordset& rs, const QString& index, const NameKeys& keys) {
    rs.setIndex(index);
    std::vector<filedb::Value> values;
    for (const auto& key : keys)
        values.emplace_back(key.second);
    // The ">=" seek lands on the first record whose key is not below the given text; inGroup then
    // decides, without regard to case, whether that record is in the group.
    rs.seek(QStringLiteral(">="), values);
    if (rs.noMatch())
        return false;
    return inGroup(rs, keys);
}

} // namespace dbupdate

/*
 * Looks up rows of the user access items table through one recordset opened on the caller's
 * database. byTag and byCode switch to their index and seek; current then reads the code,
 * description and tag from wherever the recordset stands. open must come before any lookup.
 */
#include "rights/AccessItemLookup.h"

#include "toolkit/FieldValues.h"
#include "toolkit/NetTables.h"

namespace rights {

namespace net = toolkit::net;

void AccessItemLookup::open(filedb::Database& database) {
    items_ = database.openRecordset(toolkit::tables::kUserAccessItems);
}

void AccessItemLookup::close() {
    if (items_.isOpen())
        items_.close();
}

AccessItem AccessItemLookup::current() {
    AccessItem item;
    // current always marks the item found; the callers decide beforehand whether a row was
    // reached.
    item.found = true;
    item.code = toolkit::zqNullCheck(items_.fields(net::kUaiCode)).toString();
    item.description = toolkit::zqNullCheck(items_.fields(net::kDesc)).toString();
    item.tag = toolkit::zqNullCheck(items_.fields(net::kUaiTag)).toLong();
    return item;
}

AccessItem AccessItemLookup::byTag(std::int32_t tag) {
    items_.setIndex(net::kUaiTagIndex);
    // An equality seek on the tag index leaves the recordset on the first matching row.
    items_.seek(QStringLiteral("="), {filedb::Value::longValue(tag)});
    if (!items_.noMatch())
        return current();
    // Not found leaves found false but still gives eight and thirty question marks and the tag
    // asked for.
    AccessItem missing;
    missing.code = toolkit::zqRepeatString(QStringLiteral("?"), 8);
    missing.description = toolkit::zqRepeatString(QStringLiteral("?"), 30);
    missing.tag = tag;
    return missing;
}

AccessItem AccessItemLookup::byCode(const QString& code) {
    items_.setIndex(net::kUaiCodeIndex);
    items_.seek(QStringLiteral("="), {filedb::Value(code)});
    // A missing code gives a default item: found false, empty texts and tag 0.
    return items_.noMatch() ? AccessItem{} : current();
}

AccessItem AccessItemLookup::atBookmark(const QString& bookmark) {
    // No match check here: the bookmark's row is read directly, and a failure of setBookmark
    // reaches the caller.
    items_.setBookmark(bookmark);
    return current();
}

} // namespace rights

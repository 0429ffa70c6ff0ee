/*
 * Connects the public schema call to the catalogue's field replacement: it builds the replacement
 * field's description, adapts the caller's SqlStatement binder to the catalogue's statement
 * handle, and runs the change on the database's native connection.
 */
#include "FieldReplacement.h"

#include "Catalogue.h"
#include "NativeConnection.h"
#include "State.h"

namespace filedb {

void replaceField(const Database& db, const QString& table, const QString& field, DataType type,
                  int size, bool allowZeroLength, const QString& valueSql,
                  const std::function<void(SqlStatement&)>& bind,
                  const std::function<void()>& afterFill, QString& failedIndex) {
    detail::Connection& c = nativeConnection(db);
    detail::FieldInfo replacement;
    replacement.name = field;
    replacement.type = type;
    replacement.size = size;
    replacement.allowZeroLength = allowZeroLength;
    // The catalogue binds through its internal statement; a short-lived SqlStatement wrapped
    // around it lets callers bind through the public type.
    const auto bindLent = [&](detail::StatementUse& use) {
        SqlStatement lent(use);
        bind(lent);
    };
    detail::catalogue::replaceField(c, table, field, replacement, valueSql, bindLent, afterFill,
                                    failedIndex);
    // The state is told of the change only when the replacement returned without throwing.
    db.state_->schemaChanged();
}

} // namespace filedb

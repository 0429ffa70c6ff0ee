#include "NativeConnection.h"

#include "Catalogue.h"
#include "State.h"

namespace filedb {

detail::Connection& nativeConnection(const Database& db) {
    if (!db.state_)
        throw DbError(ErrorCode::ObjectClosed, QStringLiteral("The database is closed."));
    return db.state_->live();
}

void replaceField(const Database& db, const QString& table, const QString& field, DataType type,
                  int size, bool allowZeroLength, const QString& valueSql,
                  const std::function<void(detail::StatementUse&)>& bind,
                  const std::function<void()>& afterFill, QString& failedIndex) {
    detail::Connection& c = nativeConnection(db);
    detail::FieldInfo replacement;
    replacement.name = field;
    replacement.type = type;
    replacement.size = size;
    replacement.allowZeroLength = allowZeroLength;
    detail::catalogue::replaceField(c, table, field, replacement, valueSql, bind, afterFill,
                                    failedIndex);
    db.state_->schemaChanged();
}

} // namespace filedb

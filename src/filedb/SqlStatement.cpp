/*
 * Public wrappers over the connection's prepared statements. An SqlStatement either owns a use
 * taken from the connection's cache or borrows one the layer lends; every call forwards to `use_`.
 */
#include "SqlStatement.h"

#include "Catalogue.h"
#include "NativeConnection.h"
#include "Sqlite.h"

namespace filedb {

QString quoteIdentifier(const QString& name) {
    return detail::quoteIdentifier(name);
}

QString rowKeySql() {
    return detail::rowKeySql();
}

SqlStatement::SqlStatement(const Database& db, const QString& sql)
    : owned_(new detail::StatementUse(nativeConnection(db).use(sql))), use_(*owned_) {}

// `owned_` stays empty, so ending this object leaves the lent use to its holder.
SqlStatement::SqlStatement(detail::StatementUse& lent) : use_(lent) {}

SqlStatement::~SqlStatement() = default;

void SqlStatement::bindInt64(int index, std::int64_t value) {
    use_.bindInt64(index, value);
}

void SqlStatement::bindText(int index, const QString& value) {
    use_.bindText(index, value);
}

bool SqlStatement::step() {
    return use_.step();
}

void SqlStatement::run() {
    use_.run();
}

std::int64_t SqlStatement::int64(int column) const {
    return use_.int64(column);
}

void noteSqlWrites(const Database& db) {
    nativeConnection(db).noteLocalWrite();
}

} // namespace filedb

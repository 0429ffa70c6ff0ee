/*
 * Bridges SQLite's scalar-function calls to the program's own bodies. The constructor registers
 * the `call` trampoline with the heap-held body as its user data; on each call SQLite passes its
 * raw values and context, which `call` wraps in SqlArguments and SqlResult before running the
 * body. The body sits behind a unique_ptr so its address stays fixed while registered, and the
 * destructor registers the same name, arity and encoding with no callbacks, which removes it.
 */
#include "SqlFunction.h"

#include "NativeConnection.h"
#include "Sqlite.h"
#include "StoredValue.h"

namespace filedb {

namespace {

// The argument count goes unused: the body reaches arguments by index, so it must read no more
// than the arity it was registered with.
void call(sqlite3_context* context, int, sqlite3_value** values) {
    const auto& body = *static_cast<const SqlFunctionBody*>(sqlite3_user_data(context));
    SqlResult result(context);
    body(SqlArguments(values), result);
}

} // namespace

int SqlArguments::integer(int index) const {
    return sqlite3_value_int(values_[index]);
}

std::optional<Value> SqlArguments::storedAs(int index, DataType type) const {
    sqlite3_value* value = values_[index];
    // Null is caught here, so it gives Value::null() whatever `type` asks for, before any
    // conversion is tried.
    if (sqlite3_value_type(value) == SQLITE_NULL)
        return Value::null();
    // The datum's bytes point into SQLite's value, which lasts only for this call.
    return detail::storedValue(detail::storedDatum(value), type);
}

void SqlResult::setNull() {
    sqlite3_result_null(context_);
}

void SqlResult::setInt64(std::int64_t value) {
    sqlite3_result_int64(context_, value);
}

void SqlResult::setDouble(double value) {
    sqlite3_result_double(context_, value);
}

void SqlResult::setText(const QString& value) {
    const QByteArray utf8 = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the text, because `utf8` is freed when this returns.
    sqlite3_result_text64(context_, utf8.constData(), static_cast<sqlite3_uint64>(utf8.size()),
                          SQLITE_TRANSIENT, SQLITE_UTF8);
}

void SqlResult::setBlob(const QByteArray& value) {
    sqlite3_result_blob64(context_, value.constData(), static_cast<sqlite3_uint64>(value.size()),
                          SQLITE_TRANSIENT);
}

void SqlResult::setError(const QString& message) {
    const QByteArray utf8 = message.toUtf8();
    sqlite3_result_error(context_, utf8.constData(), static_cast<int>(utf8.size()));
}

void SqlResult::setNoMemory() {
    sqlite3_result_error_nomem(context_);
}

SqlFunction::SqlFunction(const Database& db, const char* name, int arguments, SqlFunctionBody body)
    : connection_(nativeConnection(db).handle()), name_(name), arguments_(arguments),
      body_(std::make_unique<SqlFunctionBody>(std::move(body))) {
    // SQLITE_DETERMINISTIC lets SQLite reuse a result for equal arguments, so the body must give
    // the same result each time.
    const int rc = sqlite3_create_function_v2(connection_, name_, arguments_,
                                              SQLITE_UTF8 | SQLITE_DETERMINISTIC, body_.get(), call,
                                              nullptr, nullptr, nullptr);
    // If registration fails the throw leaves the constructor, and the already built body_ is freed
    // with it.
    if (rc != SQLITE_OK)
        detail::throwSqlite(connection_, rc, QStringLiteral("registering %1").arg(name_));
}

SqlFunction::~SqlFunction() {
    // No callbacks under the same name, arity and encoding unregister the function.
    sqlite3_create_function_v2(connection_, name_, arguments_, SQLITE_UTF8, nullptr, nullptr,
                               nullptr, nullptr, nullptr);
}

DbError foreignValueError(const QString& field, const QString& table, const QString& file,
                          DataType type) {
    return detail::foreignValueError(field, table, file, type);
}

} // namespace filedb

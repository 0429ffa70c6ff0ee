// An SQL function of the program's own, registered on an open database's connection, so that a
// set statement can apply a rule of the program to every row it reads. The body is called once
// per call of the function, on the thread running the statement; it reads its arguments and
// gives one result. Nothing may leave the body: a failure is given as the result's error, which
// fails the statement with that message.
#pragma once

#include "DataType.h"
#include "DbError.h"
#include "Value.h"
#include "Workspace.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

namespace filedb {

// The arguments of one call.
class SqlArguments {
public:
    explicit SqlArguments(sqlite3_value** values) : values_(values) {}

    // The argument as a C int, as SQLite converts it.
    int integer(int index) const;
    // The argument as a field of `type` reads it from a column: Null as Null; nothing when it is
    // foreign to the type (StoredValue.h says what each type holds).
    std::optional<Value> storedAs(int index, DataType type) const;

private:
    sqlite3_value** values_;
};

// The result of one call.
class SqlResult {
public:
    explicit SqlResult(sqlite3_context* context) : context_(context) {}

    void setNull();
    void setInt64(std::int64_t value);
    void setDouble(double value);
    void setText(const QString& value);
    void setBlob(const QByteArray& value);
    // The statement fails with `message`.
    void setError(const QString& message);
    void setNoMemory();

private:
    sqlite3_context* context_;
};

using SqlFunctionBody = std::function<void(const SqlArguments&, SqlResult&)>;

// A deterministic function of `arguments` arguments named `name` on the database's connection
// while the object lives; its registration is removed when it goes.
class SqlFunction {
public:
    SqlFunction(const Database& db, const char* name, int arguments, SqlFunctionBody body);
    ~SqlFunction();
    SqlFunction(const SqlFunction&) = delete;
    SqlFunction& operator=(const SqlFunction&) = delete;

private:
    sqlite3* connection_;
    const char* name_;
    int arguments_;
    std::unique_ptr<SqlFunctionBody> body_;
};

// The Corrupt error of a value foreign to the type of `field`, as a read of the field reports it.
DbError foreignValueError(const QString& field, const QString& table, const QString& file,
                          DataType type);

} // namespace filedb

#include "ConversionSql.h"

#include "FieldTypes.h"

#include "filedb/Sqlite.h"

#include <QDate>
#include <cmath>

namespace dbupdate {

using filedb::DataType;
using filedb::Value;

namespace {

void resultText(sqlite3_context* ctx, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_text64(ctx, utf8.constData(), static_cast<sqlite3_uint64>(utf8.size()),
                          SQLITE_TRANSIENT, SQLITE_UTF8);
}

// The value as a column of `type` stores it, as the data layer's binding stores it.
void resultStored(sqlite3_context* ctx, const Value& value, DataType type) {
    const Value v = value.coercedTo(type);
    if (v.isNull() || v.isEmpty()) {
        sqlite3_result_null(ctx);
        return;
    }
    switch (type) {
    case DataType::Boolean:
        sqlite3_result_int64(ctx, v.toBool() ? 1 : 0);
        return;
    case DataType::Byte:
    case DataType::Integer:
    case DataType::Long:
        sqlite3_result_int64(ctx, static_cast<std::int64_t>(filedb::roundHalfEven(v.toDouble())));
        return;
    case DataType::Currency:
        sqlite3_result_int64(ctx, v.currencyUnits());
        return;
    case DataType::Single:
        sqlite3_result_double(ctx, static_cast<float>(v.toDouble()));
        return;
    case DataType::Double:
        sqlite3_result_double(ctx, v.toDouble());
        return;
    case DataType::Date:
        sqlite3_result_double(ctx, v.dateSerial());
        return;
    case DataType::Text:
    case DataType::Memo:
        resultText(ctx, v.toString());
        return;
    case DataType::LongBinary:
    case DataType::Guid: {
        const QByteArray bytes = v.toBytes();
        sqlite3_result_blob64(ctx, bytes.constData(), static_cast<sqlite3_uint64>(bytes.size()),
                              SQLITE_TRANSIENT);
        return;
    }
    }
    sqlite3_result_null(ctx);
}

int intArg(sqlite3_value** argv, int i) {
    return sqlite3_value_int(argv[i]);
}

ConversionTally& tallyOf(sqlite3_context* ctx) {
    return *static_cast<ConversionTally*>(sqlite3_user_data(ctx));
}

// Any exception out of a rule becomes the statement's error: none may cross into SQLite.
template <class Body> void guarded(sqlite3_context* ctx, Body&& body) {
    try {
        body();
    } catch (const filedb::DbError& e) {
        const QByteArray message = e.description().toUtf8();
        sqlite3_result_error(ctx, message.constData(), static_cast<int>(message.size()));
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(ctx);
    } catch (...) {
        sqlite3_result_error(ctx, "conversion failed", -1);
    }
}

// Arguments: oldType, oldSize, newType, newSize, keepNulls, value. A value that the old type
// cannot hold fails the change, as reading it record by record does.
ConversionResult conversionOf(sqlite3_context* ctx, sqlite3_value** argv) {
    const FieldChangeRule change{intArg(argv, 0), intArg(argv, 1), intArg(argv, 2), intArg(argv, 3),
                                 intArg(argv, 4) != 0};
    Value stored;
    try {
        stored = storedValue(argv[5], typeOfCode(change.oldType), tallyOf(ctx).source);
    } catch (const filedb::DbError& e) {
        return ConversionResult::failure(e.code(), e.description());
    }
    return changedFieldValue(change, stored);
}

void convert(sqlite3_context* ctx, int, sqlite3_value** argv) {
    guarded(ctx, [&] {
        ConversionTally& tally = tallyOf(ctx);
        ++tally.rows;
        const ConversionResult r = conversionOf(ctx, argv);
        switch (r.outcome) {
        case ConversionResult::Outcome::Converted:
            tally.cut = tally.cut || r.cut;
            break;
        case ConversionResult::Outcome::Unconvertible:
            tally.lost = true;
            break;
        case ConversionResult::Outcome::Failure:
            if (!tally.failure)
                tally.failure = r;
            throw filedb::DbError(r.error, r.description);
        }
        resultStored(ctx, r.value, typeOfCode(intArg(argv, 2)));
    });
}

void conversionOutcome(sqlite3_context* ctx, int, sqlite3_value** argv) {
    guarded(ctx,
            [&] { sqlite3_result_int(ctx, static_cast<int>(conversionOf(ctx, argv).outcome)); });
}

struct Function {
    const char* name;
    int arguments;
    void (*body)(sqlite3_context*, int, sqlite3_value**);
};

constexpr Function kFunctions[] = {
    {"qv_convert", 6, convert},
    {"qv_conversion_outcome", 6, conversionOutcome},
};

} // namespace

Value storedValue(sqlite3_value* v, DataType type, const ValueSource& source) {
    if (sqlite3_value_type(v) == SQLITE_NULL)
        return Value::null();
    if (auto value = filedb::detail::storedValue(filedb::detail::storedDatum(v), type))
        return std::move(*value);
    throw filedb::detail::foreignValueError(source.field, source.table, source.file, type);
}

ConversionFunctions::ConversionFunctions(sqlite3* db, ConversionTally& tally) : db_(db) {
    for (const Function& f : kFunctions) {
        const int rc =
            sqlite3_create_function_v2(db, f.name, f.arguments, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                       &tally, f.body, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            filedb::detail::throwSqlite(db, rc, QStringLiteral("registering %1").arg(f.name));
    }
}

ConversionFunctions::~ConversionFunctions() {
    for (const Function& f : kFunctions)
        sqlite3_create_function_v2(db_, f.name, f.arguments, SQLITE_UTF8, nullptr, nullptr, nullptr,
                                   nullptr, nullptr);
}

} // namespace dbupdate

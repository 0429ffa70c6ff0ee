/*
 * Registers two SQLite scalar functions that apply a field change rule to one value per call.
 * qv_convert returns the stored form of the changed value and updates a shared tally.
 * qv_conversion_outcome returns only the outcome code. Both read the rule from arguments 0 to 4
 * and the value from argument 5, and guarded turns any exception into an SQL error. The lambdas
 * hold the tally by reference, so the tally must outlive the ConversionFunctions object that
 * registers them.
 */
#include "ConversionSql.h"

#include "FieldTypes.h"

#include <QDate>
#include <cmath>

namespace dbupdate {

using filedb::DataType;
using filedb::Value;

namespace {

using filedb::SqlArguments;
using filedb::SqlResult;

// The value as a column of `type` stores it, as the data layer's binding stores it.
void resultStored(SqlResult& result, const Value& value, DataType type) {
    // The value is coerced to the column's type first. Null and Empty both store as SQL NULL, so
    // an Empty never reaches the switch.
    const Value v = value.coercedTo(type);
    if (v.isNull() || v.isEmpty()) {
        result.setNull();
        return;
    }
    switch (type) {
    case DataType::Boolean:
        // True stores as 1, not -1.
        result.setInt64(v.toBool() ? 1 : 0);
        return;
    case DataType::Byte:
    case DataType::Integer:
    case DataType::Long:
        result.setInt64(static_cast<std::int64_t>(filedb::roundHalfEven(v.toDouble())));
        return;
    case DataType::Currency:
        // Currency stores its integer units, not a double.
        result.setInt64(v.currencyUnits());
        return;
    case DataType::Single:
        // The value is narrowed to float and widened back, so the stored double keeps only single
        // precision.
        result.setDouble(static_cast<float>(v.toDouble()));
        return;
    case DataType::Double:
        result.setDouble(v.toDouble());
        return;
    case DataType::Date:
        // Dates store as their serial number, which is a double.
        result.setDouble(v.dateSerial());
        return;
    case DataType::Text:
    case DataType::Memo:
        result.setText(v.toString());
        return;
    case DataType::LongBinary:
    case DataType::Guid:
        result.setBlob(v.toBytes());
        return;
    }
    // Reached only for a DataType value outside the cases listed above.
    result.setNull();
}

// Any exception out of a rule becomes the statement's error: none may cross into SQLite.
template <class Body> void guarded(SqlResult& result, Body&& body) {
    try {
        body();
    } catch (const filedb::DbError& e) {
        result.setError(e.description());
    } catch (const std::bad_alloc&) {
        result.setNoMemory();
    } catch (...) {
        result.setError(QStringLiteral("conversion failed"));
    }
}

// Arguments 0 to 4: oldType, oldSize, newType, newSize, keepNulls.
FieldChangeRule ruleOf(const SqlArguments& args) {
    return {args.integer(0), args.integer(1), args.integer(2), args.integer(3),
            args.integer(4) != 0};
}

// Argument 5: the value, read as a record-by-record reader of the old field reads it: Null as
// Null, and Corrupt for a value that no field of the type can hold, which fails the change.
ConversionResult conversionOf(const ConversionTally& tally, const FieldChangeRule& change,
                              const SqlArguments& args) {
    std::optional<Value> stored;
    DataType oldType = DataType::Text;
    try {
        oldType = typeOfCode(change.oldType);
        // An empty result means the value fits no field of oldType, and it is reported below under
        // the source's names. A DbError from either call becomes a Failure result.
        stored = args.storedAs(5, oldType);
    } catch (const filedb::DbError& e) {
        return ConversionResult::failure(e.code(), e.description());
    }
    if (!stored) {
        const ValueSource& source = tally.source;
        const filedb::DbError e =
            filedb::foreignValueError(source.field, source.table, source.file, oldType);
        return ConversionResult::failure(e.code(), e.description());
    }
    return changedFieldValue(change, *stored);
}

void convert(ConversionTally& tally, const SqlArguments& args, SqlResult& result) {
    guarded(result, [&] {
        // Every row that reaches the function is counted, including rows that then fail.
        ++tally.rows;
        const FieldChangeRule change = ruleOf(args);
        const ConversionResult r = conversionOf(tally, change, args);
        switch (r.outcome) {
        case ConversionResult::Outcome::Converted:
            // cut stays true once any row has been cut.
            tally.cut = tally.cut || r.cut;
            break;
        case ConversionResult::Outcome::Unconvertible:
            tally.lost = true;
            break;
        case ConversionResult::Outcome::Failure:
            // Only the first failure is kept. The throw then fails the whole statement, and
            // guarded carries the failure's description as the SQL error.
            if (!tally.failure)
                tally.failure = r;
            throw filedb::DbError(r.error, r.description);
        }
        // Reached for both Converted and Unconvertible rows; for an Unconvertible row, r.value is
        // what gets stored.
        resultStored(result, r.value, typeOfCode(change.newType));
    });
}

void conversionOutcome(const ConversionTally& tally, const SqlArguments& args, SqlResult& result) {
    guarded(result, [&] {
        // Reads the tally only to name the source in an error and never changes it, so rows asked
        // about here do not add to the counts.
        result.setInt64(static_cast<int>(conversionOf(tally, ruleOf(args), args).outcome));
    });
}

} // namespace

ConversionFunctions::ConversionFunctions(const filedb::Database& db, ConversionTally& tally)
    : convert_(
          db, "qv_convert", 6,
          [&tally](const SqlArguments& args, SqlResult& result) { convert(tally, args, result); }),
      outcome_(db, "qv_conversion_outcome", 6,
               [&tally](const SqlArguments& args, SqlResult& result) {
                   conversionOutcome(tally, args, result);
               }) {}

} // namespace dbupdate

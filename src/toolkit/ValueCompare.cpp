/*
 * Decides equality through a fixed order of cases: Null, Binary, Guid, both Empty, text, currency,
 * then numbers compared as doubles.
 */
#include "ValueCompare.h"

#include "filedb/DbError.h"

namespace toolkit {

using filedb::Value;
using Kind = filedb::Value::Kind;

bool valuesEqual(const Value& a, const Value& b) {
    // Null on either side is unequal, even Null against Null.
    if (a.isNull() || b.isNull())
        return false;
    if (a.kind() == Kind::Binary || b.kind() == Kind::Binary)
        throw filedb::DbError(filedb::ErrorCode::TypeMismatch, QStringLiteral("Type mismatch"));
    // A Guid equals only another Guid with the same bytes. A Guid against any other non-Null kind
    // throws.
    if (a.kind() == Kind::Guid || b.kind() == Kind::Guid) {
        if (a.kind() != b.kind())
            throw filedb::DbError(filedb::ErrorCode::TypeMismatch, QStringLiteral("Type mismatch"));
        return a.toBytes() == b.toBytes();
    }
    if (a.isEmpty() && b.isEmpty())
        return true;
    const bool aText = a.kind() == Kind::Text;
    const bool bText = b.kind() == Kind::Text;
    if (aText || bText) {
        if (aText && bText)
            return a.toString() == b.toString();
        // One side is text and the other is Empty: they are equal only when the text is "". For
        // example, " " against Empty gives false.
        if (a.isEmpty() || b.isEmpty())
            return (aText ? a : b).toString().isEmpty();
        return false;
    }
    // Two currencies compare by their integer units rather than as doubles.
    if (a.kind() == Kind::Currency && b.kind() == Kind::Currency)
        return a.currencyUnits() == b.currencyUnits();
    return a.toDouble() == b.toDouble();
}

} // namespace toolkit

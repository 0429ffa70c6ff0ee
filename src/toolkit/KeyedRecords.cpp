/*
 * Finds, tests and steps between records of a table recordset whose fields hold a key group. Each
 * function first trims its key list through givenKeys, which keeps the pairs up to the first Empty
 * key and refuses a list over that function's limit. zqSeekBookmark positions by seek and then
 * checks each key exactly. zqNeighborBookmark moves away from a bookmark and asks zqRecordMatches
 * about each neighbour, so the recordset stays wherever the last step put it.
 */
#include "KeyedRecords.h"

#include "FieldValues.h"
#include "ValueCompare.h"

#include "filedb/DbError.h"

namespace toolkit {

namespace {

// The given pairs: those before the first key that is not given, at most `limit` of them.
KeyList givenKeys(const KeyList& keys, std::size_t limit) {
    KeyList given;
    for (const KeyPair& pair : keys) {
        // Pairs after the first Empty key are dropped even when they hold keys: {A, Empty, C}
        // gives just {A}.
        if (pair.key.isEmpty())
            break;
        given.push_back(pair);
    }
    // The limit is checked on the trimmed list, so trailing pairs after an Empty key never count
    // against it.
    if (given.size() > limit)
        throw filedb::DbError(filedb::ErrorCode::InvalidArgument,
                              QStringLiteral("Too many key values"));
    return given;
}

} // namespace

QString zqSeekBookmark(filedb::Recordset& recordset, const QString& indexName,
                       const KeyList& keys) {
    recordset.setIndex(indexName);
    const KeyList given = givenKeys(keys, 6);
    if (given.empty())
        throw filedb::DbError(filedb::ErrorCode::InvalidArgument,
                              QStringLiteral("A key value is required"));
    std::vector<filedb::Value> values;
    for (const KeyPair& pair : given)
        values.push_back(pair.key);
    recordset.seek(QStringLiteral(">="), values);
    if (recordset.noMatch())
        return QString();
    for (const KeyPair& pair : given) {
        // The exact test can refuse what the seek found: a seek for "abc" may stop on "ABC", and
        // then the answer is "".
        if (!valuesEqual(pair.field.value(), pair.key))
            return QString();
    }
    return recordset.bookmark();
}

bool zqRecordMatches(filedb::Recordset& recordset, const KeyList& keys) {
    try {
        // An empty table stands at BOF and EOF; asking for the count would count the table.
        if (recordset.bof() || recordset.eof())
            return false;
        for (const KeyPair& pair : givenKeys(keys, 9)) {
            if (!valuesEqual(zqNullCheck(pair.field), pair.key))
                return false;
        }
        return true;
    } catch (...) {
        return false;
    }
}

QString zqNeighborBookmark(filedb::Recordset& recordset, const QString& bookmark,
                           const KeyList& keys) {
    const KeyList given = givenKeys(keys, 5);
    // Each direction starts again from the bookmark, because moveNext has already left it; a step
    // past the last record stands at EOF, which zqRecordMatches answers False.
    recordset.setBookmark(bookmark);
    recordset.moveNext();
    if (zqRecordMatches(recordset, given))
        return recordset.bookmark();
    recordset.setBookmark(bookmark);
    recordset.movePrevious();
    if (zqRecordMatches(recordset, given))
        return recordset.bookmark();
    return QStringLiteral(" ");
}

} // namespace toolkit

// The one error type of the data-access layer.
//
// Every failing operation throws DbError with a number and a description. Numbers are fixed
// (see ErrorCode) so that callers and tests can tell failures apart; when the cause is an SQLite
// failure, its message is part of the description.
#pragma once

#include <QString>
#include <stdexcept>

namespace filedb {

// Distinct error numbers of the layer.
enum class ErrorCode : int {
    InvalidUseOfNull = 94,       // a Null read as a number, text, date or boolean
    Overflow = 6,                // a number outside its type's range
    TypeMismatch = 13,           // a value that cannot become the asked type
    UpdateWithoutEdit = 3020,    // Update, or a field write, without AddNew or Edit
    NoCurrentIndex = 3019,       // Seek without an index set
    NoCurrentRecord = 3021,      // no current record for the operation
    DuplicateKey = 3022,         // a unique or primary index refused the values
    FileNotFound = 3024,         // the database file does not exist
    TableExists = 3010,          // a table of that name already exists
    TableNotFound = 3078,        // no table of that name
    NotAValidBookmark = 3159,    // the bookmark names no record of this table
    FieldTooSmall = 3163,        // a text longer than its field's size
    RecordDeleted = 3167,        // the current record was deleted
    DuplicateName = 3191,        // a field name used twice in one table, or a key twice in an index
    TableInUse = 3211,           // the table is open in a recordset
    CouldNotUpdateLocked = 3260, // a lock held by another connection refused a write
    FileLocked = 3045,           // a lock held by another program refused an open or a read
    ItemNotFound = 3265,         // no field or index of that name
    FieldInIndex = 3280,         // a field that an index uses cannot be deleted
    NoFields = 3264,             // a table or index without fields
    UnrecognizedFormat = 3343,   // the file is not a database of this layer
    Corrupt = 3049,              // the file is damaged
    InvalidArgument = 3001,      // an argument the operation cannot take
    ObjectClosed = 3420,         // the object was closed or never opened
    DataTypeConversion = 3421,   // a value that the field's type cannot hold
    NotSupported = 3251,         // the operation is not supported on this object
    TransactionState = 3034,     // commit or rollback without a transaction, or nested begin
    ReadOnly = 3027,             // the file cannot be written
    NullInPrimaryKey = 3058,     // a primary key field left Null
    IndexExists = 3375,          // the table already has an index of that name
    PrimaryKeyExists = 3283,     // the table already has a primary key
    InvalidName = 3125,          // not a valid table, field or index name
    DatabaseExists = 3204,       // a new database's file already exists
    Engine = 3146,               // any other engine failure
    DefinitionChanged = 3197,    // another program changed a table's definition under a write
    FileGone = 3043,             // the open file was removed or replaced by another program
};

class DbError : public std::runtime_error {
public:
    DbError(ErrorCode code, const QString& description);

    ErrorCode code() const { return code_; }
    int number() const { return static_cast<int>(code_); }
    const QString& description() const { return description_; }

private:
    ErrorCode code_;
    QString description_;
};

} // namespace filedb

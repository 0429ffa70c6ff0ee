/*
 * Implements table recordsets. A shared RecordsetState holds the table definition, current key and
 * row, position, edit buffer and read-ahead, and every Recordset and Field call reaches it through
 * live(), which brings the definition up to date first. Moves run keyset queries from KeysetQuery:
 * step() serves most moves of a walk from the read-ahead and otherwise calls stepByQuery, which
 * reads the next batch and refills the read-ahead. Writes run between WriteTogether and its
 * commit, after refuseStaleDefinition has compared the definition with the file. Each write then
 * notes a local write, which cached counts and read-ahead records are checked against.
 */
#include "Recordset.h"

#include "DbError.h"
#include "RecordsetState.h"
#include "TextKeys.h"
#include "Workspace.h"

#include <algorithm>

namespace filedb {

using detail::RecordsetState;
using Position = RecordsetState::Position;

namespace detail {

// ---- DatabaseState parts that reach recordsets ----

void DatabaseState::close() {
    // Recordsets are held weakly, so destroyed ones are skipped. Each live one is closed before
    // the connection is reset, so afterwards its connection() answers ObjectClosed.
    for (const auto& weak : recordsets) {
        if (auto rs = weak.lock())
            rs->close();
    }
    recordsets.clear();
    connection.reset();
}

// ---- RecordsetState ----

RecordsetState::~RecordsetState() {
    close();
}

void RecordsetState::close() {
    // A second close, including the destructor's call after an explicit close, does nothing, so
    // openTables::remove runs once to match the single add in openState.
    if (!open)
        return;
    open = false;
    discardEdit();
    openTables::remove(db->path, table.name);
}

Connection& RecordsetState::connection() {
    if (!open)
        throw DbError(ErrorCode::ObjectClosed,
                      QStringLiteral("Object invalid or no longer set: the recordset is closed."));
    return db->live();
}

void RecordsetState::rebuildQuery() {
    // Every statement text depends on the field list and the chosen order, so all are rebuilt
    // together whenever either changes.
    query = std::make_unique<KeysetQuery>(table, indexAt >= 0 ? &table.indexes[indexAt] : nullptr);
    const QString name = quoteIdentifier(table.name);
    QStringList columns, parameters;
    for (size_t i = 0; i < table.fields.size(); ++i) {
        columns << quoteIdentifier(table.fields[i].name);
        parameters << QStringLiteral("?%1").arg(i + 1);
    }
    const int n = static_cast<int>(table.fields.size());
    const QString rowKey = rowKeySql();
    // Column 0 is the row key and column i+1 is field i, the layout readRow and storedRow expect.
    // The single parameter ?1 is the row key.
    loadSql = QStringLiteral("SELECT %1%2 FROM %3 WHERE %1 = ?1")
                  .arg(rowKey, n == 0 ? QString() : u',' + columns.join(u','), name);
    // A table with no fields has no column list to insert into, so the insert falls back to
    // DEFAULT VALUES.
    insertSql = n == 0 ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(name)
                       : QStringLiteral("INSERT INTO %1(%2) VALUES(%3)")
                             .arg(name, columns.join(u','), parameters.join(u','));
    deleteSql = QStringLiteral("DELETE FROM %1 WHERE %2 = ?1").arg(name, rowKey);
    countSql = QStringLiteral("SELECT count(*) FROM %1").arg(name);
    existsSql = QStringLiteral("SELECT EXISTS(SELECT 1 FROM %1)").arg(name);
    // updateSql caches texts by which field positions an update writes. Those positions mean other
    // fields under a new definition, so the cache is emptied.
    updateSql.clear();
    // The held records were read in the old order with the old columns, so none of them may be
    // served any more.
    readAhead.clear();
}

void RecordsetState::takeCurrentSchema() {
    Connection& c = connection();
    // Nothing is reloaded while this recordset's generation still equals the database's schema
    // generation.
    if (generation == db->schemaGeneration)
        return;
    const QString indexName = indexAt >= 0 ? table.indexes[indexAt].name : QString();
    // The data version is taken before the definition is read, so a change that lands during the
    // read shows up later as a newer version, not as one already checked.
    const std::int64_t version = c.dataVersion();
    TableInfo fresh = loadDefinition(c);
    definitionVersion = version;
    // Carry the remembered values over by field name, so a deleted record keeps its place.
    std::vector<Value> remapped(fresh.fields.size(), Value::null());
    for (size_t i = 0; i < fresh.fields.size(); ++i) {
        const int old = table.fieldIndex(fresh.fields[i].name);
        if (old >= 0 && old < static_cast<int>(row.size()))
            remapped[i] = row[old];
    }
    // The outgoing field names are kept under the old generation, so a Field made then can find
    // its field again by name through fieldNameAt.
    std::vector<QString>& names = earlierFieldNames[generation];
    for (const FieldInfo& f : table.fields)
        names.push_back(f.name);
    table = std::move(fresh);
    // The name cache holds column numbers of the old definition.
    namedFields = {};
    row = std::move(remapped);
    // The index is looked up again by name. If it is gone, the recordset falls back to stored
    // order (-1).
    indexAt = indexName.isEmpty() ? -1 : table.indexIndex(indexName);
    generation = db->schemaGeneration;
    discardEdit();
    countKnown = false;
    rebuildQuery();
    // A current record the new definition cannot load becomes Deleted. Its key and remapped row
    // stay, so the next move queries onward from its key tuple.
    if (position == Position::OnRecord && !loadByKey(key))
        position = Position::Deleted;
}

void RecordsetState::refuseStaleDefinition(Connection& c) {
    const std::int64_t version = c.dataVersion();
    // An unchanged data version means nothing in the file changed since the definition was last
    // checked, so no catalogue read is needed.
    if (version == definitionVersion)
        return;
    // Ordinary writes by other programs also move the data version. An equal definition only
    // advances the checked version.
    if (loadDefinition(c) == table) {
        definitionVersion = version;
        return;
    }
    // The next read takes the new definition on; the edit is gone with the old one.
    const QString name = table.name;
    // Bumping the database's generation marks every recordset on this database as out of date,
    // this one included, so each reloads on its next call.
    ++db->schemaGeneration;
    ensureCurrentSchema();
    throw DbError(ErrorCode::DefinitionChanged,
                  QStringLiteral("The definition of table '%1' in '%2' was changed by another "
                                 "program since it was read; nothing was written.")
                      .arg(name, db->path));
}

TableInfo RecordsetState::loadDefinition(Connection& c) const {
    TableInfo full = db->catalogue.requireTable(c, table.name);
    // With a field list, the fields come in the caller's order and the indexes are dropped, so
    // such a recordset has no index to set and walks in stored order.
    if (!onlyFields)
        return full;
    TableInfo some = full;
    some.fields.clear();
    some.indexes.clear();
    for (const QString& name : *onlyFields) {
        const int at = full.fieldIndex(name);
        if (at < 0)
            throw DbError(ErrorCode::ItemNotFound,
                          QStringLiteral("Item not found in this collection: field '%1' of "
                                         "table '%2'.")
                              .arg(name, full.name));
        some.fields.push_back(full.fields[at]);
    }
    return some;
}

const QString& RecordsetState::fieldNameAt(std::uint64_t definition, int column) const {
    if (definition == generation)
        return table.fields[column].name;
    // at() throws std::out_of_range for a generation whose names were never recorded.
    return earlierFieldNames.at(definition)[column];
}

// namedFields is a ring of name-to-column slots. A slot matches only a QString sharing the same
// character data, so an equal name built separately misses here and falls back to
// table.fieldIndex. The search starts one past the last hit: with 4 slots and the last hit at 2,
// the order is 3, 0, 1, 2. New names overwrite slots round-robin at namedFieldsNext.
int RecordsetState::fieldIndex(const QString& name) {
    // A walk names its fields in the same order at every record: look after the last found first.
    for (size_t n = 0; n < namedFields.size(); ++n) {
        const size_t i = (namedFieldsFound + 1 + n) % namedFields.size();
        const NamedField& known = namedFields[i];
        if (known.column >= 0 && known.name.constData() == name.constData() &&
            known.name.size() == name.size()) {
            namedFieldsFound = i;
            return known.column;
        }
    }
    const int at = table.fieldIndex(name);
    if (at >= 0) {
        namedFields[namedFieldsNext] = {name, at};
        namedFieldsFound = namedFieldsNext;
        namedFieldsNext = (namedFieldsNext + 1) % namedFields.size();
    }
    return at;
}

std::vector<bool> RecordsetState::keyNulls() const {
    std::vector<bool> nulls;
    for (int column : query->keyColumns())
        nulls.push_back(row[column].isNull());
    return nulls;
}

// Answers whether the peeked record may carry on the last kept record's key. Text keys compare
// case-insensitively, as the index does, and every other kind compares with Value's ==.
bool RecordsetState::mayShareKey(const std::vector<Value>& a, const std::vector<Value>& b) const {
    for (int column : query->keyColumns()) {
        const Value& x = a[column];
        const Value& y = b[column];
        // Text keys compare as the index does (NOCASE).
        if (x.kind() == Value::Kind::Text && y.kind() == Value::Kind::Text) {
            if (!nocaseEqual(x.toString(), y.toString()))
                return false;
        } else if (!(x == y)) {
            return false;
        }
    }
    return true;
}

std::vector<Value> RecordsetState::keyValues() const {
    std::vector<Value> values;
    for (int column : query->keyColumns())
        values.push_back(row[column]);
    return values;
}

// Serves first, last and seek. An empty text counts as no record. Only the first result row is
// used. Keys bind to ?1..?n with their field types.
bool RecordsetState::fetchInto(const QString& sql, const std::vector<Value>* keys) {
    if (sql.isEmpty())
        return false;
    auto q = connection().use(sql);
    if (keys) {
        const auto& columns = query->keyColumns();
        for (size_t i = 0; i < keys->size(); ++i)
            bindValue(q, static_cast<int>(i) + 1, (*keys)[i], table.fields[columns[i]].type);
    }
    if (!q.step())
        return false;
    std::vector<Value> values = storedRow(q); // a foreign value leaves the position as it was
    // The record lent to row gets its values back before row is replaced, so the read-ahead does
    // not lose them.
    readAhead.takeBack(row);
    key = q.int64(0);
    row = std::move(values);
    position = Position::OnRecord;
    // A record is current, so the recordset is no longer off both ends.
    bothEnds = false;
    return true;
}

bool RecordsetState::serveFromReadAhead(int place) {
    // The record moved from is held without values (rowRead false), so landing on it reads it
    // again by key, and a failed read reports false.
    if (!readAhead.rowReadAt(place))
        return loadByKey(readAhead.keyAt(place));
    readAhead.handTo(place, row);
    key = readAhead.keyAt(place);
    position = Position::OnRecord;
    bothEnds = false;
    return true;
}

// Inline into step: the read-ahead serves most moves of a walk.
inline RecordsetState::ReadAheadStep RecordsetState::stepFromReadAhead(bool forward) {
    // Served means the neighbour came from the held records. End means they reach the end in that
    // direction. QueryPastKey means the current record is known to be the last of its key.
    // Anything else needs an ordinary query.
    if (position != Position::OnRecord)
        return ReadAheadStep::Query;
    const int at = readAhead.place(key, true, connection(), generation, indexAt);
    if (at < 0)
        return ReadAheadStep::Query;
    const int to = forward ? at + 1 : at - 1;
    // When the neighbour is held but can no longer be loaded, this falls through to the end and
    // key checks below.
    if (to >= 0 && to < readAhead.size() && serveFromReadAhead(to))
        return ReadAheadStep::Served;
    if (readAhead.reachesEnd(forward))
        return ReadAheadStep::End;
    return readAhead.keyEndsAt(at, forward) ? ReadAheadStep::QueryPastKey : ReadAheadStep::Query;
}

void RecordsetState::step(bool forward) {
    const ReadAheadStep served = stepFromReadAhead(forward);
    if (served == ReadAheadStep::Served)
        return;
    // stepByQuery answers false when no record lies in that direction.
    if (served != ReadAheadStep::End && stepByQuery(forward, served == ReadAheadStep::QueryPastKey))
        return;
    // An end met among the records read ahead is the end of a table that holds records.
    markEnd(forward ? Position::Eof : Position::Bof, served == ReadAheadStep::End);
}

// Worked example, forward from a record: read starts as [current, no values], and the query
// returns up to 9 rows. With 9 rows the ninth is only a peek: its key is compared with the eighth,
// it is popped, 9 records stay and index 1 is served. Backward from a record, 3 rows in descending
// order are reversed and the current record is appended, giving 4 records; index size-2 = 2 is
// served.
bool RecordsetState::stepByQuery(bool forward, bool pastKey) {
    Connection& c = connection();
    // Outside a transaction the query is its own read: the read-ahead it fills is served to moves
    // alone, and no version is taken, which would cost a second lock.
    const bool versioned = c.inTransaction();
    const std::int64_t version = versioned ? c.dataVersion() : 0;
    const std::vector<Value> keys = keyValues();
    const std::vector<bool> nulls = keyNulls();
    const QString& sql = forward ? (pastKey ? query->nextKey(nulls) : query->next(nulls))
                                 : (pastKey ? query->previousKey(nulls) : query->previous(nulls));
    // The read-ahead is built in place: in move order, with the record moved from at its start
    // for a forward move (at its end for a backward one, after the records are turned round).
    const bool fromRecord = position == Position::OnRecord;
    const size_t before = forward && fromRecord ? 1 : 0;
    std::vector<ReadAhead::Record> read;
    read.reserve(KeysetQuery::kReadAhead + 2);
    if (before)
        read.push_back({key, {}, false});
    bool foreignAhead = false;
    {
        auto q = c.use(sql);
        const auto& columns = query->keyColumns();
        for (size_t i = 0; i < keys.size(); ++i)
            bindValue(q, static_cast<int>(i) + 1, keys[i], table.fields[columns[i]].type);
        // The row-key parameter breaks ties between records with equal keys, so the query resumes
        // exactly after the current record.
        q.bindInt64(query->rowKeyParameter(), key);
        while (q.step()) {
            ReadAhead::Record& record = read.emplace_back();
            record.key = q.int64(0);
            record.row.resize(table.fields.size());
            // The record past the read-ahead only tells whether the last kept key goes on: its
            // key fields are all it needs, and the query that reads it next checks the rest.
            const bool peek = read.size() - before > static_cast<size_t>(KeysetQuery::kReadAhead);
            // A record read ahead that holds a foreign value ends the read-ahead before it, so
            // that the records before it stay reachable and the move onto it reports it.
            try {
                if (peek) {
                    for (int column : columns)
                        readColumn(q, column + 1, table.fields[column], table.name, db->path,
                                   record.row[column]);
                } else {
                    readRow(q, record.row);
                }
            } catch (const DbError&) {
                read.pop_back();
                // When the failing record was the first of the batch, nothing could be served
                // before it, so the move itself reports the error.
                if (read.size() == before)
                    throw;
                foreignAhead = true;
                break;
            }
        }
    }
    // The old records go even when nothing is found; values already lent stay with row.
    readAhead.clear();
    const size_t got = read.size() - before;
    if (got == 0)
        return false;
    // At most kReadAhead rows means the query's limit of kReadAhead plus one was not reached. So 8
    // rows reach the end and 9 do not.
    const bool reachesEnd = !foreignAhead && got <= static_cast<size_t>(KeysetQuery::kReadAhead);
    bool keyEnds = false;
    if (!reachesEnd && !foreignAhead) {
        // Index before + kReadAhead - 1 is the last kept record and read.back() is the peek. A
        // differing key lets the next query skip straight past that key.
        keyEnds = !mayShareKey(read[before + KeysetQuery::kReadAhead - 1].row, read.back().row);
        read.pop_back();
    }
    if (!forward) {
        std::reverse(read.begin(), read.end());
        // After reversing, the records are in index order, and the record moved from goes last,
        // next to its nearer neighbour.
        if (fromRecord)
            read.push_back({key, {}, false});
    }
    readAhead.fill(std::move(read), forward, reachesEnd, keyEnds,
                   {version, versioned, c.localWrites(), generation, indexAt});
    const int size = readAhead.size();
    // Forward, the record just past the one moved from is at 1, or at 0 from a Deleted position.
    // Backward, it sits just before the appended record, or is the last one.
    serveFromReadAhead(forward ? (fromRecord ? 1 : 0) : size - (fromRecord ? 2 : 1));
    return true;
}

// Texts are cached by the set of written fields. Values bind as ?1..?w and the row key as ?(w+1):
// writing fields 2 and 5 gives SET f2 = ?1, f5 = ?2 WHERE rowkey = ?3. With nothing written, a
// no-op assignment of the row key still runs, so changes() still tells whether the record exists.
const QString& RecordsetState::updateText(const std::vector<int>& written) {
    std::vector<bool> shape(table.fields.size(), false);
    for (int i : written)
        shape[i] = true;
    auto it = updateSql.find(shape);
    if (it != updateSql.end())
        return it->second;
    const QString name = quoteIdentifier(table.name);
    QStringList assignments;
    for (size_t w = 0; w < written.size(); ++w)
        assignments << QStringLiteral("%1 = ?%2")
                           .arg(quoteIdentifier(table.fields[written[w]].name))
                           .arg(w + 1);
    const QString sql =
        written.empty()
            ? QStringLiteral("UPDATE %1 SET %2 = %2 WHERE %2 = ?1").arg(name, rowKeySql())
            : QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?%4")
                  .arg(name, assignments.join(u','), rowKeySql())
                  .arg(written.size() + 1);
    return updateSql.emplace(std::move(shape), sql).first->second;
}

// The record is read fully before any state changes, so a missing key or a failing value leaves
// key, row and position as they were.
bool RecordsetState::loadByKey(std::int64_t rowKey) {
    auto q = connection().use(loadSql);
    q.bindInt64(1, rowKey);
    if (!q.step())
        return false;
    std::vector<Value> values = storedRow(q);
    readAhead.takeBack(row);
    key = rowKey;
    row = std::move(values);
    position = Position::OnRecord;
    bothEnds = false;
    return true;
}

Value RecordsetState::storedField(const StatementUse& q, int column, size_t field) const {
    return columnValue(q, column, table.fields[field], table.name, db->path);
}

std::vector<Value> RecordsetState::storedRow(const StatementUse& q) const {
    std::vector<Value> values(table.fields.size());
    readRow(q, values);
    return values;
}

void RecordsetState::readRow(const StatementUse& q, std::vector<Value>& values) const {
    for (size_t i = 0; i < table.fields.size(); ++i)
        readColumn(q, static_cast<int>(i) + 1, table.fields[i], table.name, db->path, values[i]);
}

void RecordsetState::markEnd(Position end, bool holdsRecords) {
    position = end;
    if (holdsRecords) {
        bothEnds = false;
        return;
    }
    // Off one end of a table that holds nothing is off both ends.
    auto q = connection().use(existsSql);
    q.step();
    bothEnds = q.int64(0) == 0;
}

} // namespace detail

namespace {

// Reported when a move or field read finds the position at BOF or EOF.
[[noreturn]] void throwNoCurrentRecord() {
    throw DbError(ErrorCode::NoCurrentRecord, QStringLiteral("No current record."));
}

[[noreturn]] void throwDeleted() {
    throw DbError(ErrorCode::RecordDeleted, QStringLiteral("Record is deleted."));
}

// Each public call below goes through here, so ensureCurrentSchema runs before any of them reads
// the table or the position.
RecordsetState& live(const std::shared_ptr<RecordsetState>& state) {
    if (!state)
        throw DbError(
            ErrorCode::ObjectClosed,
            QStringLiteral("Object invalid or no longer set: the recordset is not open."));
    state->ensureCurrentSchema();
    return *state;
}

int fieldNamed(RecordsetState& s, const QString& name) {
    const int at = s.fieldIndex(name);
    if (at < 0)
        throw DbError(ErrorCode::ItemNotFound,
                      QStringLiteral("Item not found in this collection: field '%1' of table '%2'.")
                          .arg(name, s.table.name));
    return at;
}

// A field's value as the program sees it: the edit buffer while editing, else the current record.
const Value& currentValue(const RecordsetState& s, int column) {
    // While editing, the buffer answers even when the current record has been deleted meanwhile.
    if (s.editMode != dbEditNone)
        return s.buffer[column];
    if (s.position == Position::Deleted)
        throwDeleted();
    if (s.position != Position::OnRecord)
        throwNoCurrentRecord();
    return s.row[column];
}

// A value put into the edit buffer, converted to its field's type.
void setBuffered(RecordsetState& s, int column, const Value& value) {
    if (s.editMode == dbEditNone)
        throw DbError(ErrorCode::UpdateWithoutEdit,
                      QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    // The value is converted to the field's type when set. The dirty mark makes update() write
    // this field.
    s.buffer[column] = value.coercedTo(s.table.fields[column].type);
    s.dirty[column] = true;
}

} // namespace

// ---- Database::openRecordset ----

namespace {

// The order matters. The table name must be set before loadDefinition looks it up, the data
// version is taken before that read, and the query texts are built before the first fetch.
std::shared_ptr<RecordsetState> openState(const std::shared_ptr<detail::DatabaseState>& db,
                                          const QString& tableName,
                                          std::optional<QStringList> onlyFields) {
    if (!db)
        throw DbError(ErrorCode::ObjectClosed,
                      QStringLiteral("Object invalid or no longer set: the database is not open."));
    detail::Connection& c = db->live();
    auto rs = std::make_shared<RecordsetState>();
    rs->db = db;
    rs->definitionVersion = c.dataVersion();
    rs->table.name = tableName;
    rs->onlyFields = std::move(onlyFields);
    rs->table = rs->loadDefinition(c);
    rs->generation = db->schemaGeneration;
    rs->rebuildQuery();
    detail::openTables::add(db->path, rs->table.name);
    // Expired entries are pruned here, so the list does not grow with every open.
    std::erase_if(db->recordsets, [](const auto& weak) { return weak.expired(); });
    db->recordsets.push_back(rs);
    // An empty table leaves the recordset at BOF with bothEnds set, so bof() and eof() both answer
    // true.
    if (!rs->fetchInto(rs->query->first(), nullptr)) {
        rs->position = Position::Bof;
        rs->bothEnds = true;
    }
    return rs;
}

} // namespace

// Only table recordsets are accepted; the trailing arguments are ignored.
Recordset Database::openRecordset(const QString& tableName, int type, int, int) {
    if (type != dbOpenTable)
        throw DbError(ErrorCode::NotSupported,
                      QStringLiteral("Only table recordsets are supported."));
    return Recordset(openState(state_, tableName, std::nullopt));
}

Recordset Database::openRecordset(const QString& tableName, const QStringList& fields) {
    return Recordset(openState(state_, tableName, fields));
}

// ---- Recordset ----

Recordset::Recordset(std::shared_ptr<RecordsetState> state) : state_(std::move(state)) {}

QString Recordset::name() const {
    return live(state_).table.name;
}

bool Recordset::isOpen() const {
    // Does not go through live(), so it neither refreshes the definition nor throws on a null
    // state.
    return state_ && state_->open && state_->db->connection;
}

long Recordset::recordCount() const {
    RecordsetState& s = live(state_);
    detail::Connection& c = s.connection();
    const std::int64_t version = c.dataVersion();
    // The cached count holds while neither another program's writes (data version) nor this
    // connection's own writes (localWrites) have moved. update() and deleteRecord() adjust a
    // current count in place: 10 records plus one add answers 11 without a query.
    if (!s.countKnown || s.countDataVersion != version || s.countLocalWrites != c.localWrites()) {
        auto q = c.use(s.countSql);
        q.step();
        s.count = static_cast<long>(q.int64(0));
        s.countKnown = true;
        s.countDataVersion = version;
        s.countLocalWrites = c.localWrites();
    }
    return s.count;
}

Value Recordset::maximum(const QString& fieldName) const {
    RecordsetState& s = live(state_);
    const int at = s.table.fieldIndex(fieldName);
    if (at < 0)
        throw DbError(ErrorCode::ItemNotFound,
                      QStringLiteral("Item not found in this collection: field '%1' of table '%2'.")
                          .arg(fieldName, s.table.name));
    const detail::FieldInfo& field = s.table.fields[at];
    auto q = s.connection().use(
        QStringLiteral("SELECT max(%1) FROM %2")
            .arg(detail::quoteIdentifier(field.name), detail::quoteIdentifier(s.table.name)));
    q.step();
    // The max() result is converted as the field's stored value, at column 0.
    return s.storedField(q, 0, static_cast<size_t>(at));
}

QString Recordset::index() const {
    RecordsetState& s = live(state_);
    return s.indexAt >= 0 ? s.table.indexes[s.indexAt].name : QString();
}

void Recordset::setIndex(const QString& indexName) {
    RecordsetState& s = live(state_);
    const int at = s.table.indexIndex(indexName);
    if (at < 0)
        throw DbError(
            ErrorCode::ItemNotFound,
            QStringLiteral("'%1' isn't an index in table '%2'.").arg(indexName, s.table.name));
    // The edit is dropped even when the index stays the same.
    s.discardEdit();
    if (at == s.indexAt)
        return; // the order and its prepared texts stay as they are
    s.indexAt = at;
    s.rebuildQuery();
}

// The comparison is trimmed, so " >= " is accepted. The keys fill the first 1 to n key fields and
// are converted to those fields' types. Their Null pattern picks the prepared text. With an index
// on (a, b), seek(">=", {5}) compares a alone.
void Recordset::seek(const QString& op, const std::vector<Value>& keys) {
    RecordsetState& s = live(state_);
    if (s.indexAt < 0)
        throw DbError(ErrorCode::NoCurrentIndex,
                      QStringLiteral("Operation invalid without a current index."));
    detail::SeekOp seekOp;
    const QString o = op.trimmed();
    if (o == u"=")
        seekOp = detail::SeekOp::Equal;
    else if (o == u">=")
        seekOp = detail::SeekOp::GreaterEqual;
    else if (o == u">")
        seekOp = detail::SeekOp::Greater;
    else if (o == u"<=")
        seekOp = detail::SeekOp::LessEqual;
    else if (o == u"<")
        seekOp = detail::SeekOp::Less;
    else
        throw DbError(ErrorCode::InvalidArgument,
                      QStringLiteral("Invalid Seek comparison '%1'.").arg(op));
    const auto& columns = s.query->keyColumns();
    if (keys.empty() || keys.size() > columns.size())
        throw DbError(ErrorCode::InvalidArgument,
                      QStringLiteral("Seek takes 1 to %1 key values for index '%2'.")
                          .arg(columns.size())
                          .arg(s.table.indexes[s.indexAt].name));
    std::vector<Value> typed;
    std::vector<bool> nulls;
    for (size_t i = 0; i < keys.size(); ++i) {
        typed.push_back(keys[i].coercedTo(s.table.fields[columns[i]].type));
        nulls.push_back(typed.back().isNull());
    }
    s.discardEdit();
    s.noMatch = !s.fetchInto(s.query->seek(seekOp, nulls), &typed);
    // Without a match, key and row are untouched, but the position becomes EOF.
    if (s.noMatch)
        s.position = Position::Eof;
}

bool Recordset::noMatch() const {
    return live(state_).noMatch;
}

void Recordset::moveFirst() {
    RecordsetState& s = live(state_);
    s.discardEdit();
    // An empty table leaves the position at EOF, with markEnd working out bothEnds, before the
    // error is thrown.
    if (!s.fetchInto(s.query->first(), nullptr)) {
        s.markEnd(Position::Eof);
        throwNoCurrentRecord();
    }
    s.noMatch = false;
}

void Recordset::moveLast() {
    RecordsetState& s = live(state_);
    s.discardEdit();
    if (!s.fetchInto(s.query->last(), nullptr)) {
        s.markEnd(Position::Eof);
        throwNoCurrentRecord();
    }
    s.noMatch = false;
}

namespace {

// One record on in move order (forward) or back. From the end it moves away from, it enters at
// the first (last) record; at the end it moves towards, there is no current record.
void moveOne(RecordsetState& s, bool forward) {
    // Runs on any position: at the end being moved towards it throws, and at the other end it
    // fetches the first or last record.
    const Position towards = forward ? Position::Eof : Position::Bof;
    s.discardEdit();
    if (s.position == towards)
        throwNoCurrentRecord();
    if (s.position == (forward ? Position::Bof : Position::Eof)) {
        if (!s.fetchInto(forward ? s.query->first() : s.query->last(), nullptr)) {
            s.markEnd(towards);
            throwNoCurrentRecord();
        }
    } else {
        s.step(forward);
    }
    s.noMatch = false;
}

} // namespace

void Recordset::moveNext() {
    moveOne(live(state_), true);
}

void Recordset::movePrevious() {
    moveOne(live(state_), false);
}

bool Recordset::bof() const {
    const RecordsetState& s = live(state_);
    return s.position == Position::Bof || s.bothEnds;
}

bool Recordset::eof() const {
    const RecordsetState& s = live(state_);
    return s.position == Position::Eof || s.bothEnds;
}

QString Recordset::bookmark() const {
    const RecordsetState& s = live(state_);
    if (s.position != Position::OnRecord)
        throwNoCurrentRecord();
    // The bookmark is the row key in decimal text.
    return QString::number(s.key);
}

void Recordset::setBookmark(const QString& bookmark) {
    RecordsetState& s = live(state_);
    s.discardEdit();
    bool ok = false;
    const qlonglong rowKey = bookmark.toLongLong(&ok);
    // place() with forMove false answers -1 outside a transaction, so there a bookmark is always
    // read again by key.
    const int cached =
        ok ? s.readAhead.place(rowKey, false, s.connection(), s.generation, s.indexAt) : -1;
    // Text that is not a number, or a key of 0 or below, is refused without a read, as is a key
    // whose record is gone.
    if (!(cached >= 0 && s.serveFromReadAhead(cached)) &&
        (!ok || rowKey <= 0 || !s.loadByKey(rowKey)))
        throw DbError(ErrorCode::NotAValidBookmark, QStringLiteral("Not a valid bookmark."));
    s.noMatch = false;
}

QString Recordset::lastModified() const {
    const RecordsetState& s = live(state_);
    if (!s.lastModified)
        throw DbError(ErrorCode::NoCurrentRecord,
                      QStringLiteral("No record has been added or changed yet."));
    return QString::number(*s.lastModified);
}

int Recordset::fieldCount() const {
    return static_cast<int>(live(state_).table.fields.size());
}

Field Recordset::fields(int position) const {
    const RecordsetState& s = live(state_);
    if (position < 0 || position >= static_cast<int>(s.table.fields.size()))
        throw DbError(ErrorCode::ItemNotFound,
                      QStringLiteral("Item not found in this collection: field %1.").arg(position));
    return Field(state_, position);
}

Field Recordset::fields(const QString& name) const {
    return Field(state_, fieldNamed(live(state_), name));
}

Value Recordset::collect(const QString& name) const {
    RecordsetState& s = live(state_);
    return currentValue(s, fieldNamed(s, name));
}

void Recordset::setCollect(const QString& name, const Value& value) {
    RecordsetState& s = live(state_);
    setBuffered(s, fieldNamed(s, name), value);
}

void Recordset::addNew() {
    RecordsetState& s = live(state_);
    // A recordset over some fields holds no values for the rest, so it refuses new records.
    if (s.onlyFields)
        throw DbError(ErrorCode::NotSupported,
                      QStringLiteral("A recordset over some fields of table '%1' takes no new "
                                     "record.")
                          .arg(s.table.name));
    s.editMode = dbEditAdd;
    // The buffer starts all Null with nothing dirty. The position does not change.
    s.buffer.assign(s.table.fields.size(), Value::null());
    s.dirty.assign(s.table.fields.size(), false);
}

void Recordset::edit() {
    RecordsetState& s = live(state_);
    if (s.position == Position::Deleted)
        throwDeleted();
    if (s.position != Position::OnRecord)
        throwNoCurrentRecord();
    s.editMode = dbEditInProgress;
    // The buffer starts as a copy of the current row, so a primary key the caller leaves untouched
    // is checked below with its stored values.
    s.buffer = s.row;
    s.dirty.assign(s.table.fields.size(), false);
}

void Recordset::update() {
    RecordsetState& s = live(state_);
    if (s.editMode == dbEditNone)
        throw DbError(ErrorCode::UpdateWithoutEdit,
                      QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    // Checks run before any write: only dirty fields are checked for fit, then every primary-key
    // field in the buffer must be non-Null.
    for (size_t i = 0; i < s.table.fields.size(); ++i) {
        if (s.dirty[i])
            detail::checkFits(s.table.fields[i], s.buffer[i]);
    }
    for (const detail::IndexInfo& ix : s.table.indexes) {
        if (!ix.primary)
            continue;
        for (const QString& keyField : ix.fields) {
            if (s.buffer[s.table.fieldIndex(keyField)].isNull())
                throw DbError(
                    ErrorCode::NullInPrimaryKey,
                    QStringLiteral("Index or primary key cannot contain a Null value (field '%1').")
                        .arg(keyField));
        }
    }
    detail::Connection& c = s.connection();
    // Every write happens between here and commit(). Each throw below, stale definition and
    // deleted record included, comes before commit().
    detail::WriteTogether write(c);
    s.refuseStaleDefinition(c);
    const int n = static_cast<int>(s.table.fields.size());
    // Worked out before the write, while localWrites still equals the value the count was taken
    // at.
    const bool countWasCurrent = s.countKnown && s.countLocalWrites == c.localWrites();
    if (s.editMode == dbEditAdd) {
        {
            auto q = c.use(s.insertSql);
            for (int i = 0; i < n; ++i)
                detail::bindValue(q, i + 1, s.buffer[i], s.table.fields[i].type);
            q.run();
        }
        const std::int64_t added = c.lastInsertRowId();
        write.commit();
        // Noting the write makes held records and cached counts fail their localWrites check
        // unless they are brought up to date here.
        c.noteLocalWrite();
        if (countWasCurrent) {
            ++s.count;
            s.countLocalWrites = c.localWrites();
        }
        s.lastModified = added;
        s.discardEdit();
        // With no record current, the new one becomes current, so that a caller can go on
        // working with the record it has just added to an empty table.
        if (s.position != Position::OnRecord)
            s.loadByKey(added);
    } else {
        // Only the fields set since Edit are written, so untouched keys keep their index entries.
        std::vector<int> written;
        for (int i = 0; i < n; ++i) {
            if (s.dirty[i])
                written.push_back(i);
        }
        const int keyParameter = static_cast<int>(written.size()) + 1;
        const QString& sql = s.updateText(written);
        {
            auto q = c.use(sql);
            for (size_t w = 0; w < written.size(); ++w)
                detail::bindValue(q, static_cast<int>(w) + 1, s.buffer[written[w]],
                                  s.table.fields[written[w]].type);
            q.bindInt64(keyParameter, s.key);
            q.run();
        }
        // No row changed means the record was removed since it became current, so the update
        // reports RecordDeleted.
        if (c.changes() == 0)
            throwDeleted();
        write.commit();
        c.noteLocalWrite();
        if (countWasCurrent)
            s.countLocalWrites = c.localWrites();
        s.lastModified = s.key;
        for (int i : written)
            s.row[i] = detail::storedForm(s.buffer[i], s.table.fields[i].type);
        s.discardEdit();
    }
}

void Recordset::cancelUpdate() {
    RecordsetState& s = live(state_);
    s.discardEdit();
}

void Recordset::deleteRecord() {
    RecordsetState& s = live(state_);
    if (s.position == Position::Deleted)
        throwDeleted();
    if (s.position != Position::OnRecord)
        throwNoCurrentRecord();
    s.discardEdit();
    detail::Connection& c = s.connection();
    detail::WriteTogether write(c);
    s.refuseStaleDefinition(c);
    const bool countWasCurrent = s.countKnown && s.countLocalWrites == c.localWrites();
    {
        auto q = c.use(s.deleteSql);
        q.bindInt64(1, s.key);
        q.run();
    }
    if (c.changes() == 0)
        throwDeleted();
    write.commit();
    c.noteLocalWrite();
    if (countWasCurrent) {
        --s.count;
        s.countLocalWrites = c.localWrites();
    }
    // Key and row stay, so a following move continues from the deleted record's key tuple.
    s.position = Position::Deleted;
}

int Recordset::editMode() const {
    return live(state_).editMode;
}

void Recordset::close() {
    if (state_)
        state_->close();
}

// ---- Field ----

Field::Field(std::shared_ptr<RecordsetState> state, int column)
    : state_(std::move(state)), column_(column), generation_(state_->generation),
      madeGeneration_(generation_), madeColumn_(column) {}

// A Field remembers its column and the generation it was made in. After a definition change it
// finds its column again by the name the field had when made. For example, "Price" made at column
// 2 becomes column 1 once column 0 is dropped. A field no longer found throws ItemNotFound.
const detail::FieldInfo& Field::info() const {
    RecordsetState& s = live(state_);
    if (generation_ != s.generation) {
        // The table's definition changed: find this field again by name.
        column_ = s.table.fieldIndex(s.fieldNameAt(madeGeneration_, madeColumn_));
        generation_ = s.generation;
    }
    if (column_ < 0)
        throw DbError(ErrorCode::ItemNotFound,
                      QStringLiteral("Field '%1' no longer exists.")
                          .arg(s.fieldNameAt(madeGeneration_, madeColumn_)));
    return s.table.fields[column_];
}

QString Field::name() const {
    return info().name;
}

DataType Field::type() const {
    return info().type;
}

int Field::size() const {
    return info().size;
}

Value Field::value() const {
    // info() brings column_ up to date for the current definition before column_ is used directly.
    info();
    return currentValue(*state_, column_);
}

void Field::setValue(const Value& value) {
    // The column is refreshed first, so the value goes to the field's position in the current
    // definition.
    info();
    setBuffered(*state_, column_, value);
}

} // namespace filedb

/*
 * Implements the schema definition handles: FieldDef, IndexDef, their FieldDefs and IndexDefs
 * collections, TableDef and TableDefs, all thin wrappers over shared state objects. A definition
 * without a database (detached) is edited in memory only; once its table is live, each change goes
 * through the catalogue on the live connection and is then recorded with schemaChanged. After a
 * live change the table definition reloads from the catalogue, reusing the state objects of fields
 * and indexes by name, so handles the caller holds keep working. A new table is built detached,
 * given its fields and indexes, and only then appended to TableDefs, which creates it and turns it
 * live; an index's keys and flags cannot change after that.
 */
#include "Schema.h"

#include "DbError.h"
#include "State.h"
#include "Workspace.h"

namespace filedb {

namespace detail {

// A field or index keeps its own way to the file once it is live, so that a handle changes the
// file even after the TableDef it came from is gone.
struct FieldDefState {
    // The field's definition as last set or reloaded; while detached, an ordinal of -1 stands for
    // the next position.
    FieldInfo info;
    // Append refuses a field whose owner has not expired, so a field can join only one table while
    // that table's definition state lives.
    std::weak_ptr<TableDefState> owner; // the table definition it was appended to or read from
    // Set by TableDefState::reload, which is also how a field appended to a live table becomes
    // live.
    std::shared_ptr<DatabaseState> db;  // set while the field belongs to a live table
    QString table;                      // that table's name

    // Applies the change on the live connection and records it, but does not reload: the FieldDef
    // setters update `info` themselves, and only once `apply` has returned without throwing.
    template <typename Change> void change(Change&& apply) {
        apply(db->live());
        db->schemaChanged();
    }
};

struct IndexDefState {
    IndexInfo info;
    std::weak_ptr<TableDefState> owner; // the table definition it was appended to or read from
    // Set by reload; detachedIndex refuses every edit of an index once this is true.
    bool live = false;                  // part of a live table: its keys and flags are fixed
};

// Derives from enable_shared_from_this so that reload can make itself the owner of each field and
// index; every TableDefState here is made by make_shared, as that requires.
struct TableDefState : std::enable_shared_from_this<TableDefState> {
    std::shared_ptr<DatabaseState> db; // null while detached
    QString name;
    std::vector<std::shared_ptr<FieldDefState>> fields;
    std::vector<std::shared_ptr<IndexDefState>> indexes;

    // `db` is set only by loadDefinition and TableDefs::append, so a definition made by
    // createTableDef stays detached until appended.
    bool live() const { return db != nullptr; }
    Connection& connection() { return db->live(); }

    // Takes the definition from the file again, keeping the state objects of fields and indexes
    // that still exist, so that handles the caller holds stay valid.
    void reload() {
        // Looks the table up by the current name, which is why setName assigns the new name before
        // reloading; the catalogue's spelling then replaces the caller's.
        const TableInfo table = db->catalogue.requireTable(connection(), name);
        name = table.name;
        std::vector<std::shared_ptr<FieldDefState>> newFields;
        for (const FieldInfo& f : table.fields) {
            std::shared_ptr<FieldDefState> state;
            // Matches old states by name regardless of case; a field no longer in the catalogue
            // simply drops out of the list, while handles to it still hold its state and its
            // owner.
            for (const auto& old : fields) {
                if (old->info.name.compare(f.name, Qt::CaseInsensitive) == 0)
                    state = old;
            }
            if (!state)
                state = std::make_shared<FieldDefState>();
            // Overwritten on every reload, so a reused handle reads what the catalogue now holds.
            state->info = f;
            state->owner = shared_from_this();
            state->db = db;
            state->table = name;
            newFields.push_back(state);
        }
        std::vector<std::shared_ptr<IndexDefState>> newIndexes;
        for (const IndexInfo& ix : table.indexes) {
            std::shared_ptr<IndexDefState> state;
            for (const auto& old : indexes) {
                if (old->info.name.compare(ix.name, Qt::CaseInsensitive) == 0)
                    state = old;
            }
            if (!state)
                state = std::make_shared<IndexDefState>();
            state->info = ix;
            state->owner = shared_from_this();
            // Every index read from the file is live, including one just appended through
            // IndexDefs::append.
            state->live = true;
            newIndexes.push_back(state);
        }
        // The lists are replaced only after both have been built.
        fields = std::move(newFields);
        indexes = std::move(newIndexes);
    }

    // Runs a change of the live table, then records it and reloads the definition.
    template <typename Change> void change(Change&& apply) {
        // When `apply` throws, nothing is recorded and the definition is not reloaded.
        apply(connection());
        db->schemaChanged();
        reload();
    }
};

} // namespace detail

using detail::FieldDefState;
using detail::IndexDefState;
using detail::TableDefState;

namespace {

// Returns its own copy of the pointer; a handle without state (default-made or never set) throws
// ObjectClosed naming `what`.
template <typename T>
std::shared_ptr<T> require(const std::shared_ptr<T>& state, const char* what) {
    if (!state)
        throw DbError(
            ErrorCode::ObjectClosed,
            QStringLiteral("Object invalid or no longer set: %1.").arg(QLatin1String(what)));
    return state;
}

// Raised by TableDef::setName and TableDefs::remove when openTables reports the table open.
[[noreturn]] void throwTableInUse(const QString& name) {
    throw DbError(
        ErrorCode::TableInUse,
        QStringLiteral("The database engine could not lock table '%1' because it is already "
                       "in use by another person or process.")
            .arg(name));
}

} // namespace

// ---- FieldDef ----

FieldDef::FieldDef(std::shared_ptr<FieldDefState> state) : state_(std::move(state)) {}

QString FieldDef::name() const {
    return require(state_, "field")->info.name;
}
DataType FieldDef::type() const {
    return require(state_, "field")->info.type;
}
int FieldDef::size() const {
    return require(state_, "field")->info.size;
}
int FieldDef::ordinalPosition() const {
    const auto s = require(state_, "field");
    // A detached field whose ordinal is still -1 reports 0; a live field reports the stored
    // ordinal.
    return s->db ? s->info.ordinal : std::max(0, s->info.ordinal); // detached: -1 means "next"
}
bool FieldDef::allowZeroLength() const {
    return require(state_, "field")->info.allowZeroLength;
}
bool FieldDef::required() const {
    return require(state_, "field")->info.required;
}

// For a live field the catalogue is written first and `info` follows only on success; a detached
// field's value is used by TableDefs::append unless it is negative.
void FieldDef::setOrdinalPosition(int position) {
    auto s = require(state_, "field");
    if (s->db)
        s->change(
            [&](auto& c) { detail::catalogue::setOrdinal(c, s->table, s->info.name, position); });
    s->info.ordinal = position;
}

void FieldDef::setAllowZeroLength(bool allow) {
    auto s = require(state_, "field");
    if (s->db)
        s->change([&](auto& c) {
            detail::catalogue::setAllowZeroLength(c, s->table, s->info.name, allow);
        });
    s->info.allowZeroLength = allow;
}

void FieldDef::setRequired(bool required) {
    auto s = require(state_, "field");
    if (s->db)
        s->change(
            [&](auto& c) { detail::catalogue::setRequired(c, s->table, s->info.name, required); });
    s->info.required = required;
}

// ---- IndexDef ----

IndexDef::IndexDef(std::shared_ptr<IndexDefState> state) : state_(std::move(state)) {}

QString IndexDef::name() const {
    return require(state_, "index")->info.name;
}
QStringList IndexDef::fieldNames() const {
    return require(state_, "index")->info.fields;
}
bool IndexDef::primary() const {
    return require(state_, "index")->info.primary;
}
bool IndexDef::unique() const {
    return require(state_, "index")->info.unique;
}
bool IndexDef::ignoreNulls() const {
    return require(state_, "index")->info.ignoreNulls;
}

namespace {
// The shared check of IndexDef's setters: returns the state of a detached index, NotSupported for
// a live one.
std::shared_ptr<IndexDefState> detachedIndex(const std::shared_ptr<IndexDefState>& state) {
    auto s = require(state, "index");
    if (s->live)
        throw DbError(ErrorCode::NotSupported,
                      QStringLiteral("Index '%1' is part of a table already; delete it and create "
                                     "it again to change it.")
                          .arg(s->info.name));
    return s;
}
} // namespace

// Key names compare without regard to case: with "Name" already a key, appending "NAME" throws
// DuplicateName.
void IndexDef::appendField(const QString& fieldName) {
    auto s = detachedIndex(state_);
    for (const QString& existing : s->info.fields) {
        if (existing.compare(fieldName, Qt::CaseInsensitive) == 0)
            throw DbError(ErrorCode::DuplicateName,
                          QStringLiteral("Field '%1' is already a key of index '%2'.")
                              .arg(fieldName, s->info.name));
    }
    s->info.fields << fieldName;
}

void IndexDef::setPrimary(bool primary) {
    detachedIndex(state_)->info.primary = primary;
}
void IndexDef::setUnique(bool unique) {
    detachedIndex(state_)->info.unique = unique;
}
void IndexDef::setIgnoreNulls(bool ignoreNulls) {
    detachedIndex(state_)->info.ignoreNulls = ignoreNulls;
}

// ---- FieldDefs ----

int FieldDefs::count() const {
    return static_cast<int>(require(table_, "table")->fields.size());
}

FieldDef FieldDefs::operator[](int position) const {
    auto t = require(table_, "table");
    if (position < 0 || position >= static_cast<int>(t->fields.size()))
        throw DbError(ErrorCode::ItemNotFound,
                      QStringLiteral("Item not found in this collection: field %1.").arg(position));
    return FieldDef(t->fields[position]);
}

bool FieldDefs::contains(const QString& name) const {
    for (const auto& f : require(table_, "table")->fields) {
        if (f->info.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

FieldDef FieldDefs::item(const QString& name) const {
    auto t = require(table_, "table");
    for (const auto& f : t->fields) {
        if (f->info.name.compare(name, Qt::CaseInsensitive) == 0)
            return FieldDef(f);
    }
    throw DbError(ErrorCode::ItemNotFound,
                  QStringLiteral("Item not found in this collection: field '%1' of table '%2'.")
                      .arg(name, t->name));
}

// Checks run in order: owner, then duplicate name, then the live or detached path.
void FieldDefs::append(const FieldDef& field) {
    auto t = require(table_, "table");
    auto f = require(field.state_, "field");
    if (!f->owner.expired())
        throw DbError(ErrorCode::InvalidArgument,
                      QStringLiteral("Field '%1' already belongs to a table.").arg(f->info.name));
    if (contains(f->info.name))
        throw DbError(
            ErrorCode::DuplicateName,
            QStringLiteral("Field '%1' already exists in table '%2'.").arg(f->info.name, t->name));
    if (t->live()) {
        // The appended handle becomes the live field.
        t->change([&](auto& c) {
            detail::catalogue::addField(c, t->name, f->info);
            // Pushing the handle's own state before reload lets reload match it by name and reuse
            // it, setting its owner, database and table; without this the caller's handle would
            // stay detached.
            t->fields.push_back(f);
        });
        return;
    }
    // A detached field gets an owner but no database; it becomes live through TableDefs::append.
    f->owner = t;
    t->fields.push_back(f);
}

// For a live table, what happens to a missing name is left to dropField; the detached path removes
// every case-insensitive match and throws ItemNotFound when none was found.
void FieldDefs::remove(const QString& name) {
    auto t = require(table_, "table");
    if (t->live()) {
        t->change([&](auto& c) { detail::catalogue::dropField(c, t->name, name); });
        return;
    }
    const auto before = t->fields.size();
    std::erase_if(t->fields, [&](const auto& f) {
        return f->info.name.compare(name, Qt::CaseInsensitive) == 0;
    });
    if (t->fields.size() == before)
        throw DbError(ErrorCode::ItemNotFound,
                      QStringLiteral("Item not found in this collection: field '%1'.").arg(name));
}

// ---- IndexDefs ----

int IndexDefs::count() const {
    return static_cast<int>(require(table_, "table")->indexes.size());
}

IndexDef IndexDefs::operator[](int position) const {
    auto t = require(table_, "table");
    if (position < 0 || position >= static_cast<int>(t->indexes.size()))
        throw DbError(ErrorCode::ItemNotFound,
                      QStringLiteral("Item not found in this collection: index %1.").arg(position));
    return IndexDef(t->indexes[position]);
}

bool IndexDefs::contains(const QString& name) const {
    for (const auto& ix : require(table_, "table")->indexes) {
        if (ix->info.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

IndexDef IndexDefs::item(const QString& name) const {
    auto t = require(table_, "table");
    for (const auto& ix : t->indexes) {
        if (ix->info.name.compare(name, Qt::CaseInsensitive) == 0)
            return IndexDef(ix);
    }
    throw DbError(ErrorCode::ItemNotFound,
                  QStringLiteral("Item not found in this collection: index '%1' of table '%2'.")
                      .arg(name, t->name));
}

void IndexDefs::append(const IndexDef& index) {
    auto t = require(table_, "table");
    auto ix = require(index.state_, "index");
    if (!ix->owner.expired())
        throw DbError(ErrorCode::InvalidArgument,
                      QStringLiteral("Index '%1' already belongs to a table.").arg(ix->info.name));
    // Checked before the name, so an index with neither fields nor a unique name throws NoFields.
    if (ix->info.fields.isEmpty())
        throw DbError(ErrorCode::NoFields,
                      QStringLiteral("Index '%1' has no fields.").arg(ix->info.name));
    if (contains(ix->info.name))
        throw DbError(
            ErrorCode::IndexExists,
            QStringLiteral("Index '%1' already exists on table '%2'.").arg(ix->info.name, t->name));
    if (t->live()) {
        // The appended handle becomes the live index.
        t->change([&](auto& c) {
            detail::catalogue::createIndex(c, t->name, ix->info);
            // As with fields, pushed so that the change's reload reuses this state and marks it
            // live.
            t->indexes.push_back(ix);
        });
        return;
    }
    ix->owner = t;
    t->indexes.push_back(ix);
}

void IndexDefs::remove(const QString& name) {
    auto t = require(table_, "table");
    if (t->live()) {
        t->change([&](auto& c) { detail::catalogue::dropIndex(c, t->name, name); });
        return;
    }
    const auto before = t->indexes.size();
    std::erase_if(t->indexes, [&](const auto& ix) {
        return ix->info.name.compare(name, Qt::CaseInsensitive) == 0;
    });
    if (t->indexes.size() == before)
        throw DbError(ErrorCode::ItemNotFound,
                      QStringLiteral("Item not found in this collection: index '%1'.").arg(name));
}

// ---- TableDef ----

TableDef::TableDef(std::shared_ptr<TableDefState> state) : state_(std::move(state)) {}

QString TableDef::name() const {
    return require(state_, "table")->name;
}

void TableDef::setName(const QString& name) {
    auto t = require(state_, "table");
    if (t->live()) {
        // A rename is refused while any recordset has the table open, as reported by openTables.
        if (detail::openTables::isOpen(t->db->path, t->name))
            throwTableInUse(t->name);
        const QString old = t->name;
        detail::catalogue::renameTable(t->connection(), old, name);
        // Needed before reload, which finds the table under `t->name`.
        t->name = name;
        t->db->schemaChanged();
        t->reload();
        return;
    }
    t->name = name;
}

FieldDefs TableDef::fields() const {
    return FieldDefs(require(state_, "table"));
}

IndexDefs TableDef::indexes() const {
    return IndexDefs(require(state_, "table"));
}

// Makes a detached field with neither owner nor database; a Text field keeps the size given, other
// types take reportedSize.
FieldDef TableDef::createField(const QString& name, DataType type, int size) const {
    auto f = std::make_shared<FieldDefState>();
    f->info.name = name;
    f->info.type = type;
    f->info.size = type == DataType::Text ? size : reportedSize(type, size);
    f->info.ordinal = -1; // the next position, unless set
    return FieldDef(f);
}

IndexDef TableDef::createIndex(const QString& name) const {
    auto ix = std::make_shared<IndexDefState>();
    ix->info.name = name;
    return IndexDef(ix);
}

// ---- TableDefs and the Database's definition entry points ----

namespace {
// Makes a new state on each call, so two lookups of the same table give independent definitions
// that do not see each other's reloads.
std::shared_ptr<TableDefState> loadDefinition(const std::shared_ptr<detail::DatabaseState>& db,
                                              const QString& name) {
    auto t = std::make_shared<TableDefState>();
    t->db = db;
    t->name = name;
    t->reload();
    return t;
}
} // namespace

TableDefs Database::tableDefs() const {
    if (!state_)
        throw DbError(ErrorCode::ObjectClosed,
                      QStringLiteral("Object invalid or no longer set: the database is not open."));
    // Called before the collection is handed out, as TableDefs' own members do.
    state_->live();
    return TableDefs(state_);
}

TableDef Database::tableDef(const QString& name) const {
    return tableDefs().item(name);
}

TableDef Database::createTableDef(const QString& name) const {
    auto t = std::make_shared<TableDefState>();
    t->name = name;
    return TableDef(t);
}

QStringList TableDefs::names() const {
    auto db = require(db_, "database");
    return db->catalogue.tableNames(db->live());
}

// Reads every table name from the catalogue on each call.
int TableDefs::count() const {
    return static_cast<int>(names().size());
}

// The position indexes the catalogue's current name list, and each call loads a fresh definition.
TableDef TableDefs::operator[](int position) const {
    const QStringList all = names();
    if (position < 0 || position >= all.size())
        throw DbError(ErrorCode::ItemNotFound,
                      QStringLiteral("Item not found in this collection: table %1.").arg(position));
    return TableDef(loadDefinition(db_, all[position]));
}

bool TableDefs::contains(const QString& name) const {
    return detail::catalogue::hasTable(require(db_, "database")->live(), name);
}

TableDef TableDefs::item(const QString& name) const {
    require(db_, "database")->live();
    return TableDef(loadDefinition(db_, name));
}

// Refuses a definition that is already live; a detached one may still share its name with an
// existing table, which createTable then handles.
void TableDefs::append(const TableDef& table) {
    auto db = require(db_, "database");
    auto t = require(table.state_, "table");
    if (t->live())
        throw DbError(ErrorCode::TableExists,
                      QStringLiteral("Table '%1' already exists.").arg(t->name));
    detail::TableInfo info;
    info.name = t->name;
    for (size_t i = 0; i < t->fields.size(); ++i) {
        detail::FieldInfo f = t->fields[i]->info;
        // Fields left at -1 take their position in the list: fields A (-1), B (5) and C (-1) are
        // created with ordinals 0, 5 and 2.
        if (f.ordinal < 0)
            f.ordinal = static_cast<int>(i);
        info.fields.push_back(f);
    }
    for (const auto& ix : t->indexes)
        info.indexes.push_back(ix->info);
    detail::catalogue::createTable(db->live(), info);
    db->schemaChanged();
    // Attaching the database before reload makes the definition live; reload then reuses the
    // appended field and index states, so the caller's handles become live too.
    t->db = db;
    t->reload();
}

void TableDefs::remove(const QString& name) {
    auto db = require(db_, "database");
    // Looked up first so that the open check and the drop use the catalogue's spelling of the
    // name.
    const auto table = detail::catalogue::requireTable(db->live(), name);
    if (detail::openTables::isOpen(db->path, table.name))
        throwTableInUse(table.name);
    detail::catalogue::dropTable(db->live(), table.name);
    db->schemaChanged();
}

} // namespace filedb

// The set-based passes of a field's type or size change: one statement over the table for each
// pass, with the conversion rules as SQL functions on the target's connection (ConversionSql).
// SQLite's progress handler moves the record counter and lets the window answer a Cancel while
// the first pass runs, by interrupting its statement; the caller then rolls the change back
// whole. Both statements, like the record-by-record passes, visit the rows in row-key order, so
// the questions come in the same order and a failure is the first one a record reader meets.
#include "ConversionSql.h"
#include "DefinitionUpdate.h"
#include "filedb/NativeConnection.h"
#include "toolkit/FieldValues.h"

#include <functional>

namespace dbupdate {

using filedb::detail::Connection;
using filedb::detail::quoteIdentifier;
using filedb::detail::StatementUse;

namespace {

// Virtual-machine steps between two looks at the window: a few hundred rows.
constexpr int kProgressSteps = 8000;

// Calls `look` from SQLite's progress handler while it lives; `look` answers true to interrupt
// the running statement.
class ProgressWatch {
public:
    ProgressWatch(sqlite3* db, std::function<bool()> look) : db_(db), look_(std::move(look)) {
        sqlite3_progress_handler(db_, kProgressSteps, &ProgressWatch::step, this);
    }
    ~ProgressWatch() { sqlite3_progress_handler(db_, 0, nullptr, nullptr); }
    ProgressWatch(const ProgressWatch&) = delete;
    ProgressWatch& operator=(const ProgressWatch&) = delete;
    bool interrupted() const { return interrupted_; }

private:
    static int step(void* self) {
        auto* watch = static_cast<ProgressWatch*>(self);
        try {
            watch->interrupted_ = watch->look_();
        } catch (...) {
            watch->interrupted_ = true; // nothing may unwind through SQLite
        }
        return watch->interrupted_ ? 1 : 0;
    }

    sqlite3* db_;
    std::function<bool()> look_;
    bool interrupted_ = false;
};

enum class Ending { Done, Interrupted, Failed };

// Runs a statement under the watch; a conversion failure is answered as Failed, with the rule's
// own error in the tally.
Ending runWatched(Connection& c, StatementUse& q, ConversionTally& tally,
                  std::function<bool()> look) {
    ProgressWatch watch(c.handle(), std::move(look));
    try {
        q.run();
    } catch (const filedb::DbError&) {
        if (watch.interrupted())
            return Ending::Interrupted;
        if (tally.failure)
            return Ending::Failed;
        throw;
    }
    c.noteLocalWrite();
    return Ending::Done;
}

// `pattern` with %1, %2 and %3 replaced by the quoted names, all at once.
QString sqlText(const char* pattern, const QString& a, const QString& b, const QString& c) {
    return QString::fromLatin1(pattern).arg(quoteIdentifier(a), quoteIdentifier(b),
                                            quoteIdentifier(c));
}

QString sqlText(const char* pattern, const QString& a, const QString& b) {
    return QString::fromLatin1(pattern).arg(quoteIdentifier(a), quoteIdentifier(b));
}

QString sqlText(const char* pattern, const QString& a) {
    return QString::fromLatin1(pattern).arg(quoteIdentifier(a));
}

} // namespace

bool DefinitionUpdate::convertBySql(bool typeChange, const QString& tempField) {
    Connection& c = filedb::nativeConnection(dbTARGET_);
    ConversionTally tally;
    const ConversionFunctions functions(c.handle(), tally);
    const std::int64_t rows = showRowCount(c);

    StatementUse q = typeChange ? c.use(sqlText("UPDATE %1 SET %2 = qv_convert(?1, ?2, ?3, ?4, %3)",
                                                currentTable_, tempField, currentField_))
                                : c.use(sqlText("UPDATE %1 SET %2 = qv_cut_text(?1, ?2, %3)",
                                                currentTable_, tempField, currentField_));
    if (typeChange) {
        q.bindInt64(1, currentType_);
        q.bindInt64(2, currentSize_);
        q.bindInt64(3, referenceType_);
        q.bindInt64(4, referenceSize_);
    } else {
        q.bindInt64(1, currentSize_);
        q.bindInt64(2, referenceSize_);
    }
    const Ending ending = runWatched(c, q, tally, counterLook(tally, true));
    if (ending == Ending::Interrupted)
        return true;
    bolDataMayBeLost_ = bolDataMayBeLost_ || tally.cut || tally.lost;
    // Values lost before the end (or before the failing value): the questions, in row order.
    if (tally.lost && bolWarnUnconvertible_ && askForLostValues(currentTable_, currentField_))
        return true;
    if (ending == Ending::Failed)
        throw filedb::DbError(tally.failure->error, tally.failure->description);
    host_.showRecordNumber(toolkit::zqRightJustifyLng(static_cast<std::int32_t>(rows), 10));
    return false;
}

std::function<bool()> DefinitionUpdate::counterLook(const ConversionTally& tally, bool stoppable) {
    return [this, &tally, stoppable] {
        host_.showRecordNumber(
            toolkit::zqRightJustifyLng(static_cast<std::int32_t>(tally.rows), 10));
        yieldToEvents();
        return stoppable && !s_.bolRunning;
    };
}

std::int64_t DefinitionUpdate::showRowCount(Connection& c) {
    StatementUse count = c.use(sqlText("SELECT count(*) FROM %1", currentTable_));
    const std::int64_t rows = count.step() ? count.int64(0) : 0;
    if (rows > 0)
        host_.showRecordCount(QString::number(rows));
    return rows;
}

bool DefinitionUpdate::askForLostValues(const QString& table, const QString& field) {
    Connection& c = filedb::nativeConnection(dbTARGET_);
    StatementUse q = c.use(sqlText("SELECT qv_conversion_outcome(?1, ?2, ?3, ?4, %2) AS outcome "
                                   "FROM %1 WHERE outcome <> 0 ORDER BY \"__bm\"",
                                   table, field));
    q.bindInt64(1, currentType_);
    q.bindInt64(2, currentSize_);
    q.bindInt64(3, referenceType_);
    q.bindInt64(4, referenceSize_);
    ProgressWatch watch(c.handle(), [this] {
        yieldToEvents();
        return !s_.bolRunning;
    });
    try {
        while (bolWarnUnconvertible_ && q.step()) {
            if (q.int64(0) != static_cast<int>(ConversionResult::Outcome::Unconvertible))
                break; // the failure: the change fails there
            askDataLoss();
            if (!s_.bolRunning)
                return true;
        }
    } catch (const filedb::DbError&) {
        if (watch.interrupted())
            return true;
        throw;
    }
    return false;
}

void DefinitionUpdate::copyBackBySql(const QString& tempField) {
    Connection& c = filedb::nativeConnection(dbTARGET_);
    ConversionTally tally;
    const ConversionFunctions functions(c.handle(), tally);
    showRowCount(c);
    StatementUse q = c.use(sqlText("UPDATE %1 SET %2 = qv_or_default(?1, ?2, %3)", currentTable_,
                                   currentField_, tempField));
    q.bindInt64(1, referenceType_);
    q.bindInt64(2, referenceSize_);
    const Ending ending = runWatched(c, q, tally, counterLook(tally, false));
    if (ending != Ending::Done)
        throw filedb::DbError(filedb::ErrorCode::InvalidArgument,
                              QStringLiteral("The copy back stopped before its end."));
}

} // namespace dbupdate

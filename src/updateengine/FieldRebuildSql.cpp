// The set-based type or size change: one pass over the table, which fills a new table through the
// conversion rules as SQL functions on the target's connection (ConversionSql), builds the indexes
// after the fill and takes the old table's place, all in the change's transaction. SQLite's
// progress handler moves the record counter and lets the window answer a Cancel at any point
// before the commit, by interrupting the running statement; the caller then rolls the change back
// whole. The fill, like the record-by-record passes, visits the rows in row-key order, so a
// failure is the first one a record reader meets; the questions are asked after the fill, from
// the old rows in row-key order, only when values were lost.
#include "ConversionSql.h"
#include "FieldTypes.h"
#include "TargetUpdate.h"

#include "filedb/FieldReplacement.h"
#include "filedb/ProgressWatch.h"
#include "filedb/SqlStatement.h"
#include "toolkit/FieldValues.h"

#include <functional>

namespace dbupdate {

using filedb::ProgressWatch;
using filedb::quoteIdentifier;
using filedb::SqlStatement;

namespace {

const QString kTempField = QStringLiteral("TEMPFIELD");

enum class Ending { Done, Interrupted, Abandoned, Failed };

// A "No" to a question, or a stop request met while the questions are asked.
struct Abandoned {};

// Runs `work` under the watch; a conversion failure is answered as Failed, with the rule's own
// error in the tally.
Ending runWatched(const filedb::Database& db, ConversionTally& tally, std::function<bool()> look,
                  const std::function<void(ProgressWatch&)>& work) {
    ProgressWatch watch(db, std::move(look));
    try {
        work(watch);
    } catch (const Abandoned&) {
        return Ending::Abandoned;
    } catch (const filedb::DbError&) {
        if (watch.interrupted())
            return Ending::Interrupted;
        if (tally.failure)
            return Ending::Failed;
        throw;
    }
    filedb::noteSqlWrites(db);
    return Ending::Done;
}

// `pattern` with %1 replaced by the quoted name.
QString sqlText(const char* pattern, const QString& a) {
    return QString::fromLatin1(pattern).arg(quoteIdentifier(a));
}

// The rule as the parameters ?1 to ?5 of the conversion functions.
void bindRule(SqlStatement& q, const FieldChangeRule& rule) {
    q.bindInt64(1, rule.oldType);
    q.bindInt64(2, rule.oldSize);
    q.bindInt64(3, rule.newType);
    q.bindInt64(4, rule.newSize);
    q.bindInt64(5, rule.keepNulls ? 1 : 0);
}

} // namespace

bool TargetUpdate::rebuildBySql(const FieldChange& change, const FieldChangeRule& rule,
                                bool allowZeroLength) {
    const filedb::TableDef table = dbTARGET_.tableDef(change.table);
    // The engine refuses a second TEMPFIELD: a table that still holds one from an older change
    // keeps its fields until the removal pass has taken it away.
    if (table.fields().contains(kTempField))
        throw filedb::DbError(filedb::ErrorCode::DuplicateName,
                              QStringLiteral("Field '%1' already exists in table '%2'.")
                                  .arg(kTempField, change.table));
    ConversionTally tally;
    tally.source = {table.fields().item(change.field).name(), table.name(), dbTARGET_.name()};
    const ConversionFunctions functions(dbTARGET_, tally);
    const std::int64_t rows = showRowCount(change.table);

    // Each value as the changed field keeps it: a value that cannot be converted already as the
    // new type's default, as the copy back of a record reader leaves it.
    const QString value = QStringLiteral("qv_convert(?1, ?2, ?3, ?4, ?5, %1)");
    const auto bind = [&](SqlStatement& q) { bindRule(q, rule); };
    const Ending ending =
        runWatched(dbTARGET_, tally, counterLook(tally, true), [&](ProgressWatch& watch) {
            filedb::replaceField(
                dbTARGET_, change.table, change.field, typeOfCode(change.to.type), change.to.size,
                allowZeroLength, value, bind,
                [&] {
                    // Filled; the old rows are still there for the questions, in row order.
                    bolDataMayBeLost_ = bolDataMayBeLost_ || tally.cut || tally.lost;
                    host_.showRecordNumber(
                        toolkit::zqRightJustifyLng(static_cast<std::int32_t>(rows), 10));
                    if (tally.lost && bolWarnUnconvertible_ && askForLostValues(change, rule))
                        throw Abandoned{};
                    watch.resume();
                },
                failedIndex_.name);
        });
    if (ending == Ending::Interrupted || ending == Ending::Abandoned)
        return true;
    if (ending == Ending::Failed) {
        // Values lost before the failing one: their questions come first, as a reader meets them.
        if (tally.lost && bolWarnUnconvertible_ && askForLostValues(change, rule))
            return true;
        throw filedb::DbError(tally.failure->error, tally.failure->description);
    }
    return false;
}

std::function<bool()> TargetUpdate::counterLook(const ConversionTally& tally, bool stoppable) {
    return [this, &tally, stoppable] {
        host_.showRecordNumber(
            toolkit::zqRightJustifyLng(static_cast<std::int32_t>(tally.rows), 10));
        yieldToEvents();
        return stoppable && !s_.bolRunning;
    };
}

std::int64_t TargetUpdate::showRowCount(const QString& table) {
    SqlStatement count(dbTARGET_, sqlText("SELECT count(*) FROM %1", table));
    const std::int64_t rows = count.step() ? count.int64(0) : 0;
    if (rows > 0)
        host_.showRecordCount(QString::number(rows));
    return rows;
}

bool TargetUpdate::askForLostValues(const FieldChange& change, const FieldChangeRule& rule) {
    SqlStatement q(dbTARGET_,
                   QStringLiteral("SELECT qv_conversion_outcome(?1, ?2, ?3, ?4, ?5, %2) AS outcome "
                                  "FROM %1 WHERE outcome <> 0 ORDER BY %3")
                       .arg(quoteIdentifier(change.table), quoteIdentifier(change.field),
                            filedb::rowKeySql()));
    bindRule(q, rule);
    ProgressWatch watch(dbTARGET_, [this] {
        yieldToEvents();
        return !s_.bolRunning;
    });
    try {
        while (bolWarnUnconvertible_ && q.step()) {
            if (q.int64(0) != static_cast<int>(ConversionResult::Outcome::Unconvertible))
                break; // the failure: the change fails there
            askDataLoss(change);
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

} // namespace dbupdate

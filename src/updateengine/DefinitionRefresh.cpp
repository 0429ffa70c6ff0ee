#include "DefinitionRefresh.h"

#include "NameMatch.h"

#include "platform/MessageBoxes.h"
#include "platform/Paths.h"
#include "toolkit/ErrorReports.h"
#include "toolkit/FieldValues.h"
#include "toolkit/FileLookup.h"
#include "toolkit/KeyedRecords.h"
#include "toolkit/NetworkPath.h"
#include "toolkit/TableEmptying.h"
#include "toolkit/TableNames.h"
#include "toolkit/TrappedError.h"
#include "toolkit/Workspaces.h"

namespace dbupdate {

using filedb::Value;

namespace {

const QString kBlank = QStringLiteral(" ");
const QString kKeyBlank = QString(20, u' ');

bool isSystemTable(const QString& name) {
    return name.left(4).toUpper() == QStringLiteral("MSYS");
}

// A name from DATABASES must name a file in FILLLOC, not leave it.
bool isBareName(const QString& name) {
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') &&
           !name.contains(QStringLiteral("..")) && !name.contains(u'*') && !name.contains(u'?');
}

Value int16(int n) {
    return Value::integer(static_cast<std::int16_t>(n));
}

void closeRecordset(filedb::Recordset& rs) {
    if (rs.isOpen())
        rs.close();
    rs = filedb::Recordset();
}

// Copies every row of `from`, in the order of its index `index`, into `to`, field by field as
// stored.
void copyRows(filedb::Recordset& from, const QString& index, filedb::Recordset& to,
              const QStringList& fields) {
    from.setIndex(index);
    from.moveFirst(); // an empty network list is a failure: it would empty the copy
    while (toolkit::zqRecordMatches(from)) {
        to.addNew();
        for (const QString& field : fields)
            to.setCollect(field, from.collect(field));
        to.update();
        from.moveNext();
    }
}

} // namespace

DefinitionRefresh::DefinitionRefresh(QString networkFolder, RefreshHost& host, RunRight right)
    : networkFolder_(std::move(networkFolder)), host_(host), right_(std::move(right)) {}

DefinitionRefresh::~DefinitionRefresh() {
    closeAll();
}

void DefinitionRefresh::closeAll() {
    // Closing a workspace rolls back a transaction it still holds. Nothing may throw from here.
    for (filedb::Recordset* rs : {&rsDATABASES_, &rsNEWDEF_, &rsNEWINDEXES_}) {
        try {
            closeRecordset(*rs);
        } catch (...) {
            // Called from the destructor and after failures, whose report comes first; closing
            // the workspace below closes the recordset in any case.
        }
    }
    for (filedb::Workspace* ws : {&wksTARGET_, &wksNET_, &wksDBU_}) {
        try {
            if (ws->isOpen())
                ws->close();
        } catch (...) {
            // As above; a connection not closed cleanly still gives up its locks as it goes.
        }
        *ws = filedb::Workspace();
    }
    dbDEF_ = dbTARGET_ = dbNET_ = filedb::Database();
}

void DefinitionRefresh::RefreshDefinitions() {
    try {
        // The window may have stood open since the rule let its user in.
        right_.check();
        wksDBU_ = toolkit::createWorkspace(QStringLiteral("wksDBU"));
        dbDEF_ = wksDBU_.openDatabase(QStringLiteral("VKTDEF.MDB"));
        rsDATABASES_ = dbDEF_.openRecordset(toolkit::tables::kDatabases);
        rsNEWDEF_ = dbDEF_.openRecordset(toolkit::tables::kNewDef);
        rsNEWINDEXES_ = dbDEF_.openRecordset(toolkit::tables::kNewIndexes);
        if (emptyReferenceDefinition())
            recordDatabases();
        copyNetworkLists(); // not reached when the first stage failed
    } catch (const RunRefused& refusal) {
        closeAll(); // the transaction it met has rolled back on the way here
        reportRunRefused(refusal, QStringLiteral("frmDBURefresh"));
        return;
    } catch (...) {
        const toolkit::TrappedError error = toolkit::currentError();
        closeAll(); // every transaction has rolled back on the way here
        toolkit::zqProcessError(QStringLiteral("frmDBURefresh"), QString::number(error.number),
                                error.description);
        return;
    }
    closeAll();
}

bool DefinitionRefresh::emptyReferenceDefinition() {
    closeRecordset(rsNEWDEF_);
    closeRecordset(rsNEWINDEXES_);
    QString table = toolkit::tables::kNewDef;
    try {
        filedb::Transaction transaction(wksDBU_);
        right_.check();
        toolkit::emptyTableInTransaction(dbDEF_, toolkit::tables::kNewDef);
        table = toolkit::tables::kNewIndexes;
        toolkit::emptyTableInTransaction(dbDEF_, toolkit::tables::kNewIndexes);
        transaction.commit();
    } catch (const RunRefused&) {
        throw; // ends the refresh
    } catch (...) {
        // Rolled back on the way here: both tables are as they were.
        toolkit::reportTableNotEmptied(table);
        return false;
    }
    rsNEWDEF_ = dbDEF_.openRecordset(toolkit::tables::kNewDef);
    rsNEWINDEXES_ = dbDEF_.openRecordset(toolkit::tables::kNewIndexes);
    return true;
}

void DefinitionRefresh::recordDatabases() {
    rsDATABASES_.setIndex(QStringLiteral("DATABASES"));
    rsDATABASES_.moveFirst(); // an empty list of databases is a failure
    while (toolkit::zqRecordMatches(rsDATABASES_)) {
        const QString fillLocation =
            toolkit::zqNullCheck(rsDATABASES_.fields(QStringLiteral("FILLLOC"))).toString();
        strDBNAME = fieldText(rsDATABASES_, QStringLiteral("DBNAME")).toUpper();
        const QString altName = fieldText(rsDATABASES_, QStringLiteral("ALTDBNAME")).toUpper();
        host_.showLabel(RefreshLabel::DatabaseName, strDBNAME);
        host_.showLabel(
            RefreshLabel::DatabaseDescription,
            toolkit::zqNullCheck(rsDATABASES_.fields(QStringLiteral("DBDESC"))).toString());
        host_.showLabel(RefreshLabel::Table, kBlank);
        host_.showLabel(RefreshLabel::Field, kBlank);
        host_.showLabel(RefreshLabel::Index, kBlank);

        const QString fileName = toolkit::zqHasText(altName) ? altName : strDBNAME;
        const QString path = platform::joinPath(platform::fromStoredPath(fillLocation.trimmed()),
                                                fileName + QStringLiteral(".MDB"));
        if (isBareName(fileName) && toolkit::zqHasText(toolkit::zqDir(path))) {
            recordDatabase(path);
        } else {
            platform::messageBox(QStringLiteral("Cannot Locate Target Database: ") + path,
                                 platform::BoxButtons::Ok, platform::BoxIcon::Information,
                                 QStringLiteral("Cannot Locate Target"));
        }
        rsDATABASES_.moveNext();
        host_.yieldToEvents();
        if (!bolRunning)
            break;
    }
    host_.showLabel(RefreshLabel::Table, kBlank);
    host_.showLabel(RefreshLabel::Field, kBlank);
    host_.showLabel(RefreshLabel::Index, kBlank);
    if (bolRunning) {
        host_.showLabel(RefreshLabel::DatabaseName, QStringLiteral("Finished"));
        host_.showLabel(RefreshLabel::DatabaseDescription,
                        QStringLiteral("Database Definitions Have Been Refreshed."));
    } else {
        host_.showLabel(RefreshLabel::DatabaseName, QStringLiteral("Process Canceled"));
        host_.showLabel(RefreshLabel::DatabaseDescription,
                        QStringLiteral("Database Definitions ARE INCOMPLETE."));
    }
}

void DefinitionRefresh::recordDatabase(const QString& referencePath) {
    wksTARGET_ = toolkit::createWorkspace(QStringLiteral("wksTARGET"));
    dbTARGET_ = wksTARGET_.openDatabase(platform::findIgnoringCase(referencePath));
    // All of the database's rows or none: a failure below rolls them back on its way to
    // RefreshDefinitions, which reports it.
    filedb::Transaction transaction(wksDBU_);
    right_.check();
    RecordFieldDefinitions(dbTARGET_, rsNEWDEF_);
    RecordIndexDefinitions(dbTARGET_, rsNEWINDEXES_);
    transaction.commit();
    dbTARGET_.close();
    wksTARGET_.close();
    dbTARGET_ = filedb::Database();
    wksTARGET_ = filedb::Workspace();
}

void DefinitionRefresh::RecordFieldDefinitions(filedb::Database& reference,
                                               filedb::Recordset& newDef) {
    filedb::TableDefs tables = reference.tableDefs();
    const int tableCount = tables.count();
    for (int t = 0; t < tableCount; ++t) {
        filedb::TableDef table = tables[t];
        const QString tableName = toolkit::trimSpaces(table.name()).toUpper();
        if (isSystemTable(tableName))
            continue;
        host_.showLabel(RefreshLabel::Table, tableName);
        filedb::FieldDefs fields = table.fields();
        const int fieldCount = fields.count();
        for (int f = 0; f < fieldCount; ++f) {
            const filedb::FieldDef field = fields[f];
            const QString fieldName = field.name().toUpper();
            host_.showLabel(RefreshLabel::Field, fieldName);
            newDef.addNew();
            newDef.setCollect(QStringLiteral("DBNAME"), strDBNAME);
            newDef.setCollect(QStringLiteral("TNAME"), tableName);
            newDef.setCollect(QStringLiteral("FNAME"), fieldName);
            newDef.setCollect(QStringLiteral("FSIZE"), int16(field.size()));
            newDef.setCollect(QStringLiteral("FTYPE"), int16(static_cast<int>(field.type())));
            newDef.setCollect(QStringLiteral("OPOS"), int16(field.ordinalPosition()));
            newDef.update();
        }
    }
}

void DefinitionRefresh::RecordIndexDefinitions(filedb::Database& reference,
                                               filedb::Recordset& newIndexes) {
    filedb::TableDefs tables = reference.tableDefs();
    const int tableCount = tables.count();
    for (int t = 0; t < tableCount; ++t) {
        filedb::TableDef table = tables[t];
        const QString tableName = toolkit::trimSpaces(table.name());
        host_.showLabel(RefreshLabel::Table, tableName);
        if (isSystemTable(tableName))
            continue;
        filedb::IndexDefs indexes = table.indexes();
        const int indexCount = indexes.count();
        for (int i = 0; i < indexCount; ++i) {
            const filedb::IndexDef index = indexes[i];
            const QString indexName = toolkit::trimSpaces(index.name());
            host_.showLabel(RefreshLabel::Index, indexName);
            QString keyText;
            QStringList keyNames(10, kKeyBlank);
            const QStringList keys = index.fieldNames();
            for (int k = 0; k < keys.size(); ++k) {
                host_.showLabel(RefreshLabel::Field, keys[k]);
                keyText += keys[k];
                if (k < 10)
                    keyNames[k] = keys[k];
            }
            newIndexes.addNew();
            newIndexes.setCollect(QStringLiteral("DBNAME"), strDBNAME);
            newIndexes.setCollect(QStringLiteral("TNAME"), tableName);
            newIndexes.setCollect(QStringLiteral("IName"), indexName);
            newIndexes.setCollect(QStringLiteral("KEYSTRING"), keyText);
            for (int k = 0; k < 10; ++k)
                newIndexes.setCollect(QStringLiteral("IKEY%1").arg(k + 1, 2, 10, QLatin1Char('0')),
                                      keyNames[k]);
            newIndexes.update();
        }
    }
}

void DefinitionRefresh::copyNetworkLists() {
    wksNET_ = toolkit::createWorkspace(QStringLiteral("wksNET"));
    dbNET_ = wksNET_.openDatabase(toolkit::zqNetPath(networkFolder_, false));
    filedb::Recordset netModules = dbNET_.openRecordset(toolkit::tables::kModules);
    filedb::Recordset netItems = dbNET_.openRecordset(toolkit::tables::kUserAccessItems);
    bolRunning = true;

    // Both copies are emptied and refilled in one transaction: any failure or refusal leaves
    // both as they were, so the access-item list update never takes half a list from here. The
    // first emptying begins it, so that a definition file another program holds is refused as
    // an emptying is.
    std::optional<filedb::Transaction> transaction;
    if (!emptyCopy(transaction, toolkit::tables::kModules,
                   QStringLiteral("Cannot Refresh Network Modules List")))
        bolRunning = false;
    if (bolRunning && !emptyCopy(transaction, toolkit::tables::kUserAccessItems,
                                 QStringLiteral("Cannot Refresh Network User Access Items List")))
        bolRunning = false;
    if (bolRunning) {
        filedb::Recordset modules = dbDEF_.openRecordset(toolkit::tables::kModules);
        copyRows(netModules, QStringLiteral("MODULES"), modules,
                 {QStringLiteral("MODULEID"), QStringLiteral("MODULENAME")});
        modules.close();
        filedb::Recordset items = dbDEF_.openRecordset(toolkit::tables::kUserAccessItems);
        copyRows(netItems, QStringLiteral("USERACCESSITEMS"), items,
                 {QStringLiteral("UAITAG"), QStringLiteral("MODULEID"), QStringLiteral("UAICODE"),
                  QStringLiteral("Desc"), QStringLiteral("FORMNAME")});
        items.close();
        transaction->commit();
    } else if (transaction) {
        transaction->rollback();
    }
    netModules.close();
    netItems.close();
}

bool DefinitionRefresh::emptyCopy(std::optional<filedb::Transaction>& transaction,
                                  const QString& table, const QString& refusal) {
    try {
        // A definition file that another program holds fails here, as an emptying does.
        if (!transaction) {
            transaction.emplace(wksDBU_);
            right_.check();
        }
        toolkit::emptyTableInTransaction(dbDEF_, table);
        return true;
    } catch (const RunRefused&) {
        throw; // ends the refresh
    } catch (...) {
        toolkit::reportTableNotEmptied(table);
        platform::messageBox(refusal, platform::BoxButtons::Ok, platform::BoxIcon::Critical,
                             QStringLiteral("Cannot Refresh"));
        return false;
    }
}

} // namespace dbupdate

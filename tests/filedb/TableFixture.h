// Builders shared by the data-access contract tests.
//
// Each test runs in its own temporary working folder (FileDbTest). Tables are described as lists
// of fields and indexes and created through the layer's own definition objects; rows are
// name/value pairs. Values are compared as texts through `show`, where Null reads "<Null>", so
// that a failing check prints what the table held.
#pragma once

#include "TableBuilder.h"
#include "TempWorkFolder.h"
#include "filedb/FileDb.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>
#include <utility>
#include <vector>

namespace filedbtest {

using testsupport::addRow;
using testsupport::addRows;
using testsupport::createTable;
using testsupport::FieldDesc;
using testsupport::IndexDesc;
using testsupport::newWorkspace;
using testsupport::walk;
using testsupport::Row;
using testsupport::show;

// The same walk backwards, from the last record to BOF.
QStringList walkBack(filedb::Recordset rs, const QString& field);

// Every record as "F1=v1|F2=v2..." in the given field order, walking from the first record.
QStringList snapshot(filedb::Recordset rs, const QStringList& fields);

// The names of a table's fields in the order of its Fields collection.
QStringList fieldNames(const filedb::TableDef& table);


// True when `description` says in words what kind of failure it was.
bool describesBadFile(const QString& description);

class FileDbTest : public ::testing::Test {
protected:
    testsupport::TempWorkFolder folder;
};

} // namespace filedbtest

// Expects `statement` to throw DbError with `expected` code, told in the layer's words: a lock
// or a duplicate key never shows SQLite's own text.
#define EXPECT_DB_ERROR(statement, expected)                                                       \
    do {                                                                                           \
        try {                                                                                      \
            statement;                                                                             \
            ADD_FAILURE() << "expected DbError " << static_cast<int>(expected) << " from "         \
                          << #statement;                                                           \
        } catch (const filedb::DbError& error_) {                                                  \
            EXPECT_EQ(error_.number(), static_cast<int>(expected))                                 \
                << #statement << ": " << error_.description().toStdString();                       \
            EXPECT_FALSE(error_.description().isEmpty()) << #statement;                            \
            EXPECT_FALSE(error_.description().contains(QLatin1String("database is locked")) ||     \
                         error_.description().contains(QLatin1String("constraint failed")))        \
                << #statement << ": " << error_.description().toStdString();                       \
        }                                                                                          \
    } while (0)

// Expects `statement` to throw DbError, whatever its number.
#define EXPECT_ANY_DB_ERROR(statement)                                                             \
    do {                                                                                           \
        try {                                                                                      \
            statement;                                                                             \
            ADD_FAILURE() << "expected a DbError from " << #statement;                             \
        } catch (const filedb::DbError& error_) {                                                  \
            EXPECT_FALSE(error_.description().isEmpty()) << #statement;                            \
        }                                                                                          \
    } while (0)

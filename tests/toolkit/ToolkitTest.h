// Fixtures shared by the toolkit tests.
//
// Every test runs in its own temporary working folder with a scripted message service: a box
// that the test did not queue an answer for, or an answer left over, fails the test. Tables are
// described as field and index lists and created through the data layer's definitions.
#pragma once

#include "TempWorkFolder.h"
#include "filedb/FileDb.h"
#include "platform/MessageBoxScript.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>
#include <utility>
#include <vector>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace filedb {
inline void PrintTo(const Value& value, std::ostream* os) {
    *os << value.debugText().toStdString();
}
} // namespace filedb

namespace toolkittest {

// A message script that fails the running test on an unexpected box or a left-over answer.
class ScriptedBoxes : public platform::MessageBoxScript {
public:
    ScriptedBoxes()
        : MessageBoxScript([](const QString& problem) { ADD_FAILURE() << problem.toStdString(); }) {
    }
    // The last box shown; fails the test when there was none.
    platform::BoxRequest last() const;
};

struct FieldSpec {
    QString name;
    filedb::DataType type;
    int size = 0;
};

struct IndexSpec {
    QString name;
    QStringList fields;
    bool primary = false;
    bool unique = false;
};

using Row = std::vector<std::pair<QString, filedb::Value>>;

void createTable(filedb::Database db, const QString& name, const std::vector<FieldSpec>& fields,
                 const std::vector<IndexSpec>& indexes = {});
void addRows(filedb::Recordset rs, const std::vector<Row>& rows);

// CStr of a value, "<Null>" for Null.
QString show(const filedb::Value& value);
// One field of every record, from the first to the last in the recordset's current order.
QStringList column(filedb::Recordset rs, const QString& field);

filedb::Workspace newWorkspace(const QString& name = QStringLiteral("wksTEST"));

// A test in a fresh working folder with scripted boxes.
class ToolkitTest : public ::testing::Test {
protected:
    testsupport::TempWorkFolder folder;
    ScriptedBoxes boxes;
};

// A ToolkitTest with a new database "TEST.MDB" open in the working folder.
class DatabaseTest : public ToolkitTest {
protected:
    DatabaseTest();
    ~DatabaseTest() override;

    filedb::Workspace ws;
    filedb::Database db;
};

} // namespace toolkittest

// Fixtures shared by the toolkit tests.
//
// Every test runs in its own temporary working folder with a scripted message service: a box
// that the test did not queue an answer for, or an answer left over, fails the test. Tables are
// described as field and index lists and created through the data layer's definitions.
#pragma once

#include "ScriptedBoxes.h"
#include "TableBuilder.h"
#include "TempWorkFolder.h"
#include "filedb/FileDb.h"
#include "platform/MessageBoxScript.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>
#include <utility>
#include <vector>

namespace toolkittest {

using testsupport::addRows;
using testsupport::createTable;
using testsupport::newWorkspace;
inline QStringList column(filedb::Recordset rs, const QString& field) { return testsupport::walk(rs, field); }
using testsupport::Row;
using testsupport::ScriptedBoxes;
using testsupport::show;
using FieldSpec = testsupport::FieldDesc;
using IndexSpec = testsupport::IndexDesc;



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

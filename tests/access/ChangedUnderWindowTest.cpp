// The modules window while another program changes what lies under it: the table's definition
// changed between the window's open and its write is refused with one box and nothing stored; a
// file removed or replaced is named as such, and the refresh opens the file now at the path.
#include "ModulesFixture.h"
#include "OtherProgram.h"
#include "WindowDriver.h"

#include "access/frmPLKMOD01.h"
#include "filedb/FileDb.h"

#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <cstdio>
#include <functional>
#include <memory>

using accesstest::click;
using accesstest::control;
using accesstest::press;
using accesstest::ScriptedBoxes;
using accesstest::type;
using netaccess::frmPLKMOD01;
using testsupport::ModulesFixture;

namespace {

// Each test opens the modules window over a fresh fixture. ScriptedBoxes records every box shown.
// The QPointer lets the destructor tell whether the window still exists.
class ChangedUnderWindowTest : public ::testing::Test {
protected:
    ~ChangedUnderWindowTest() override {
        // The QPointer is null if the window was already deleted, so it is never deleted twice.
        if (window)
            delete window.data();
    }

    void open(int modules) {
        // The folder and size are set before load(), which reads them. showActive makes the window
        // receive the pressed keys.
        fixture = std::make_unique<ModulesFixture>(modules);
        window = new frmPLKMOD01;
        window->strPathText = fixture->folder();
        window->lngMAINHeight = 9000;
        window->lngMAINWidth = 12000;
        window->load();
        accesstest::showActive(window);
    }
    void typeNewModule() {
        // Per the tests, the window is in mode "A" after this key. It then takes a code, Tab, and
        // a name.
        press(Qt::Key_A);
        type(QStringLiteral("NEW"));
        press(Qt::Key_Tab);
        type(QStringLiteral("New module"));
    }
    QString row(int r) {
        // The code and name columns are joined and trimmed, so an end-of-list row with a blank
        // code reads "|End of List.".
        return (window->list().caption(r, 0) + u'|' + window->list().caption(r, 1)).trimmed();
    }
    // The one box shown since `from`: a processing failure with `number` and `words`.
    void expectOneBox(qsizetype from, const char* number, const char* words) {
        // An ASSERT inside a void helper returns only from the helper, so the caller's following
        // checks still run.
        ASSERT_EQ(boxes.shown().size() - from, 1);
        const platform::BoxRequest& box = boxes.shown().back();
        EXPECT_EQ(box.title, QStringLiteral("Error During Processing"));
        EXPECT_TRUE(box.text.contains(QString::fromLatin1(number)) &&
                    box.text.contains(QString::fromLatin1(words)))
            << box.text.toStdString();
    }

    ScriptedBoxes boxes;
    std::unique_ptr<ModulesFixture> fixture;
    QPointer<frmPLKMOD01> window;
};

// `what` names the case in test output. `change` alters the file at the path behind the window's
// back. `number` is the error number the box must show.
struct DefinitionChange {
    const char* what;
    std::function<void(const QString& path)> change;
    const char* number;
};

// Lets gtest print a case as its description instead of its raw bytes.
void PrintTo(const DefinitionChange& c, std::ostream* os) {
    *os << c.what;
}

class DefinitionChangedUnderWindowTest : public ChangedUnderWindowTest,
                                         public ::testing::WithParamInterface<DefinitionChange> {};

TEST_P(DefinitionChangedUnderWindowTest, TheUpdateIsRefusedWithOneBoxAndNothingStored) {
    open(3);
    typeNewModule();
    // The change comes after the new module is typed but before Update, so the window was opened
    // over the old definition.
    GetParam().change(fixture->path());
    // Taken after the change, so the comparison below catches only what Update wrote.
    const QByteArray before = testsupport::fileBytes(fixture->path());
    const qsizetype from = boxes.shown().size();
    // Declares the one box title this step may show.
    boxes.expect(QStringLiteral("Error During Processing"));
    click(control<QPushButton>(window, QStringLiteral("cmdUpdate")));
    expectOneBox(from, GetParam().number, "MODULES");
    // Still in add mode, so the typed entry is kept.
    EXPECT_EQ(window->strMode, QStringLiteral("A"));
    EXPECT_EQ(testsupport::fileBytes(fixture->path()), before) << "nothing stored";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, DefinitionChangedUnderWindowTest,
    ::testing::Values(
        DefinitionChange{"MODULENAME from Text to Long through the layer",
                         [](const QString& path) {
                             // The change goes through the engine on a second workspace.
                             // MODULENAME is dropped and re-added under the same name as a Long
                             // field.
                             filedb::Workspace ws = filedb::DbEngine::createWorkspace(
                                 QStringLiteral("wksUPDATE"), QStringLiteral("admin"), QString());
                             filedb::TableDef t =
                                 ws.openDatabase(path).tableDef(QStringLiteral("MODULES"));
                             t.fields().remove(QStringLiteral("MODULENAME"));
                             t.fields().append(t.createField(QStringLiteral("MODULENAME"),
                                                             filedb::DataType::Long));
                             ws.close();
                         },
                         "3197"},
        DefinitionChange{"a catalogue row changed by a tool",
                         [](const QString& path) {
                             // The same kind of change made directly in the catalogue by another
                             // program: a field size is changed.
                             testsupport::otherProgramSql(
                                 path,
                                 "UPDATE MSysQvFields SET size = 20 WHERE name = 'MODULENAME'");
                         },
                         "3197"},
        DefinitionChange{"a catalogue row damaged by a tool",
                         [](const QString& path) {
                             // A type the engine does not know gives a different error number
                             // (3049) than the changed definition (3197).
                             testsupport::otherProgramSql(
                                 path,
                                 "UPDATE MSysQvFields SET type = 99 WHERE name = 'MODULENAME'");
                         },
                         "3049"}));

// Another file put in the place of the open one: a write says so (never "readonly database"),
// and the refresh shows the new file's modules.
TEST_F(ChangedUnderWindowTest, AFileReplacedIsNamedAndTheRefreshOpensTheNewOne) {
    open(3);
    // A second file with one module. The rename below moves it over the path the window has open.
    ModulesFixture replacement(0);
    replacement.addModule(QStringLiteral("R01"), QStringLiteral("Replacement"));
    // rename returns 0 on success. The old file is gone from the path from this point on.
    ASSERT_EQ(std::rename(QFile::encodeName(replacement.path()).constData(),
                          QFile::encodeName(fixture->path()).constData()),
              0);

    typeNewModule();
    boxes.expect(QStringLiteral("Error During Processing"));
    qsizetype from = boxes.shown().size();
    click(control<QPushButton>(window, QStringLiteral("cmdUpdate")));
    // 3043 names a removed or replaced file, not a read-only one.
    expectOneBox(from, "3043", "removed or replaced by another program");
    press(Qt::Key_Escape);

    window->activateForm(); // a return to the window refreshes it
    EXPECT_EQ(row(0), QStringLiteral("R01|Replacement"));
    EXPECT_EQ(row(1), QStringLiteral("|End of List."));
    typeNewModule();
    click(control<QPushButton>(window, QStringLiteral("cmdUpdate")));
    // Mode " " means the update succeeded and the window left add mode.
    EXPECT_EQ(window->strMode, QStringLiteral(" "));
    EXPECT_EQ(row(0), QStringLiteral("NEW|New module"));
    // R01 plus the NEW module just stored.
    EXPECT_EQ(replacement.storedModules().size(), 2u) << "stored in the file now at the path";
}

// The file removed: the refresh says so once and shows no rows of the file that is gone.
TEST_F(ChangedUnderWindowTest, AFileRemovedIsNamedAndItsRowsNoLongerShown) {
    open(3);
    // The file is removed while the window still shows its three rows.
    ASSERT_TRUE(QFile::remove(fixture->path()));
    boxes.expect(QStringLiteral("Error During Processing"));
    const qsizetype from = boxes.shown().size();
    window->activateForm();
    expectOneBox(from, "3043", "removed or replaced by another program");
    // After the refresh only the empty-list row remains.
    EXPECT_EQ(row(0), QStringLiteral("|List is Empty."));
}

} // namespace

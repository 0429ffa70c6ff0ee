// A box refused on the way out gets the focus back with its whole text selected, so that what
// the user types next replaces it: each maintenance window on the sample folder, its first box
// left blank on Add, the refusal answered, then the record typed in without selecting first.
// The boxes take the focus as real ones do: the window gets the keyboard back only after the box
// has closed, as the window system hands the activation back.
#include "ModalBoxes.h"
#include "ProgramWindows.h"
#include "TableBuilder.h"
#include "WidgetDriver.h"

#include "platform/Paths.h"

#include <QApplication>
#include <QLineEdit>

using testsupport::press;
using testsupport::type;

namespace {

// How the first box is left while it is blank.
enum class Leaving { AltU, Tab };

struct RefusalCase {
    const char* window;
    const char* command;
    const char* refusal; // the reason in the box
    Leaving leaving;
    QStringList typed; // into the first box after the refusal, then each next box
    bool jobSitesFile; // DBPATHS.MDB of the working folder, else the network database
    QString table, keyField;
    QString stored; // the first box's value as stored
};

const std::vector<RefusalCase>& cases() {
    static const std::vector<RefusalCase> all = {
        {"frmPLKURL01",
         "miPLKURL01",
         "Empty User Name Detected",
         Leaving::AltU,
         {"zqnew", "typed over blanks", "N"},
         false,
         "USERLIST",
         "UserName",
         "zqnew"},
        {"frmPLKURL01",
         "miPLKURL01",
         "Empty User Name Detected",
         Leaving::Tab,
         {"zqnew", "typed over blanks", "N"},
         false,
         "USERLIST",
         "UserName",
         "zqnew"},
        {"frmDBPBrowse",
         "miDBBrowse",
         "Database Name is Empty.",
         Leaving::AltU,
         {"ZQ SITE", "/srv/jobs/zq"},
         true,
         "DBPATHS",
         "PATHNAME",
         "ZQ SITE"},
        {"frmPLKURT01",
         "miPLKURT01",
         "Empty User Rights Template Code Detected",
         Leaving::AltU,
         {"ZQT", "Typed template"},
         false,
         "URTEMPLATES",
         "URTCODE",
         "ZQT"},
        {"frmPLKURT01",
         "miPLKURT01",
         "Empty User Rights Template Code Detected",
         Leaving::Tab,
         {"zqt", "Typed template"},
         false,
         "URTEMPLATES",
         "URTCODE",
         "ZQT"},
        {"frmPLKMOD01",
         "miPLKMOD01",
         "Empty Module Code Detected",
         Leaving::AltU,
         {"ZQM", "Typed module"},
         false,
         "MODULES",
         "MODULEID",
         "ZQM"},
        {"frmPLKMOD01",
         "miPLKMOD01",
         "Empty Module Code Detected",
         Leaving::Tab,
         {"zqm", "Typed module"},
         false,
         "MODULES",
         "MODULEID",
         "ZQM"},
    };
    return all;
}

class TypingAfterRefusalTest : public shelltest::ProgramWindows,
                               public ::testing::WithParamInterface<std::size_t> {
protected:
    // Whether a record whose key field holds `key` (trimmed) is stored.
    bool isStored(const RefusalCase& c) {
        auto ws = testsupport::newWorkspace();
        const QString file =
            c.jobSitesFile ? platform::joinPath(folder.workFolder, QStringLiteral("DBPATHS.MDB"))
                           : networkDatabasePath();
        auto rs = ws.openDatabase(file).openRecordset(c.table);
        bool found = false;
        for (; !rs.eof(); rs.moveNext())
            found = found || rs.collect(c.keyField).toString().trimmed() == c.stored;
        ws.close();
        return found;
    }
};

TEST_P(TypingAfterRefusalTest, TypingReplacesTheRefusedBox) {
    const RefusalCase& c = cases().at(GetParam());
    testsupport::ModalBoxes modal;
    choose(c.command);
    QWidget* window = activeChild();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->objectName(), QLatin1String(c.window));

    press(Qt::Key_A);
    auto* first = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(first, nullptr) << "Add puts the focus in the first box";
    modal.expect(QString::fromLatin1(c.refusal));
    press(c.leaving == Leaving::AltU ? Qt::Key_U : Qt::Key_Tab,
          c.leaving == Leaving::AltU ? Qt::AltModifier : Qt::NoModifier);
    ASSERT_EQ(modal.pending(), 0) << "refused";
    ASSERT_EQ(QApplication::focusWidget(), first) << "the refused box has the focus back";
    EXPECT_EQ(first->selectedText(), first->text()) << "its whole text is selected";

    for (int i = 0; i < c.typed.size(); ++i) {
        if (i > 0)
            press(Qt::Key_Tab);
        type(c.typed[i]);
    }
    press(Qt::Key_U, Qt::AltModifier);
    EXPECT_EQ(modal.shown().size(), 1) << "no second refusal";
    EXPECT_TRUE(isStored(c)) << c.stored.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Windows, TypingAfterRefusalTest,
                         ::testing::Range<std::size_t>(0, cases().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             const RefusalCase& c = cases().at(info.param);
                             return std::string(c.window) +
                                    (c.leaving == Leaving::AltU ? "_AltU" : "_Tab");
                         });

} // namespace

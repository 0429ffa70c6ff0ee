// Line breaks that reach a one-line box, pasted from the clipboard, set by the program or
// committed by an input method, are stored as blanks: a job site's folder, a module's name and an
// access item's description, each added through its window on the sample folder.
#include "ProgramWindows.h"

#include "TableBuilder.h"
#include "WidgetDriver.h"

#include "framework/TextBox.h"
#include "platform/Paths.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>

using testsupport::click;
using testsupport::press;
using testsupport::settle;
using testsupport::type;

namespace {

enum class Arrival { Pasted, SetByTheProgram, InputMethod };

const struct {
    Arrival arrival;
    const char* name;
} kArrivals[] = {
    {Arrival::Pasted, "pasted"},
    {Arrival::SetByTheProgram, "set by the program"},
    {Arrival::InputMethod, "committed by an input method"},
};

// Puts `text` into the focused box, over the selection its focus made.
void putIntoFocusedBox(Arrival arrival, const QString& text) {
    auto* box = qobject_cast<framework::TextBox*>(QApplication::focusWidget());
    ASSERT_NE(box, nullptr) << "no text box has the focus";
    switch (arrival) {
    case Arrival::Pasted:
        QGuiApplication::clipboard()->setText(text);
        press(Qt::Key_V, Qt::ControlModifier);
        break;
    case Arrival::SetByTheProgram:
        box->setText(text);
        break;
    case Arrival::InputMethod: {
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(box, &event);
        break;
    }
    }
    settle();
}

// One window's add: opened by a menu command, a key typed into its first box, the text with
// line breaks put into the next box, then Update; and where the stored text is read.
struct OneLineCase {
    const char* window;
    const char* command;
    int boxesAfter;    // boxes between the one under test and Update
    bool jobSitesFile; // DBPATHS.MDB of the working folder, else the network database
    QString table, keyField, textField;
    QString prefix; // put before the line breaks
};

const std::vector<OneLineCase>& cases() {
    static const std::vector<OneLineCase> all = {
        {"frmDBPBrowse", "miDBBrowse", 0, true, "DBPATHS", "PATHNAME", "PathText", "/srv/jobs/"},
        {"frmPLKMOD01", "miPLKMOD01", 0, false, "MODULES", "MODULEID", "MODULENAME", ""},
        {"frmPLKUAI01", "miPLKUAI01", 1, false, "USERACCESSITEMS", "UAICODE", "Desc", ""},
    };
    return all;
}

class OneLineBoxesTest : public shelltest::ProgramWindows,
                         public ::testing::WithParamInterface<std::size_t> {
protected:
    // The stored text of the record whose key field holds `key`; "(none)" when there is none.
    QString storedText(const OneLineCase& c, const QString& key) {
        auto ws = testsupport::newWorkspace();
        const QString file =
            c.jobSitesFile ? platform::joinPath(folder.workFolder, QStringLiteral("DBPATHS.MDB"))
                           : networkDatabasePath();
        auto rs = ws.openDatabase(file).openRecordset(c.table);
        QString text = QStringLiteral("(none)");
        for (; !rs.eof(); rs.moveNext()) {
            if (rs.collect(c.keyField).toString() == key)
                text = rs.collect(c.textField).toString();
        }
        ws.close();
        return text;
    }
};

TEST_P(OneLineBoxesTest, LineBreaksAreStoredAsBlanks) {
    const OneLineCase& c = cases().at(GetParam());
    choose(c.command);
    QWidget* window = activeChild();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->objectName(), QLatin1String(c.window));
    int n = 0;
    for (const auto& arrival : kArrivals) {
        SCOPED_TRACE(arrival.name);
        const QString key = QStringLiteral("ZQ%1").arg(++n);
        press(Qt::Key_A);
        type(key);
        press(Qt::Key_Tab);
        putIntoFocusedBox(arrival.arrival,
                          c.prefix + QStringLiteral("line one\r\nline two\nthree"));
        for (int i = 0; i < c.boxesAfter; ++i)
            press(Qt::Key_Tab);
        click(testsupport::control<QAbstractButton>(window, QStringLiteral("cmdUpdate")));
        EXPECT_EQ(storedText(c, key), c.prefix + QStringLiteral("line one line two three"));
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, OneLineBoxesTest,
                         ::testing::Range<std::size_t>(0, cases().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             return std::string(cases().at(info.param).window);
                         });

} // namespace

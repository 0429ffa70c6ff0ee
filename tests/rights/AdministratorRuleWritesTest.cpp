// Every write of the windows that change the network database holds the administrator rule as
// the user list stands at the moment of the write, not as it stood when the window opened.
// kpatel opens each window while the rule lets him in (at first use, with no administrator, or
// while he is one); then another program makes admin the administrator (and demotes kpatel). Each
// kind of write is refused with the access-denied text and leaves the file as it was, and so does
// the opening of a user's rights from a user list that is still open.
#include "RightsFixture.h"
#include "ScriptedBoxes.h"
#include "WidgetDriver.h"

#include "OtherProgram.h"
#include "access/RecordLockList.h"
#include "access/frmPLKMOD01.h"
#include "access/frmPLKMODSEL.h"
#include "access/frmPLKUAI01.h"
#include "framework/TextBox.h"
#include "platform/LogonName.h"
#include "rights/frmPLKURL01.h"
#include "rights/frmPLKURL02.h"
#include "rights/frmPLKURT01.h"
#include "rights/frmPLKURT02.h"

#include <QListWidget>
#include <QPointer>
#include <functional>
#include <memory>

using platform::BoxAnswer;
using rightstest::RightsFixture;
using testsupport::ScriptedBoxes;

namespace {

const QString kDenied = QStringLiteral("Access Denied.\nThe User kpatel is denied access to this "
                                       "process.  For permission to access this process contact "
                                       "your network administrator.");

// How the rule changes after the window has opened.
struct RuleChange {
    const char* what;
    bool kpatelAdministratorAtOpen;
};

const RuleChange kChanges[] = {
    {"first use, then another program makes admin the administrator", false},
    {"kpatel the administrator, then another program demotes him for admin", true},
};

class EveryWrite;

// One kind of write: `open` opens its window (the rule lets kpatel in then) and answers the
// write, made after the rule has changed, which queues the boxes it expects before the refusal.
struct WriteKind {
    const char* what;
    std::function<std::function<void()>(EveryWrite&)> open;
    const char* refusalTitle;
    bool deletes = false; // asks "Confirm Delete" first
};

void PrintTo(const WriteKind& kind, std::ostream* os) {
    *os << kind.what;
}

class EveryWrite : public ::testing::TestWithParam<WriteKind> {
public:
    EveryWrite() {
        fixture.addAccessItem(1, QStringLiteral("ITEM01"), QStringLiteral("Item 1"));
        fixture.addAccessItem(2, QStringLiteral("ITEM02"), QStringLiteral("Item 2"));
        fixture.addTemplate(1, QStringLiteral("T1"), QStringLiteral("First"));
        fixture.addTemplateItem(1, 1, true);
        fixture.addTemplateItem(1, 2, false);
        fixture.addRow(QStringLiteral("USERRIGHTS"),
                       {{"USERTAG", 2}, {"UAITAG", 1}, {"ALLOWED", true}});
        fixture.addRow(QStringLiteral("RECORDLOCKS"),
                       {{"TAGNO", 5}, {"TABLENAME", "JOBS"}, {"RLUSERNAME", "lchen"}});
        addUsers();
    }
    ~EveryWrite() override { closeWindows(); }

    void addUsers() {
        fixture.addRow(QStringLiteral("USERLIST"),
                       {{"USERTAG", 1}, {"UserName", "admin"}, {"ADMIN", false}});
        fixture.addRow(QStringLiteral("USERLIST"),
                       {{"USERTAG", 2}, {"UserName", "kpatel"}, {"ADMIN", false}});
    }
    // The flags changed in place, as another program changes them.
    void setAdministrators(bool admin, bool kpatel) {
        const QString sql = QStringLiteral("UPDATE USERLIST SET ADMIN = CASE UserName WHEN 'admin' "
                                           "THEN %1 ELSE %2 END")
                                .arg(admin ? 1 : 0)
                                .arg(kpatel ? 1 : 0);
        testsupport::otherProgramSql(fixture.path(), sql.toUtf8().constData());
    }
    // A new window with the inputs every list window takes.
    template <typename Window> Window* create() {
        auto* window = new Window;
        window->strPathText = fixture.folder();
        window->lngMAINHeight = 9000;
        window->lngMAINWidth = 12000;
        windows.emplace_back(window);
        return window;
    }
    template <typename Window> Window* show(Window* window) {
        window->load();
        EXPECT_FALSE(window->loadFailed());
        testsupport::showActive(window);
        return window;
    }
    template <typename Window> Window* open() { return show(create<Window>()); }
    // The user or template `row` in name or code order: kpatel is user 1, T1 template 0.
    QString bookmark(const char* table, const char* index, int row) {
        return fixture.bookmarks(QString::fromLatin1(table), QString::fromLatin1(index))[row];
    }
    // Adds a record through the window's boxes: Add, each named box's text, Update.
    static void add(framework::MaintenanceWindow& window,
                    const std::vector<std::pair<const char*, const char*>>& boxes) {
        window.Add();
        for (const auto& [name, text] : boxes)
            testsupport::control<framework::TextBox>(&window, QString::fromLatin1(name))
                ->setText(QString::fromLatin1(text));
        window.Update();
    }
    // Deletes the selected record (the test answers the question).
    static std::function<void()> deleteSelected(framework::MaintenanceWindow* window) {
        return [window] { window->Delete(); };
    }
    void closeWindows() {
        for (auto& window : windows)
            delete window.data();
        windows.clear();
    }

    RightsFixture fixture;
    ScriptedBoxes boxes;
    std::vector<QPointer<QWidget>> windows;
};

TEST_P(EveryWrite, IsRefusedOnceTheRuleNoLongerLetsTheUserInAndStoresNothing) {
    const WriteKind& kind = GetParam();
    const platform::LogonNameOverride logon(QStringLiteral("kpatel"));
    for (const RuleChange& change : kChanges) {
        SCOPED_TRACE(change.what);
        setAdministrators(false, change.kpatelAdministratorAtOpen);
        const std::function<void()> write = kind.open(*this);
        setAdministrators(true, false);
        const QByteArray before = testsupport::fileBytes(fixture.path());
        if (kind.deletes)
            boxes.expect(QStringLiteral("Confirm Delete"), BoxAnswer::Ok);
        boxes.expect(QStringLiteral("Access Denied."));
        write();
        const platform::BoxRequest refusal = boxes.last();
        EXPECT_EQ(refusal.text, kDenied);
        EXPECT_EQ(refusal.title, QString::fromLatin1(kind.refusalTitle));
        EXPECT_EQ(refusal.icon, platform::BoxIcon::Critical);
        EXPECT_EQ(testsupport::fileBytes(fixture.path()), before) << "nothing stored";
        boxes.verify();
        closeWindows();
    }
    EXPECT_EQ(fixture.breaches(), QStringList());
}

const WriteKind kWrites[] = {
    {"a template added",
     [](EveryWrite& t) -> std::function<void()> {
         auto* window = t.open<rights::frmPLKURT01>();
         return [window] {
             EveryWrite::add(*window, {{"txtURTCODE", "EVILT"}, {"txtURTNAME", "Evil"}});
         };
     },
     "Cannot Update Record"},
    {"a template deleted with its items",
     [](EveryWrite& t) { return t.deleteSelected(t.open<rights::frmPLKURT01>()); },
     "Cannot Delete Record", true},
    {"a template item added",
     [](EveryWrite& t) -> std::function<void()> {
         auto* window = t.create<rights::frmPLKURT02>();
         window->strURTBOOKMARK = t.bookmark("URTEMPLATES", "URTCODE", 0);
         t.show(window);
         return [window] {
             EveryWrite::add(*window, {{"txtUAICODE", "ITEM02"}, {"txtALLOWED", "Y"}});
         };
     },
     "Cannot Update Record"},
    {"a user's right added",
     [](EveryWrite& t) -> std::function<void()> {
         auto* window = t.create<rights::frmPLKURL02>();
         window->strUSERBOOKMARK = t.bookmark("USERLIST", "USERNAME", 1);
         t.show(window);
         return [window] {
             EveryWrite::add(*window, {{"txtUAICODE", "ITEM02"}, {"txtALLOWED", "Y"}});
         };
     },
     "Cannot Update Record"},
    {"a user's right deleted",
     [](EveryWrite& t) {
         auto* window = t.create<rights::frmPLKURL02>();
         window->strUSERBOOKMARK = t.bookmark("USERLIST", "USERNAME", 1);
         return t.deleteSelected(t.show(window));
     },
     "Cannot Delete Record", true},
    {"a user's rights filled from a template",
     [](EveryWrite& t) -> std::function<void()> {
         auto* window = t.create<rights::frmPLKURL02>();
         window->strUSERBOOKMARK = t.bookmark("USERLIST", "USERNAME", 1);
         window->setChooser([](const QString&) { return rights::TemplateChoice{true, 1}; });
         t.show(window);
         return [window] { window->FillFromTemplate(); };
     },
     "Cannot Update Record"},
    {"a module added",
     [](EveryWrite& t) -> std::function<void()> {
         auto* window = t.open<netaccess::frmPLKMOD01>();
         return [window] {
             EveryWrite::add(*window, {{"txtMODULEID", "EVM"}, {"txtMODULENAME", "Evil module"}});
         };
     },
     "Cannot Update Record"},
    {"a module deleted",
     [](EveryWrite& t) { return t.deleteSelected(t.open<netaccess::frmPLKMOD01>()); },
     "Cannot Delete Record", true},
    {"an access item added",
     [](EveryWrite& t) -> std::function<void()> {
         auto* window = t.open<netaccess::frmPLKUAI01>();
         return [window] {
             EveryWrite::add(
                 *window,
                 {{"txtUAICODE", "EVILA"}, {"txtDESC", "Evil"}, {"txtFORMNAME", "FRMEVIL"}});
         };
     },
     "Cannot Update Record"},
    {"the access items' starting module picked for everyone",
     [](EveryWrite& t) -> std::function<void()> {
         auto* window = t.open<netaccess::frmPLKUAI01>();
         return [window] {
             testsupport::whenModalShown<netaccess::frmPLKMODSEL>(
                 [](netaccess::frmPLKMODSEL* picker) {
                     picker->lstMODULEID->setCurrentRow(0);
                     testsupport::press(Qt::Key_Return);
                 });
             window->SelectModule();
         };
     },
     "Cannot Update Record"},
    {"a record lock deleted",
     [](EveryWrite& t) -> std::function<void()> {
         auto locks = std::make_shared<netaccess::RecordLockList>();
         locks->strPathText = t.fixture.folder();
         locks->open();
         return [locks] { locks->DeleteRecordLock(); };
     },
     "Cannot Delete Record", true},
    {"a user's rights opened from the user list",
     [](EveryWrite& t) -> std::function<void()> {
         auto* window = t.open<rights::frmPLKURL01>();
         window->setRightsOpener([](rights::frmPLKURL01&, const QString&) {
             ADD_FAILURE() << "the rights window opened";
         });
         return [window] { window->OpenUserRights(); };
     },
     "Access Denied"},
};

INSTANTIATE_TEST_SUITE_P(Windows, EveryWrite, ::testing::ValuesIn(kWrites));

} // namespace

// The main menu's "&1 - User Access Items", and the access items tried as a new user would try
// them from the main window on the sample working folder: pick a module, add an item to it, find
// it again through the search window, and print the module's items.
#include "ShellFixture.h"
#include "WidgetDriver.h"

#include "access/frmPLKMODSEL.h"
#include "access/frmPLKUAI01.h"
#include "access/frmPLKUAI02.h"
#include "framework/frmzqSearch.h"
#include "report/ReportControl.h"
#include "report/ReportPdf.h"
#include "shell/frmPLKMAIN.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

using netaccess::frmPLKUAI01;

namespace {

void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A key pressed on the focused control of the active window.
void press(int key) {
    QWidget* target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, static_cast<Qt::Key>(key));
    settle();
}

void type(const QString& text) {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QTest::keyClicks(target, text);
    settle();
}

void click(QWidget* control) {
    ASSERT_NE(control, nullptr);
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, control->rect().center());
    settle();
}

using testsupport::whenModalShown;

// Printing to a PDF file, as the print dialog does when no printer is installed.
class PdfFileSink : public report::PrintSink {
public:
    explicit PdfFileSink(QString path) : path_(std::move(path)) {}
    void print(const std::vector<report::ReportPage>& pages, bool, QWidget*) override {
        EXPECT_TRUE(report::writePdf(pages, path_));
    }

private:
    QString path_;
};

class AccessItemsMenu : public shelltest::ShellFixture {
protected:
    AccessItemsMenu() {
        main.setLogonNameSource([] { return QStringLiteral("admin"); });
        EXPECT_FALSE(main.load().has_value());
        main.timer1()->stop(); // the splash stays: no tick can slip in on a slow machine
        main.showCentred();
        main.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&main));
    }

    QAction* action(const char* control) {
        return main.findChild<QAction*>(QString::fromLatin1(control));
    }
    template <typename Window> std::vector<Window*> children() const {
        std::vector<Window*> found;
        for (QMdiSubWindow* sub : main.mdiArea()->subWindowList()) {
            if (auto* w = qobject_cast<Window*>(sub->widget()))
                found.push_back(w);
        }
        return found;
    }
    // MODULEID of the network database's settings row.
    QString storedModule() {
        filedb::Database db = ws.openDatabase(networkDatabasePath());
        filedb::Recordset rs = db.openRecordset(QStringLiteral("NETSETTINGS"));
        const QString module = rs.collect(QStringLiteral("MODULEID")).toString();
        rs.close();
        db.close();
        return module;
    }

    shell::frmPLKMAIN main;
};

TEST_F(AccessItemsMenu, OpensTheAccessItemsWindowOnTheStoredModule) {
    action("miPLKUAI01")->trigger();
    action("miPLKUAI01")->trigger();
    const std::vector<frmPLKUAI01*> windows = children<frmPLKUAI01>();
    ASSERT_EQ(windows.size(), 2u) << "a new window for every command";
    for (frmPLKUAI01* window : windows) {
        EXPECT_EQ(window->windowTitle(), QStringLiteral("User Access Items"));
        EXPECT_EQ(window->strPathText, main.networkFolder());
        EXPECT_EQ(window->strCurrentModuleID, storedModule());
        EXPECT_EQ(window->lblMODULEID->text(), storedModule().trimmed());
        EXPECT_FALSE(window->list().caption(0, 0).trimmed().isEmpty()) << "its items are listed";
    }
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(AccessItemsMenu, ANewUserAddsAnItemToAPickedModuleFindsItAndPrintsIt) {
    action("miPLKUAI01")->trigger();
    settle();
    ASSERT_EQ(children<frmPLKUAI01>().size(), 1u);
    frmPLKUAI01* window = children<frmPLKUAI01>().front();
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("hsbMAIN"));

    // Select Module: the last module of the picker's list.
    QString picked;
    whenModalShown<netaccess::frmPLKMODSEL>([&](netaccess::frmPLKMODSEL* picker) {
        QListWidget* list = picker->lstMODULEID;
        ASSERT_GT(list->count(), 1);
        QListWidgetItem* last = list->item(list->count() - 1);
        picked = last->text().section(QStringLiteral("   "), 0, 0);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(last).center());
        click(picker->cmdSelect);
    });
    click(window->findChild<QPushButton*>(QStringLiteral("cmdSelect")));
    ASSERT_FALSE(picked.isEmpty());
    EXPECT_EQ(window->lblMODULEID->text(), picked);
    EXPECT_EQ(storedModule(), picked) << "remembered for every administrator";

    // Add an item: A, the code, Enter, the description, Enter, the form name, Enter, Enter.
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("hsbMAIN"));
    press(Qt::Key_A);
    type(QStringLiteral("walk1"));
    press(Qt::Key_Return);
    type(QStringLiteral("Walkthrough window"));
    press(Qt::Key_Return);
    type(QStringLiteral("frmwalk"));
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    EXPECT_EQ(window->strMode, QStringLiteral(" "));
    const QString added = window->list().state().strSelectedBookmark;
    ASSERT_FALSE(added.trimmed().isEmpty());
    const int row = window->list().state().intSelectedRow;
    EXPECT_EQ(window->list().caption(row, 0).trimmed(), QStringLiteral("WALK1"));

    // Find it again: Home first, then the search window by its description.
    press(Qt::Key_Home);
    whenModalShown<framework::frmzqSearch>([](framework::frmzqSearch* search) {
        EXPECT_EQ(search->windowTitle(), QStringLiteral("Search UAI Codes"));
        type(QStringLiteral("walkthrough"));
        EXPECT_EQ(search->list()->caption(0, 0).trimmed(), QStringLiteral("WALK1"));
        EXPECT_TRUE(search->list()->isRowHighlighted(0));
        click(search->cmdSelect);
    });
    click(window->findChild<QPushButton*>(QStringLiteral("cmdSearch")));
    EXPECT_EQ(window->list().state().strSelectedBookmark, added);
    EXPECT_EQ(window->list().state().intSelectedRow, 0);
    EXPECT_EQ(window->list().caption(0, 0).trimmed(), QStringLiteral("WALK1"));

    // Print: the module's items, finished; "P" prints them to a PDF file.
    click(window->findChild<QPushButton*>(QStringLiteral("cmdPrint")));
    ASSERT_EQ(children<netaccess::frmPLKUAI02>().size(), 1u);
    netaccess::frmPLKUAI02* report = children<netaccess::frmPLKUAI02>().front();
    EXPECT_EQ(report->lblProcess->text(), QStringLiteral("Report Finished, Press 'P' to Print"));
    bool printedItem = false;
    for (const report::ReportPage& page : report->VSPrinter->pages()) {
        for (const report::ReportItem& item : page.items)
            printedItem = printedItem || item.text.trimmed() == u"WALK1";
    }
    EXPECT_TRUE(printedItem);
    const QString pdf = QDir(tmp.path()).filePath(QStringLiteral("items.pdf"));
    report->VSPrinter->setPrintSink(std::make_unique<PdfFileSink>(pdf));
    main.mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(report->parentWidget()));
    settle();
    press(Qt::Key_P);
    QFile written(pdf);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.read(5).startsWith("%PDF"));
    press(Qt::Key_Escape);
    EXPECT_TRUE(children<netaccess::frmPLKUAI02>().empty());
    EXPECT_TRUE(boxes.shown().isEmpty());
}

} // namespace

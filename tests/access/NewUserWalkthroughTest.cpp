// The modules window tried as a new user would, on a fresh sample working folder, inside a main
// window's work area: open it, add a module, edit it, print the list to a PDF file, delete the
// module and close everything, with the windows' own buttons and keys only. And two modules
// windows side by side, each seeing the other's change when the user comes back to it.
#include "WindowDriver.h"

#include "TempWorkFolder.h"
#include "access/frmPLKMOD01.h"
#include "access/frmPLKMOD02.h"
#include "framework/ListCell.h"
#include "report/ReportControl.h"
#include "report/ReportPdf.h"
#include "sample/SampleFolder.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>

using accesstest::click;
using accesstest::control;
using accesstest::focusName;
using accesstest::press;
using accesstest::ScriptedBoxes;
using accesstest::type;
using netaccess::frmPLKMOD01;
using netaccess::frmPLKMOD02;

namespace {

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

// A stand-in for the main window: a work area of 12000 × 8000 twips.
class MainWindowStandIn {
public:
    MainWindowStandIn() {
        main.setCentralWidget(area);
        main.resize(800, 533);
        accesstest::showActive(&main);
    }
    template <typename Window> Window* child() const {
        for (QMdiSubWindow* sub : area->subWindowList()) {
            if (auto* w = qobject_cast<Window*>(sub->widget()))
                return w;
        }
        return nullptr;
    }
    QMainWindow main;
    QMdiArea* area = new QMdiArea;
};

QString caption(frmPLKMOD01* window, int row, int column) {
    return window->list().caption(row, column).trimmed();
}

int rowOf(frmPLKMOD01* window, const QString& code) {
    for (int r = 0; r < window->list().rowCount(); ++r) {
        if (caption(window, r, 0) == code)
            return r;
    }
    return -1;
}

framework::ListCell* cell(QWidget* window, const char* array, int row) {
    return control<framework::ListCell>(window,
                                        QString::fromLatin1(array) + u'_' + QString::number(row));
}

TEST(NewUserWalkthrough, AddEditPrintAndDeleteAModule) {
    testsupport::TempWorkFolder tmp;
    const sample::SampleFolder folder = sample::buildWorkingFolder(tmp.path());
    ScriptedBoxes boxes;
    MainWindowStandIn shell;

    QPointer<frmPLKMOD01> modules =
        netaccess::openModulesWindow(shell.area, folder.workFolder, 8000, 12000);
    accesstest::settle();
    ASSERT_TRUE(modules);
    EXPECT_EQ(shell.area->activeSubWindow()->widget(), modules.data());
    EXPECT_EQ(focusName(), QStringLiteral("hsbMAIN"));
    EXPECT_EQ(caption(modules, 0, 0), QStringLiteral("GVJ")) << "the sample's modules, by code";
    accesstest::shoot(&shell.main, QStringLiteral("walkthrough-1-opened"));

    // Add "TST Test Module": A, the code, Enter, the name, Enter, Enter on Update.
    press(Qt::Key_A);
    type(QStringLiteral("tst"));
    press(Qt::Key_Return);
    type(QStringLiteral("Test Module"));
    press(Qt::Key_Return);
    accesstest::shoot(&shell.main, QStringLiteral("walkthrough-2-typed"));
    press(Qt::Key_Return);
    const int added = rowOf(modules, QStringLiteral("TST"));
    ASSERT_GE(added, 0);
    EXPECT_TRUE(modules->list().isRowHighlighted(added));
    EXPECT_EQ(caption(modules, added, 1), QStringLiteral("Test Module"));

    // Edit its name: a second click on the selected row's name opens the edit there.
    click(cell(modules, "lblMODULENAME", added));
    EXPECT_EQ(focusName(), QStringLiteral("txtMODULENAME"));
    type(QStringLiteral("Test Module, renamed"));
    click(control<QPushButton>(modules, QStringLiteral("cmdUpdate")));
    EXPECT_EQ(caption(modules, rowOf(modules, QStringLiteral("TST")), 1),
              QStringLiteral("Test Module, renamed"));

    // Print: the report opens beside the list, finished; "P" prints it to a PDF file.
    click(control<QPushButton>(modules, QStringLiteral("cmdPrint")));
    frmPLKMOD02* report = shell.child<frmPLKMOD02>();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->lblProcess->text(), QStringLiteral("Report Finished, Press 'P' to Print"));
    const QString pdf = tmp.file(QStringLiteral("modules.pdf"));
    report->VSPrinter->setPrintSink(std::make_unique<PdfFileSink>(pdf));
    accesstest::settle();
    EXPECT_EQ(shell.area->activeSubWindow()->widget(), report);
    accesstest::shoot(&shell.main, QStringLiteral("walkthrough-3-report"));
    press(Qt::Key_P);
    QFile written(pdf);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.read(5).startsWith("%PDF"));
    press(Qt::Key_Escape);
    EXPECT_EQ(shell.child<frmPLKMOD02>(), nullptr);

    // Back in the list: delete the module after the question.
    shell.area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(modules->parentWidget()));
    accesstest::settle();
    EXPECT_EQ(focusName(), QStringLiteral("hsbMAIN"));
    boxes.expect(QStringLiteral("OK to Delete Module Code TST Test Module, renamed?"));
    press(Qt::Key_D);
    EXPECT_EQ(rowOf(modules, QStringLiteral("TST")), -1);

    press(Qt::Key_X);
    accesstest::settle();
    EXPECT_TRUE(modules.isNull());
    EXPECT_TRUE(shell.area->subWindowList().isEmpty());
}

TEST(NewUserWalkthrough, ReturningToAWindowShowsTheOtherWindowsChange) {
    testsupport::TempWorkFolder tmp;
    const sample::SampleFolder folder = sample::buildWorkingFolder(tmp.path());
    ScriptedBoxes boxes;
    MainWindowStandIn shell;
    QPointer<frmPLKMOD01> first =
        netaccess::openModulesWindow(shell.area, folder.workFolder, 8000, 12000);
    QPointer<frmPLKMOD01> second =
        netaccess::openModulesWindow(shell.area, folder.workFolder, 8000, 12000);
    accesstest::settle();
    EXPECT_EQ(shell.area->activeSubWindow()->widget(), second.data());

    press(Qt::Key_A);
    type(QStringLiteral("ZZZ"));
    press(Qt::Key_Tab);
    type(QStringLiteral("Last in code order"));
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    EXPECT_EQ(caption(first, 6, 1), QStringLiteral("End of List.")) << "not yet seen by the first";

    shell.area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(first->parentWidget()));
    accesstest::settle();
    EXPECT_EQ(caption(first, 6, 0), QStringLiteral("ZZZ"));
    EXPECT_EQ(focusName(), QStringLiteral("hsbMAIN"));
    EXPECT_TRUE(boxes.shown().isEmpty());
}

} // namespace

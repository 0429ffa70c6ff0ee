// The definition update window's Print and Refresh, tried as a new administrator would under
// the offscreen platform: an update run, its log printed to a PDF file, the definitions refreshed
// from reference copies, and a job site updated to the refreshed definition.
#include "dbupdate/frmDBUDDU.h"
#include "dbupdate/frmDBUPrint.h"
#include "dbupdate/frmDBURefresh.h"
#include "updateengine/RunSettings.h"

#include "ScriptedBoxes.h"
#include "TableBuilder.h"
#include "TempWorkFolder.h"
#include "WidgetDriver.h"
#include "report/ReportControl.h"
#include "report/ReportPdf.h"
#include "sample/SampleFolder.h"
#include "sample/Schemas.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

using dbupdate::frmDBUDDU;
using dbupdate::frmDBUPrint;
using dbupdate::frmDBURefresh;
using filedb::DataType;

using testsupport::whenModalShown;

// Printing as the print dialog does when a PDF file is chosen; remembers what it printed.
class PdfSink : public report::PrintSink {
public:
    // The sink keeps a reference to the caller's vector, not a copy, so that vector must outlive
    // the sink; in the workflow test it lives in the test body and is read only after the print
    // dialog has closed.
    PdfSink(QString path, std::vector<report::ReportPage>& printed)
        : path_(std::move(path)), printed_(printed) {}
    // The bool and the parent widget are ignored. The pages are copied into the caller's vector
    // before the file is written, so the test can check the printed item texts and the PDF's page
    // count separately.
    void print(const std::vector<report::ReportPage>& pages, bool, QWidget*) override {
        printed_ = pages;
        report::writePdf(pages, path_);
    }

private:
    QString path_;
    std::vector<report::ReportPage>& printed_;
};

// The reference of the job-site database before and after the change the refresh brings.
sample::DatabaseSpec jobSpec(bool refreshed) {
    // Before the refresh, ORDERS holds a Long ORDERNO and a 30-character Text CUSTOMER, with a
    // single index named ORDERNO over ORDERNO.
    sample::TableSpec orders{"ORDERS",
                             {{"ORDERNO", DataType::Long}, {"CUSTOMER", DataType::Text, 30}},
                             {{"ORDERNO", {"ORDERNO"}}}};
    // The refreshed spec adds a Date field DUEDATE and a second index, CUSTOMER over CUSTOMER then
    // ORDERNO. The refresh must record this difference, and the second Begin must then apply it to
    // the job site.
    if (refreshed) {
        orders.fields.push_back({"DUEDATE", DataType::Date});
        orders.indexes.push_back({"CUSTOMER", {"CUSTOMER", "ORDERNO"}});
    }
    // Both specs describe the same file name, JOBDB.MDB, with ORDERS as its only table.
    return {"JOBDB.MDB", {orders}};
}

// Fields and indexes of a file, upper-cased, sorted.
QStringList definitionOf(const QString& path) {
    // The file is opened in its own workspace, and that workspace is closed before the lines are
    // returned.
    filedb::Workspace ws = testsupport::newWorkspace("wksLOOK");
    filedb::Database db = ws.openDatabase(path);
    QStringList lines;
    filedb::TableDefs tables = db.tableDefs();
    for (int t = 0; t < tables.count(); ++t) {
        filedb::TableDef table = tables[t];
        for (int f = 0; f < table.fields().count(); ++f)
            lines << table.name().toUpper() + "." + table.fields()[f].name().toUpper() + " " +
                         QString::number(static_cast<int>(table.fields()[f].type()));
        for (int i = 0; i < table.indexes().count(); ++i)
            lines << table.name().toUpper() + " #" + table.indexes()[i].name().toUpper() + " (" +
                         table.indexes()[i].fieldNames().join(",").toUpper() + ")";
    }
    ws.close();
    // Upper-casing and sorting let two files be compared whatever case their names use and
    // whatever order their tables, fields and indexes are listed in.
    lines.sort();
    return lines;
}

class DefinitionWorkflowTest : public ::testing::Test {
protected:
    void SetUp() override {
        sampleFolder = sample::buildWorkingFolder(folder.path(), folder.localUserFolder());
        referenceFolder = folder.file("reference");
        // The reference folder starts empty. JOBDB's reference copy appears only in step 2 of the
        // workflow test, so the tests that only refresh meet "Cannot Locate Target".
        QDir().mkpath(referenceFolder);
        oldSpec = jobSpec(false);
        newSpec = jobSpec(true);
        // The sample's databases and a job-site database, whose reference is the old one.
        std::vector<sample::DefinedDatabase> databases = sample::sampleDefinedDatabases(
            sampleFolder.networkFolder, sampleFolder.localUserFolder);
        // The job-site database joins the sample's list, its definition taken from oldSpec through
        // a pointer to a fixture member that outlives SetUp.
        databases.push_back(
            {"JOBDB", "Job-site orders", referenceFolder, "DBPATHS", "W", false, &oldSpec});
        // Any earlier definition file is removed so the new one lists JOBDB alongside the sample's
        // databases.
        QFile::remove(folder.file("VKTDEF.MDB"));
        sample::createDefinitionDatabase(folder.file("VKTDEF.MDB"), databases);
        target = sampleFolder.jobSites[0].folder + "/JOBDB.mdb";
        filedb::Database db = filedb::DbEngine::createDatabase(target);
        // The target is built from the old spec, the same as its reference at this point, so the
        // first update logs "Database Ok. No Changes Made.".
        sample::createTables(db, oldSpec);
        db.close();
        // The development machine, where Refresh is offered.
        QDir().mkpath(QFileInfo(dbupdate::defaultDevelopmentMarkerFile()).path());
        QFile marker(dbupdate::defaultDevelopmentMarkerFile());
        // Opening the marker for writing creates it, and the QFile closes it when SetUp returns;
        // the file's existence is what makes Refresh visible.
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    }

    // ensureLoaded runs before show, and the window gets the network folder that the Refresh
    // dialog later receives as its strPathText.
    std::unique_ptr<frmDBUDDU> openWindow() {
        auto window = std::make_unique<frmDBUDDU>();
        window->strModuleID = "W";
        window->strPathText = sampleFolder.networkFolder;
        window->ensureLoaded();
        window->show();
        return window;
    }

    testsupport::TempWorkFolder folder;
    testsupport::ScriptedBoxes boxes;
    sample::SampleFolder sampleFolder;
    sample::DatabaseSpec oldSpec, newSpec;
    QString referenceFolder, target;
};

TEST_F(DefinitionWorkflowTest, UpdatePrintRefreshAndUpdateAgain) {
    // 1. An update of the first job site (selected, so tagged by Begin), and its log printed.
    std::unique_ptr<frmDBUDDU> window = openWindow();
    EXPECT_TRUE(window->refreshButton()->isVisible());
    // Nothing is tagged, so Begin runs the selected first job site; logNavigable is true only once
    // the run has ended.
    testsupport::click(window->beginButton());
    ASSERT_TRUE(window->logNavigable());

    QStringList logged;
    {
        // The Action column is read straight from the definition file's ACTIVITYLOG, independently
        // of the window, so it can be compared with what is printed.
        filedb::Workspace ws = testsupport::newWorkspace("wksREAD");
        logged = testsupport::walk(
            ws.openDatabase(folder.file("VKTDEF.MDB")).openRecordset("ACTIVITYLOG"), "Action");
        ws.close();
    }
    ASSERT_FALSE(logged.isEmpty());
    EXPECT_TRUE(logged.contains("Database Ok. No Changes Made."));

    const QString pdf = folder.file("activity.pdf");
    std::vector<report::ReportPage> printed;
    // The handler must be registered before the Print click below opens the dialog; that click
    // returns only after the handler clicks Exit.
    whenModalShown<frmDBUPrint>([&](frmDBUPrint* report) {
        EXPECT_TRUE(report->isModal() || report->windowModality() == Qt::ApplicationModal);
        // The dialog's print sink is replaced, so its Begin writes the PDF file and fills
        // `printed`.
        report->VSPrinter->setPrintSink(std::make_unique<PdfSink>(pdf, printed));
        testsupport::click(report->cmdBegin);
        EXPECT_TRUE(report->bolFinished);
        report->activateWindow();
        testsupport::settle();
        report->cmdBegin->setFocus();
        testsupport::press(Qt::Key_P);
        testsupport::shoot(report, "frmDBUPrint");
        testsupport::click(report->cmdExit);
    });
    testsupport::click(window->printButton());

    // The whole activity log has to fit on one printed page.
    ASSERT_EQ(printed.size(), 1u);
    QStringList printedTexts;
    for (const report::ReportItem& item : printed[0].items)
        printedTexts << item.text.trimmed();
    // Both sides are trimmed, so padding in the report items does not affect the match.
    for (const QString& action : logged)
        EXPECT_TRUE(printedTexts.contains(action.trimmed())) << action.toStdString();
    EXPECT_TRUE(printedTexts.contains("Database Definition Update Utility - Activity Log"));
    // Exactly one item may match the form "Date: 03/15/2003".
    EXPECT_TRUE(printedTexts.filter(QRegularExpression("^Date: \\d\\d/\\d\\d/\\d{4}$")).size() ==
                1);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString pdfText = QString::fromLatin1(file.readAll());
    // The \b stops "/Type /Pages", the page-tree entry, from matching, so only real page objects
    // are counted.
    EXPECT_EQ(pdfText.count(QRegularExpression("/Type\\s*/Page\\b")), 1);
    testsupport::click(window->exitButton());
    // The first window is destroyed before the reference changes; the second opening below reads
    // the definitions afresh.
    window.reset();

    // 2. The reference copy changes; Refresh records it (and every other listed copy).
    {
        // This writes the refreshed reference copy at the folder the JOBDB entry points to.
        filedb::Database db = filedb::DbEngine::createDatabase(referenceFolder + "/JOBDB.MDB");
        sample::createTables(db, newSpec);
        db.close();
    }
    window = openWindow();
    QString finished, description;
    // cmdCancel starts the refresh, and its click returns after the refresh ends; then the labels
    // hold the result and Cancel is hidden.
    whenModalShown<frmDBURefresh>([&](frmDBURefresh* refresh) {
        EXPECT_EQ(refresh->strPathText, sampleFolder.networkFolder);
        testsupport::shoot(refresh, "frmDBURefresh-idle");
        testsupport::click(refresh->cmdCancel);
        finished = refresh->lblDBNAME->text();
        description = refresh->lblDBDESC->text();
        EXPECT_FALSE(refresh->cmdCancel->isVisible());
        testsupport::shoot(refresh, "frmDBURefresh-done");
        testsupport::click(refresh->cmdExit);
    });
    testsupport::click(window->refreshButton());
    EXPECT_EQ(finished, "Finished");
    EXPECT_EQ(description, "Database Definitions Have Been Refreshed.");

    // 3. The same opening updates the job site: it now has the refreshed definition.
    testsupport::click(window->beginButton());
    EXPECT_EQ(definitionOf(target), definitionOf(referenceFolder + "/JOBDB.MDB"));
    testsupport::click(window->exitButton());
}

TEST_F(DefinitionWorkflowTest, TheRefreshWindowRefusesToCloseWhileItRuns) {
    frmDBURefresh refresh;
    refresh.strPathText = sampleFolder.networkFolder;
    refresh.show();
    // Integer division gives 607 by 145.
    EXPECT_EQ(refresh.size(), QSize(9105 / 15, 2175 / 15));
    EXPECT_EQ(refresh.cmdCancel->geometry(), QRect(478, 104, 53, 23));
    // One button both starts the run, with the caption "&Begin", and cancels it.
    EXPECT_EQ(refresh.cmdCancel->text(), "&Begin");
    boxes.expect("Cannot Locate Target"); // JOBDB's reference copy is not there
    bool closedDuringRun = true;
    // The first yield comes after the first database; a close then must not take effect.
    QTimer::singleShot(0, &refresh, [&] {
        refresh.close();
        refresh.reject();
        // This stays false unless close() or reject() hid the dialog.
        closedDuringRun = !refresh.isVisible();
        EXPECT_TRUE(refresh.refreshInProgress());
    });
    testsupport::click(refresh.cmdCancel);
    EXPECT_FALSE(closedDuringRun);
    EXPECT_TRUE(refresh.isVisible());
    EXPECT_FALSE(refresh.cmdCancel->isVisible());
    EXPECT_TRUE(refresh.cmdExit->isVisible());
    testsupport::click(refresh.cmdExit);
    EXPECT_FALSE(refresh.isVisible());
}

TEST_F(DefinitionWorkflowTest, CancelStopsTheRefreshAfterTheDatabaseBeingRecorded) {
    frmDBURefresh refresh;
    refresh.strPathText = sampleFolder.networkFolder;
    refresh.show();
    boxes.expect("Cannot Locate Target"); // JOBDB, the first in DATABASES order
    // This timer's click lands during the run, where the same button cancels; JOBDB, the first
    // database, is still recorded before the refresh stops.
    QTimer::singleShot(0, &refresh, [&] { testsupport::click(refresh.cmdCancel); });
    testsupport::click(refresh.cmdCancel);
    EXPECT_EQ(refresh.lblDBNAME->text(), "Process Canceled");
    EXPECT_EQ(refresh.lblDBDESC->text(), "Database Definitions ARE INCOMPLETE.");
    EXPECT_FALSE(refresh.cmdCancel->isVisible());
}

} // namespace

// Another program's keys and adds while a long template fill runs in this one.
//
//   bench_fill_sharing [items]      (default 20000)
//
// The other program is a second thread with connections of its own and the product's lock wait:
// it pages the user list (PgDn, and Home after 50 keys or at the end), a key a millisecond after
// the last was answered, and adds a user after every tenth key. Measured three ways: with no fill,
// while a fill commits each row on its own (as fills did before they were batched), and while the
// program's batched fill runs.
#include "browse/BrowseList.h"
#include "filedb/FileDb.h"
#include "framework/BatchedWrites.h"
#include "platform/KeyCodes.h"
#include "platform/MessageBoxScript.h"
#include "rights/UsersList.h"
#include "rights/frmPLKURL02.h"
#include "sample/SampleFolder.h"
#include "toolkit/NetTags.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

struct OtherSide {
    int keys = 0;
    int answered = 0;
    int refused = 0;
    int adds = 0;
    int addsRefused = 0;
    double slowestKeyMs = 0;
    double seconds = 0;
};

OtherSide runOtherSide(const QString& path, const std::atomic<bool>& stop) {
    OtherSide side;
    auto ws = filedb::DbEngine::createWorkspace(QStringLiteral("wksOTHER"), QStringLiteral("admin"),
                                                QString());
    filedb::Database db = ws.openDatabase(path);
    browse::BrowseList list(rights::usersListConfig());
    list.open(db);
    list.FillFirstPage();
    const auto started = Clock::now();
    while (!stop.load()) {
        const bool atEnd = list.caption(0, list.config().markerColumn).contains(u"End of List") ||
                           side.keys % 50 == 49;
        const auto before = Clock::now();
        try {
            list.DispatchListKey(atEnd ? platform::vk::Home : platform::vk::Next, 0);
            if (list.caption(0, list.config().markerColumn) == list.config().emptyText)
                ++side.refused;
            else
                ++side.answered;
        } catch (const filedb::DbError&) {
            ++side.refused;
        }
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - before).count();
        side.slowestKeyMs = std::max(side.slowestKeyMs, ms);
        ++side.keys;
        // A brisk user: a key a millisecond after the last was answered, an add after every
        // tenth key. Without the pause a loop that writes back to back keeps the lock from the
        // fill as a one-row-at-a-time fill kept it from others.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (side.keys % 10 == 0) {
            try {
                toolkit::addWithNetTag(ws, db, QStringLiteral("USERTAG"), [&](std::int32_t tag) {
                    filedb::Recordset users = db.openRecordset(QStringLiteral("USERLIST"));
                    users.addNew();
                    users.setCollect(QStringLiteral("USERTAG"), filedb::Value::longValue(tag));
                    users.setCollect(QStringLiteral("UserName"), QStringLiteral("o%1").arg(tag));
                    users.update();
                });
                ++side.adds;
            } catch (const filedb::DbError&) {
                ++side.addsRefused;
            }
        }
    }
    side.seconds = std::chrono::duration<double>(Clock::now() - started).count();
    list.close();
    ws.close();
    return side;
}

void addRows(const QString& path, int items) {
    auto ws = filedb::DbEngine::createWorkspace(QStringLiteral("wksSETUP"), QStringLiteral("admin"),
                                                QString());
    filedb::Database db = ws.openDatabase(path);
    ws.beginTrans();
    filedb::Recordset rs = db.openRecordset(QStringLiteral("URTEMPLATES"));
    rs.addNew();
    rs.setCollect(QStringLiteral("URTTAG"), 900);
    rs.setCollect(QStringLiteral("URTCODE"), QStringLiteral("BENCH"));
    rs.setCollect(QStringLiteral("URTNAME"), QStringLiteral("Bench"));
    rs.update();
    rs = db.openRecordset(QStringLiteral("URTITEMS"));
    for (int i = 0; i < items; ++i) {
        rs.addNew();
        rs.setCollect(QStringLiteral("URTTAG"), 900);
        rs.setCollect(QStringLiteral("UAITAG"), i + 1);
        rs.setCollect(QStringLiteral("ALLOWED"), true);
        rs.update();
    }
    rs.close();
    ws.commitTrans();
    ws.close();
}

// The user's rights from an earlier fill, gone in one commit, so that each fill only copies.
void emptyRights(const QString& path) {
    auto ws = filedb::DbEngine::createWorkspace(QStringLiteral("wksSETUP"), QStringLiteral("admin"),
                                                QString());
    filedb::Database db = ws.openDatabase(path);
    ws.beginTrans();
    filedb::Recordset rs = db.openRecordset(QStringLiteral("USERRIGHTS"));
    while (rs.recordCount() > 0) {
        rs.moveFirst();
        rs.deleteRecord();
    }
    rs.close();
    ws.commitTrans();
    ws.close();
}

int storedRights(const QString& path) {
    auto ws = filedb::DbEngine::createWorkspace(QStringLiteral("wksSETUP"), QStringLiteral("admin"),
                                                QString());
    filedb::Database db = ws.openDatabase(path);
    const int n = static_cast<int>(db.openRecordset(QStringLiteral("USERRIGHTS")).recordCount());
    ws.close();
    return n;
}

void print(const char* what, double fillSeconds, const OtherSide& s, int rows) {
    std::printf("| %s | %.1f | %d | %d | %d | %d | %.0f | %d | %d |\n", what, fillSeconds, rows,
                s.keys, s.answered, s.refused, s.slowestKeyMs, s.adds, s.addsRefused);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A failure box is printed, not shown: the fill then ends with the rows it stored.
    platform::MessageBoxScript boxes(
        [](const QString& box) { std::fprintf(stderr, "box: %s\n", qPrintable(box)); });
    const int items = argc > 1 ? std::atoi(argv[1]) : 20000;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("VKTNET.MDB"));
    sample::createNetworkDatabase(path);
    addRows(path, items);

    std::printf("| the fill | fill s | rows stored | other's keys | answered | refused | "
                "slowest key ms | adds | adds refused |\n|---|---|---|---|---|---|---|---|---|\n");
    std::fflush(stdout);
    {
        std::atomic<bool> stop{false};
        OtherSide side;
        std::thread other([&] { side = runOtherSide(path, stop); });
        std::this_thread::sleep_for(std::chrono::seconds(3));
        stop = true;
        other.join();
        print("none (3 s)", 0, side, 0);
    }
    struct Way {
        const char* what;
        framework::BatchPacing pacing;
    };
    const Way ways[] = {
        {"batches (500 rows / 100 ms, 100 ms apart)", {}},
        {"a transaction per row",
         {{1, std::chrono::hours(1)}, [] { QCoreApplication::processEvents(); }}},
    };
    for (const Way& way : ways) {
        emptyRights(path);
        framework::setBatchPacing(way.pacing);
        auto* window = new rights::frmPLKURL02;
        window->strPathText = folder.path();
        window->lngMAINHeight = 9000;
        window->lngMAINWidth = 12000;
        {
            auto ws = filedb::DbEngine::createWorkspace(QStringLiteral("wksB"),
                                                        QStringLiteral("admin"), QString());
            filedb::Database db = ws.openDatabase(path);
            filedb::Recordset users = db.openRecordset(QStringLiteral("USERLIST"));
            users.moveFirst();
            window->strUSERBOOKMARK = users.bookmark();
            users.close();
            ws.close();
        }
        window->setChooser([](const QString&) { return rights::TemplateChoice{true, 900}; });
        window->load();
        std::atomic<bool> stop{false};
        OtherSide side;
        std::thread other([&] { side = runOtherSide(path, stop); });
        const auto started = Clock::now();
        // A fill that the other side starves is stopped after a minute, as Exit would.
        QTimer::singleShot(60000, window, [window] { window->Exit(); });
        window->FillFromTemplate();
        const double fill = std::chrono::duration<double>(Clock::now() - started).count();
        stop = true;
        other.join();
        print(way.what, fill, side, storedRights(path));
        delete window;
    }
    return 0;
}

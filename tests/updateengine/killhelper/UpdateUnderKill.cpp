// Runs one definition update of <folder>/site/JOBDB.mdb against <folder>/VKTDEF.MDB, for the
// test that kills it at random points. Every box is answered with its first button and written
// to stderr; the exit status is 0 only when the update completed without a box.
#include "filedb/FileDb.h"
#include "platform/MessageBoxes.h"
#include "toolkit/Workspaces.h"
#include "updateengine/DefinitionUpdate.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

namespace {

class AnswerFirst : public platform::MessageService {
public:
    platform::BoxAnswer show(const platform::BoxRequest& request) override {
        ++shown;
        std::fprintf(stderr, "box: %s: %s\n", qPrintable(request.title), qPrintable(request.text));
        return request.buttons == platform::BoxButtons::YesNo ? platform::BoxAnswer::Yes
                                                              : platform::BoxAnswer::Ok;
    }
    int shown = 0;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s folder\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir::setCurrent(folder);
    AnswerFirst boxes;
    platform::setMessageService(&boxes);

    filedb::Workspace ws = toolkit::createWorkspace(QStringLiteral("wksDEF"));
    filedb::Database def = ws.openDatabase(folder + QStringLiteral("/VKTDEF.MDB"));
    dbupdate::RunHost host;
    dbupdate::RunSettings settings;
    settings.localFolder = folder + QStringLiteral("/local");
    dbupdate::DefinitionUpdate engine(def, settings, host);
    dbupdate::RunState& s = engine.state();
    s.pathName = QStringLiteral("SITE");
    s.dbName = QStringLiteral("JOBDB");
    s.strTargetFile = folder + QStringLiteral("/site/JOBDB.mdb");
    s.bolRunning = true;
    s.bolDatabaseOk = true;
    s.bolUpdateComplete = true;
    engine.UpdateDatabaseDefinition();
    return s.bolUpdateComplete && boxes.shown == 0 ? 0 : 1;
}

// quorvane-sample <folder>: builds a sample working folder and says where its parts are.
//
// The local user database goes to the local user folder ($XDG_DATA_HOME/quorvane/VKTUSER);
// point XDG_DATA_HOME elsewhere to keep the real one out of it. Exit status 0 on success, 1 when
// the sample could not be built, 2 on a usage error. The user who runs the command becomes an
// administrator of the sample's network database, so that every command of the program opens.
#include "sample/Administrator.h"
#include "sample/SampleFolder.h"

#include "platform/LogonName.h"
#include "platform/Paths.h"

#include "filedb/DbError.h"

#include <QString>
#include <QTextStream>
#include <exception>

int main(int argc, char** argv) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: quorvane-sample <working folder>\n";
        return 2;
    }
    try {
        const sample::SampleFolder folder =
            sample::buildWorkingFolder(QString::fromLocal8Bit(argv[1]));
        const QString logon = platform::logonName().toLower();
        sample::makeAdministrator(platform::joinPath(folder.networkFolder, QStringLiteral("VKTNET.MDB")),
                                  logon);
        out << "Sample working folder: " << folder.workFolder << '\n';
        out << "Network folder:        " << folder.networkFolder << '\n';
        for (const sample::JobSite& site : folder.jobSites)
            out << "Job site " << site.name << ": " << site.folder << '\n';
        out << "Local user folder:     " << folder.localUserFolder
            << (folder.userDatabaseKept ? " (existing VKTUSER.MDB kept)" : "") << '\n';
        if (!logon.isEmpty())
            out << "Administrator:         " << logon << '\n';
        return 0;
    } catch (const filedb::DbError& e) {
        err << "quorvane-sample: error " << e.number() << ": " << e.description() << '\n';
    } catch (const std::exception& e) {
        err << "quorvane-sample: " << e.what() << '\n';
    }
    return 1;
}

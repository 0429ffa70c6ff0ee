// The settings of an update run: where the development marker file lies, the local user folder
// that stands in for the fixed local folder of the suite, the calling program's module letter,
// the clock that stamps the log and who may run it.
//
// The marker file's full path marks this computer as the development machine when the file
// exists; its bare name marks a job-site folder as a development folder.
#pragma once

#include "RunRight.h"

#include <QDateTime>
#include <QString>
#include <functional>

namespace dbupdate {

struct RunSettings {
    QString developmentMarkerFile; // full path
    QString localFolder;           // holds VKTUSER.mdb, VKTTIME.mdb, WVDCOST.mdb
    QString moduleId = QStringLiteral("W");
    std::function<QDateTime()> now; // the run's date and time are taken once from it
    RunRight right;                 // asked at Begin and inside the writes of each target

    // The program's settings: the marker at $XDG_DATA_HOME/quorvane/QUORVANE.DEV, the local
    // user folder, module "W", the system clock; no network database to ask (the window names
    // it).
    static RunSettings defaults();
};

// The marker file's default full path.
QString defaultDevelopmentMarkerFile();

// The run time as the log stores it: "h:mm:ss AM" (12-hour clock, no leading zero).
QString runTimeText(const QTime& time);

} // namespace dbupdate

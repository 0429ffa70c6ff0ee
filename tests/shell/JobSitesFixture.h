// A working folder with DBPATHS.MDB holding chosen job sites and, in the local user folder,
// VKTUSER.MDB; boxes scripted; helpers to drive windows as a user does under the offscreen
// platform.
#pragma once

#include "TempWorkFolder.h"
#include "WidgetDriver.h"
#include "sample/SampleData.h"

#include "filedb/FileDb.h"
#include "platform/MessageBoxScript.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

namespace shelltest {

class JobSitesFixture : public ::testing::Test {
protected:
    JobSitesFixture();

    // Replaces the job sites (DBTAGS then holds the highest tag + 1).
    void setJobSites(const std::vector<sample::JobSite>& sites);
    // "NAME|PathText|DBTAG" of every job site in the order of index DBPATHS.
    QStringList storedJobSites();
    int storedNextTag();

    QString jobSitesPath() const { return tmp.file(QStringLiteral("DBPATHS.MDB")); }
    QString userDatabasePath() const;

    testsupport::TempWorkFolder tmp;
    platform::MessageBoxScript boxes;
};

using testsupport::click;
using testsupport::focusName;
using testsupport::press;
using testsupport::settle;
using testsupport::shoot;
using testsupport::showActive;
using testsupport::type;

} // namespace shelltest

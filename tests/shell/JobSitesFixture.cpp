/*
 * Builds and reads back the job-site database for window tests. The constructor creates an empty
 * DBPATHS.MDB in the temporary folder and an empty VKTUSER.MDB in the local user folder, and turns
 * each scripted-box problem into a test failure. setJobSites rebuilds the job-site file. The
 * stored helpers read it through a workspace of their own and close it before returning.
 */
#include "JobSitesFixture.h"

#include "TableBuilder.h"
#include "sample/SampleFolder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

namespace shelltest {

JobSitesFixture::JobSitesFixture()
    : boxes([](const QString& problem) { ADD_FAILURE() << problem.toStdString(); }) {
    sample::createJobSiteDatabase(jobSitesPath(), {});
    // The local user folder must exist before the user database can be written inside it.
    QDir().mkpath(tmp.localUserFolder());
    sample::createUserDatabase(userDatabasePath(), {});
}

QString JobSitesFixture::userDatabasePath() const {
    return QDir(tmp.localUserFolder()).filePath(QStringLiteral("VKTUSER.MDB"));
}

void JobSitesFixture::setJobSites(const std::vector<sample::JobSite>& sites) {
    // The old file is deleted so the sample builder starts from no file at all.
    QFile::remove(jobSitesPath());
    sample::createJobSiteDatabase(jobSitesPath(), sites);
}

QStringList JobSitesFixture::storedJobSites() {
    auto ws = testsupport::newWorkspace();
    auto rs = ws.openDatabase(jobSitesPath()).openRecordset(QStringLiteral("DBPATHS"));
    QStringList rows;
    // On an empty table no index is set and no row is read, so an empty list comes back.
    if (rs.recordCount() > 0) {
        rs.setIndex(QStringLiteral("DBPATHS"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            rows << testsupport::show(rs.collect(QStringLiteral("PATHNAME"))) + u'|' +
                        testsupport::show(rs.collect(QStringLiteral("PathText"))) + u'|' +
                        testsupport::show(rs.collect(QStringLiteral("DBTAG")));
    }
    ws.close();
    return rows;
}

int JobSitesFixture::storedNextTag() {
    auto ws = testsupport::newWorkspace();
    auto rs = ws.openDatabase(jobSitesPath()).openRecordset(QStringLiteral("DBTAGS"));
    // Only the first DBTAGS record is read, and its DBTAG is taken as the next tag.
    rs.moveFirst();
    const int tag = rs.collect(QStringLiteral("DBTAG")).toLong();
    ws.close();
    return tag;
}

} // namespace shelltest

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
    QDir().mkpath(tmp.localUserFolder());
    sample::createUserDatabase(userDatabasePath(), {});
}

QString JobSitesFixture::userDatabasePath() const {
    return QDir(tmp.localUserFolder()).filePath(QStringLiteral("VKTUSER.MDB"));
}

void JobSitesFixture::setJobSites(const std::vector<sample::JobSite>& sites) {
    QFile::remove(jobSitesPath());
    sample::createJobSiteDatabase(jobSitesPath(), sites);
}

QStringList JobSitesFixture::storedJobSites() {
    auto ws = testsupport::newWorkspace();
    auto rs = ws.openDatabase(jobSitesPath()).openRecordset(QStringLiteral("DBPATHS"));
    QStringList rows;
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
    rs.moveFirst();
    const int tag = rs.collect(QStringLiteral("DBTAG")).toLong();
    ws.close();
    return tag;
}

void showActive(QWidget* window) {
    window->show();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    settle();
}

void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void press(int key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    ASSERT_NE(target, nullptr) << "nothing has the focus";
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    settle();
}

void type(const QString& text) {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr) << "nothing has the focus";
    QTest::keyClicks(target, text);
    settle();
}

void click(QWidget* control) {
    ASSERT_NE(control, nullptr);
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, control->rect().center());
    settle();
}

QString focusName() {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QStringLiteral("(none)");
}

void shoot(QWidget* window, const QString& name) {
    const QString folder = qEnvironmentVariable("QUORVANE_SHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    window->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

} // namespace shelltest

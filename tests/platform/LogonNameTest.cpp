// The logon name comes from the account database, whatever the environment says.
#include "platform/LogonName.h"
#include "Printers.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

namespace {

TEST(LogonName, IsTheAccountNameOfTheEffectiveUserNotTheEnvironment) {
    // The expected name comes from the passwd entry of the effective user ID and is fetched before
    // the environment is touched.
    const passwd* entry = getpwuid(geteuid());
    ASSERT_NE(entry, nullptr);
    const QByteArray previousUser = qgetenv("USER");
    const QByteArray previousLogname = qgetenv("LOGNAME");
    // Both variables name someone else, so a name taken from either would fail the check. They are
    // restored before the expectations run, so a failure leaves the environment as it was.
    qputenv("USER", "someone-else");
    qputenv("LOGNAME", "someone-else");
    const QString name = platform::logonName();
    qputenv("USER", previousUser);
    qputenv("LOGNAME", previousLogname);
    EXPECT_EQ(name, QString::fromLocal8Bit(entry->pw_name));
    EXPECT_FALSE(name.isEmpty());
}

} // namespace

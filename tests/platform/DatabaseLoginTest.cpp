// The workspace login is a setting whose defaults are the suite's values.
#include "Printers.h"
#include "TempWorkFolder.h"
#include "platform/DatabaseLogin.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

class DatabaseLoginTest : public ::testing::Test {
protected:
    // Points XDG_CONFIG_HOME at a folder inside the temporary work folder, so the settings are
    // looked for there rather than in the real configuration. The old value is kept for the
    // destructor.
    DatabaseLoginTest() {
        previous_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", folder.file("config").toLocal8Bit());
    }
    ~DatabaseLoginTest() override { qputenv("XDG_CONFIG_HOME", previous_); }

    testsupport::TempWorkFolder folder;
    QByteArray previous_;
};

TEST_F(DatabaseLoginTest, WithoutASettingItIsAdminWithAnEmptyPassword) {
    const platform::DatabaseLogin login = platform::databaseLogin();
    EXPECT_EQ(login.user, QStringLiteral("admin"));
    EXPECT_EQ(login.password, QString());
}

TEST_F(DatabaseLoginTest, TheSettingsFileChangesIt) {
    QDir().mkpath(folder.file("config/quorvane"));
    QFile file(folder.file("config/quorvane/quorvane.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // An INI group Database with User and Password keys, written under the redirected config
    // folder, is what databaseLogin reads in place of the defaults.
    file.write("[Database]\nUser=clerk\nPassword=s3cret\n");
    file.close();
    const platform::DatabaseLogin login = platform::databaseLogin();
    EXPECT_EQ(login.user, QStringLiteral("clerk"));
    EXPECT_EQ(login.password, QStringLiteral("s3cret"));
}

} // namespace

// The logon name: the account name of the user running the program, never the environment's.
#include "toolkit/UserName.h"
#include "ToolkitTest.h"

#include <pwd.h>
#include <unistd.h>

namespace {

class UserNameTest : public toolkittest::ToolkitTest {};

TEST_F(UserNameTest, IsTheAccountNameNotTheEnvironment) {
    const QByteArray previous = qgetenv("USER");
    qputenv("USER", "Administrator");
    const QString name = toolkit::zqUserName();
    qputenv("USER", previous);
    const passwd* entry = getpwuid(geteuid());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(name, QString::fromLocal8Bit(entry->pw_name));
    EXPECT_TRUE(boxes.shown().isEmpty());
}

} // namespace

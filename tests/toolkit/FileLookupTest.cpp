// File existence by look-up: names and folders found without regard to letter case, only normal
// files, and " " for a look-up that cannot be made.
#include "toolkit/FileLookup.h"
#include "ToolkitTest.h"

#include <QDir>
#include <QFile>

namespace {

using toolkit::zqDir;

// Fatal assertions need a void function, so the check sits here; a failure ends only this helper,
// not the fixture's constructor.
void touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

class FileLookupTest : public toolkittest::ToolkitTest {
protected:
    // The cases find these files both by relative paths and through folder.path(), so they are
    // made in the test's folder.
    FileLookupTest() {
        QDir().mkpath("Net/Data");
        QDir().mkpath("Folder.MDB");
        touch("vktnet.mdb");
        touch("Net/Data/NETPATH.mdb");
        touch(".hidden.mdb");
    }
};

// The answer is the file's name as spelled on disk. It is "" for a missing file, a folder, a name
// starting with "." or a path ending in a separator, and " " when no look-up can be made, as for a
// drive-letter path or a blank one.
TEST_F(FileLookupTest, AnswersTheNameOnDiskOrNothing) {
    const struct {
        QString path;
        QString expected;
    } cases[] = {
        {"vktnet.mdb", "vktnet.mdb"},
        {"VKTNET.MDB", "vktnet.mdb"},
        {"net/DATA/netpath.MDB", "NETPATH.mdb"},
        {"Net\\Data\\NETPATH.MDB", "NETPATH.mdb"},
        {folder.path() + "/NET/Data/NetPath.mdb", "NETPATH.mdb"},
        {folder.path() + "\\vktnet.mdb", "vktnet.mdb"},
        {"MISSING.MDB", ""},
        {"Net/Nowhere/NETPATH.MDB", ""},
        {"Folder.MDB", ""},
        {".hidden.mdb", ""},
        {"Net/Data/", ""},
        {"Q:\\NOWHERE\\VKTNET.MDB", " "},
        {"c:/VKTUSER/VKTUSER.MDB", " "},
        {"", " "},
        {"  ", " "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zqDir(c.path), c.expected) << c.path.toStdString();
}

} // namespace

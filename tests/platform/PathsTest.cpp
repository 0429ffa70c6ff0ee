// Paths: "/" joins, "\" from stored data, drive letters, the root kept, names found without
// regard to letter case.
#include "platform/Paths.h"
#include "Printers.h"
#include "TempWorkFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// ASSERT_TRUE inside a void helper only returns from the helper, not from the calling test.
void touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

TEST(Paths, JoinsWithOneSlashAndKeepsTheRoot) {
    EXPECT_EQ(platform::joinPath("/net/share", "VKTNET.MDB"), "/net/share/VKTNET.MDB");
    EXPECT_EQ(platform::joinPath("/net/share/", "VKTNET.MDB"), "/net/share/VKTNET.MDB");
    EXPECT_EQ(platform::joinPath("/", "VKTNET.MDB"), "/VKTNET.MDB");
    // A folder of blanks counts as no folder, so the name comes back alone.
    EXPECT_EQ(platform::joinPath(" ", "VKTNET.MDB"), "VKTNET.MDB");
    // The root keeps its slash; only a slash after a name is dropped.
    EXPECT_EQ(platform::stripTrailingSeparator("/"), "/");
    EXPECT_EQ(platform::stripTrailingSeparator("/net/"), "/net");
}

TEST(Paths, StoredBackslashesBecomeSlashes) {
    EXPECT_EQ(platform::fromStoredPath("net\\share\\VKTNET.MDB"), "net/share/VKTNET.MDB");
    EXPECT_EQ(platform::fromStoredPath("/plain/path"), "/plain/path");
}

TEST(Paths, DriveLettersAreRecognised) {
    EXPECT_TRUE(platform::namesDrive("C:\\VKTUSER"));
    EXPECT_TRUE(platform::namesDrive("q:/x"));
    // A drive is named only by a letter and colon at the very start, so a leading slash rules it
    // out, as does an empty string.
    EXPECT_FALSE(platform::namesDrive("/c:/x"));
    EXPECT_FALSE(platform::namesDrive("NETPATH.MDB"));
    EXPECT_FALSE(platform::namesDrive(""));
}

TEST(Paths, FindsFilesAndFoldersWithoutRegardToCase) {
    testsupport::TempWorkFolder work;
    ASSERT_TRUE(QDir().mkpath(work.file("Net/Data")));
    touch(work.file("Net/Data/vktnet.mdb"));
    // The relative path is found, which needs the work folder to be current. Each segment comes
    // back with the case it has on disk.
    EXPECT_EQ(platform::findIgnoringCase("NET/data/VKTNET.MDB"), "Net/Data/vktnet.mdb");
    EXPECT_EQ(platform::findIgnoringCase(work.path() + "/net/DATA/VktNet.Mdb"),
              work.path() + "/Net/Data/vktnet.mdb");
    // A folder that exists in no letter case gives an empty string.
    EXPECT_EQ(platform::findIgnoringCase("Net/Other/vktnet.mdb"), "");
}

TEST(Paths, LocalUserFolderLivesUnderTheDataHome) {
    testsupport::TempWorkFolder work;
    // Both sides must derive from the same data home that TempWorkFolder sets up.
    EXPECT_EQ(platform::localUserFolder(), work.localUserFolder());
}

} // namespace

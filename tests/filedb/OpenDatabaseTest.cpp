// Opening database files: names resolve like the stored callers write them, a missing file is
// an error that creates nothing, and a file that is not a sound database of this layer gives an
// engine error that says so, without a crash and without a changed byte.
#include "TableFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <sqlite3.h>

using namespace filedb;
using namespace filedbtest;

namespace {

// Every file and folder below `root`, relative to it.
QStringList listing(const QString& root) {
    QStringList entries;
    // Hidden entries are included, so no hidden side file left next to a database escapes the
    // before/after comparisons.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << QDir(root).relativeFilePath(it.next());
    // Sorting makes the result independent of the order of directory iteration.
    entries.sort();
    return entries;
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as empty, the same bytes as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A failed ASSERT here ends only this helper, not the calling test.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A database with one table named `marker`, so that a test can tell files apart.
void createMarked(const QString& path, const QString& marker) {
    Database db = DbEngine::createDatabase(path);
    createTable(db, marker, {{"X", DataType::Long}});
    db.close();
}

QString canonical(const QString& path) {
    // canonicalFilePath resolves relative parts and links, and it gives an empty string for a path
    // that does not exist.
    return QFileInfo(path).canonicalFilePath();
}

class OpenDatabaseTest : public FileDbTest {};

TEST_F(OpenDatabaseTest, MissingFileFailsAndCreatesNothing) {
    // The existing subfolder makes "sub/NOFILE" a miss inside a real folder rather than in a
    // missing one.
    QDir(folder.path()).mkdir("sub");
    createMarked(folder.file("sub/OTHER.MDB"), "OTHER");
    const QStringList before = listing(folder.path());
    Workspace ws = newWorkspace();
    // The names cover a bare name, a name with extension, lower case, a relative path with a
    // folder, an absolute path, and an absolute path in a folder that does not exist.
    for (const QString& name :
         {QString("NOFILE"), QString("NOFILE.MDB"), QString("nofile.mdb"), QString("sub/NOFILE"),
          folder.file("NOFILE.MDB"), folder.file("nosuchfolder/NOFILE.MDB")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_DB_ERROR(ws.openDatabase(name), ErrorCode::FileNotFound);
        // resolveDatabasePath returns an empty string when no file matches.
        EXPECT_TRUE(DbEngine::resolveDatabasePath(name).isEmpty());
        // A failed open leaves no file or folder behind, not even nosuchfolder.
        EXPECT_EQ(listing(folder.path()), before);
    }
}

// Names resolve to an existing file with letter case ignored, and .MDB is added when the extension
// is left off.
TEST_F(OpenDatabaseTest, FileNameFoundWithoutRegardToCaseAndDefaultExtension) {
    createMarked(folder.file("vktnet.mdb"), "NETTAGS");
    QDir(folder.path()).mkdir("Net");
    createMarked(folder.file("Net/NETPATH.MDB"), "NETPATH");
    const QString vktnet = canonical(folder.file("vktnet.mdb"));
    const QString netpath = canonical(folder.file("Net/NETPATH.MDB"));
    struct Case {
        QString asked;
        QString file;
        const char* marker;
    };
    // "VKTNET" finds vktnet.mdb through both rules at once, and "Net/netpath" finds
    // Net/NETPATH.MDB with case ignored in the file name.
    const std::vector<Case> cases = {
        {"VKTNET", vktnet, "NETTAGS"},
        {"VKTNET.MDB", vktnet, "NETTAGS"},
        {"vktnet", vktnet, "NETTAGS"},
        {"Vktnet.Mdb", vktnet, "NETTAGS"},
        {folder.file("VKTNET"), vktnet, "NETTAGS"},
        {"./VKTNET", vktnet, "NETTAGS"},
        {"Net/netpath", netpath, "NETPATH"},
        {folder.file("Net/NetPath.mdb"), netpath, "NETPATH"},
    };
    Workspace ws = newWorkspace();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked.toStdString());
        // Both sides are made canonical, so the check holds however the resolved name is spelled.
        EXPECT_EQ(canonical(DbEngine::resolveDatabasePath(c.asked)), c.file);
        Database db = ws.openDatabase(c.asked);
        EXPECT_EQ(canonical(db.name()), c.file);
        // The single table name shows which of the two files was opened.
        EXPECT_EQ(db.tableDefs().names(), QStringList({c.marker}));
        db.close();
    }
    // Nothing new appeared, such as an upper-case twin of a file.
    EXPECT_EQ(listing(folder.path()),
              QStringList({"Net", "Net/NETPATH.MDB", "local", "vktnet.mdb"}));
}

// A bare name is looked up in the folder that is current at the time of the call.
TEST_F(OpenDatabaseTest, BareNameResolvesInTheCurrentFolder) {
    QDir root(folder.path());
    root.mkdir("one");
    root.mkdir("two");
    createMarked(folder.file("one/SAME.MDB"), "ONE");
    createMarked(folder.file("two/same.mdb"), "TWO");
    Workspace ws = newWorkspace();
    // Going back to "one" after "two" shows that each open follows the current folder instead of
    // an earlier result.
    for (const char* where : {"one", "two", "one"}) {
        SCOPED_TRACE(where);
        ASSERT_TRUE(QDir::setCurrent(folder.file(where)));
        for (const char* name : {"SAME", "SAME.MDB", "same"}) {
            Database db = ws.openDatabase(name);
            // The marker table is the folder name in upper case, ONE or TWO.
            EXPECT_EQ(db.tableDefs().names(), QStringList({QString(where).toUpper()}));
            // The file opened lies in the current folder even though the two files are spelled
            // SAME.MDB and same.mdb.
            EXPECT_EQ(QFileInfo(db.name()).canonicalPath(), canonical(folder.file(where)));
            db.close();
        }
    }
}

TEST_F(OpenDatabaseTest, CreateDatabaseRefusesAnExistingFile) {
    createMarked(folder.file("KEEP.MDB"), "KEEP");
    const QByteArray before = readAll(folder.file("KEEP.MDB"));
    EXPECT_ANY_DB_ERROR(DbEngine::createDatabase(folder.file("KEEP.MDB")));
    // The refused create leaves every byte of the existing file as it was.
    EXPECT_EQ(readAll(folder.file("KEEP.MDB")), before);
}

// Opens the file and reads everything in it, as a window would.
void readEverything(const QString& path) {
    // Opens the file in a new workspace, then reads the table list, each table's count and every
    // field of every record. Any DbError reaches the caller.
    Workspace ws = newWorkspace();
    Database db = ws.openDatabase(path);
    const QStringList tables = db.tableDefs().names();
    for (const QString& table : tables) {
        Recordset rs = db.openRecordset(table);
        (void)rs.recordCount();
        for (; !rs.eof(); rs.moveNext()) {
            for (int i = 0; i < rs.fieldCount(); ++i)
                (void)rs.fields(i).value();
        }
    }
}

// Each damaged file must raise UnrecognizedFormat or Corrupt with a description that
// describesBadFile accepts, and must leave the file's bytes and the folder listing as they were.
TEST_F(OpenDatabaseTest, BadFileGivesAnEngineErrorAndStaysUnchanged) {
    // A sound file with enough rows to span many pages.
    const QString soundPath = folder.file("sound.bin");
    {
        Database db = DbEngine::createDatabase(soundPath);
        createTable(db, "BIG", {{"ID", DataType::Long}, {"TXT", DataType::Text, 200}},
                    {{"ID", {"ID"}}});
        Recordset rs = db.openRecordset("BIG");
        // 400 rows of 200-character text make the file large enough that the damage below reaches
        // well past its opening bytes.
        for (int i = 0; i < 400; ++i)
            addRow(rs, {{"ID", i}, {"TXT", QString("row %1 ").arg(i).repeated(12).left(200)}});
        db.close();
    }
    const QByteArray sound = readAll(soundPath);
    // The file must exceed 65,536 bytes, so the quarter and half offsets used below fall far past
    // the 100 bytes of the header case.
    ASSERT_GT(sound.size(), 16 * 4096);
    // The undamaged file reads without error, so any error below comes from the damage.
    ASSERT_NO_THROW(readEverything(soundPath));
    QFile::remove(soundPath);

    // Returns a copy of the sound bytes with the range [from, to) replaced by a pattern that
    // varies with each byte's offset.
    auto overwritten = [&](qsizetype from, qsizetype to) {
        QByteArray bytes = sound;
        for (qsizetype i = from; i < to; ++i)
            bytes[i] = char(0xA5 ^ (i & 0x3F));
        return bytes;
    };
    struct Case {
        const char* what;
        std::function<void(const QString& path)> make;
    };
    const std::vector<Case> cases = {
        {"a text file",
         [](const QString& p) { writeAll(p, "NETWORK PATH\r\nthis is not a database\r\n"); }},
        {"an empty file", [](const QString& p) { writeAll(p, QByteArray()); }},
        {"a file of 50 bytes", [&](const QString& p) { writeAll(p, sound.left(50)); }},
        {"the header overwritten", [&](const QString& p) { writeAll(p, overwritten(0, 100)); }},
        {"truncated to half", [&](const QString& p) { writeAll(p, sound.left(sound.size() / 2)); }},
        {"pages overwritten",
         [&](const QString& p) {
             // Damages the middle half of the file and leaves the first quarter intact.
             writeAll(p, overwritten(sound.size() / 4, sound.size() * 3 / 4));
         }},
        {"an SQLite database of another program",
         [](const QString& p) {
             sqlite3* handle = nullptr;
             // A failed ASSERT here returns from this lambda only.
             ASSERT_EQ(sqlite3_open(p.toUtf8().constData(), &handle), SQLITE_OK);
             ASSERT_EQ(sqlite3_exec(handle,
                                    "CREATE TABLE people(name TEXT, age INTEGER);"
                                    "INSERT INTO people VALUES('Ann', 30);",
                                    nullptr, nullptr, nullptr),
                       SQLITE_OK);
             sqlite3_close(handle);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = folder.file("BAD.MDB");
        // The file is removed first so that the SQLite case creates a new file instead of opening
        // the previous case's file.
        QFile::remove(path);
        c.make(path);
        const QByteArray before = readAll(path);
        // Comparing the listing also catches side files, such as journals, left next to the
        // database.
        const QStringList filesBefore = listing(folder.path());
        try {
            readEverything(path);
            // This line is reached only if reading the whole file raised nothing.
            ADD_FAILURE() << "no error from a bad file";
        } catch (const DbError& error) {
            EXPECT_TRUE(error.code() == ErrorCode::UnrecognizedFormat ||
                        error.code() == ErrorCode::Corrupt)
                << error.number() << " " << error.description().toStdString();
            EXPECT_TRUE(describesBadFile(error.description())) << error.description().toStdString();
        }
        // Opening and reading must write nothing to the file.
        EXPECT_EQ(readAll(path), before) << "the file was changed";
        EXPECT_EQ(listing(folder.path()), filesBefore);
    }
}

TEST_F(OpenDatabaseTest, FolderOrBlankNameIsAnErrorNotADatabase) {
    // FOLDER.MDB is a folder, so "FOLDER" with the default extension reaches it too; the empty
    // name and "/" are refused as well.
    QDir(folder.path()).mkdir("FOLDER.MDB");
    const QStringList before = listing(folder.path());
    Workspace ws = newWorkspace();
    for (const QString& name :
         {QString("FOLDER.MDB"), QString("FOLDER"), QString(""), QString("/")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_ANY_DB_ERROR(ws.openDatabase(name));
        EXPECT_EQ(listing(folder.path()), before);
    }
}

} // namespace

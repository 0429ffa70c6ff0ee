// The sample working folder: the files open where the program looks for them, every table,
// field and index that the windows name is there and wide enough, the data hangs together, and
// the reference definition describes the files exactly.
#include "DatabaseReading.h"
#include "Printers.h"

#include "TempWorkFolder.h"
#include "sample/SampleFolder.h"

#include "filedb/FileDb.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <tuple>

using filedb::DataType;
using sampletest::readTable;
using sampletest::Record;

// Streams a QString as its std::string text, so failure messages such as << folderText or <<
// target show readable paths.
std::ostream& operator<<(std::ostream& os, const QString& s) {
    return os << s.toStdString();
}

namespace {

// Each test builds a complete sample working folder in a fresh temporary directory and keeps one
// workspace for its whole run. Files are reached through open(), which picks the folder each file
// lives in.
class SampleFolderTest : public ::testing::Test {
protected:
    // The destructor body closes the workspace before any member, tmp included, is destroyed.
    ~SampleFolderTest() override { ws.close(); }

    // A file of the sample by its short name, opened where the program finds it.
    filedb::Database open(const QString& name) {
        // VKTNET opens in the network folder and VKTUSER in the local user folder. Any other short
        // name resolves in the work folder, without an extension.
        if (name == u"VKTNET")
            return ws.openDatabase(platform::joinPath(folder.networkFolder, name));
        if (name == u"VKTUSER")
            return ws.openDatabase(platform::joinPath(folder.localUserFolder, name));
        return ws.openDatabase(platform::joinPath(folder.workFolder, name));
    }

    testsupport::TempWorkFolder tmp;
    // Members initialise in declaration order: tmp exists before the folder is built inside it,
    // and ws is created last.
    sample::SampleFolder folder = sample::buildWorkingFolder(tmp.path());
    filedb::Workspace ws = filedb::DbEngine::createWorkspace(QStringLiteral("wksTEST"),
                                                             QStringLiteral("admin"), QString());
};

TEST_F(SampleFolderTest, FilesOpenWhereTheProgramLooksForThem) {
    // Given only the work path, the builder places the local user folder at the temporary folder's
    // local user folder.
    EXPECT_EQ(folder.localUserFolder, tmp.localUserFolder());
    // This is a first build, so no earlier user database is reported as kept.
    EXPECT_FALSE(folder.userDatabaseKept);

    // Bare names in the current folder, without extension.
    for (const char* bare : {"NETPATH", "DBPATHS", "VKTDEF"})
        EXPECT_NO_THROW(ws.openDatabase(QString::fromLatin1(bare))) << bare;

    // The network folder comes from the one row of NETPATH, and holds VKTNET.MDB.
    filedb::Database netPath = ws.openDatabase(QStringLiteral("NETPATH"));
    // Exactly one row is required, and rows[0] is read only after that holds.
    const std::vector<Record> rows = readTable(netPath, QStringLiteral("NETPATH"));
    ASSERT_EQ(rows.size(), 1u);
    const QString networkFolder = rows[0].at(QStringLiteral("Path")).toString();
    EXPECT_TRUE(QFileInfo(networkFolder).isAbsolute());
    // The path stored in NETPATH must equal the network folder the builder reports, so open() and
    // the stored path agree on where VKTNET lives.
    EXPECT_EQ(networkFolder, folder.networkFolder);
    EXPECT_TRUE(QFile::exists(platform::joinPath(networkFolder, QStringLiteral("VKTNET.MDB"))));
    // Opened as a bare name without .MDB inside that folder, like the work-folder files above.
    EXPECT_NO_THROW(ws.openDatabase(platform::joinPath(networkFolder, QStringLiteral("VKTNET"))));

    // Checks against the platform's local user folder rather than the builder's value.
    EXPECT_TRUE(QFile::exists(
        platform::joinPath(platform::localUserFolder(), QStringLiteral("VKTUSER.MDB"))));
    EXPECT_NO_THROW(open(QStringLiteral("VKTUSER")));
}

TEST_F(SampleFolderTest, JobSitesNameTheirFoldersAndHaveSavedSettings) {
    filedb::Database paths = open(QStringLiteral("DBPATHS"));
    // Read through the DBPATHS index, so the rows come in that index's order.
    const std::vector<Record> sites =
        readTable(paths, QStringLiteral("DBPATHS"), QStringLiteral("DBPATHS"));
    ASSERT_EQ(sites.size(), 2u);
    std::set<long> tags;
    for (const Record& site : sites) {
        const QString folderText = site.at(QStringLiteral("PathText")).toString();
        EXPECT_TRUE(QFileInfo(folderText).isDir()) << folderText;
        // A stored site folder may not end in a slash.
        EXPECT_FALSE(folderText.endsWith(u'/'));
        // PATHNAME must fit the 16 characters that kFields requires of the DBPATHS field.
        EXPECT_LE(site.at(QStringLiteral("PATHNAME")).toString().size(), 16);
        tags.insert(site.at(QStringLiteral("DBTAG")).toLong());
    }
    // The set collapses duplicates, so two sites sharing one DBTAG would leave its size at 1 and
    // fail.
    EXPECT_EQ(tags.size(), 2u);
    EXPECT_EQ(tags.count(0), 0u) << "tag 0 marks a free slot of the update window";

    filedb::Database user = open(QStringLiteral("VKTUSER"));
    // The user file holds exactly one SETTINGS row.
    EXPECT_EQ(readTable(user, QStringLiteral("SETTINGS")).size(), 1u);
    std::set<long> saved;
    for (long tag :
         sampletest::longValues(user, QStringLiteral("DBSETTINGS"), QStringLiteral("DBTAG")))
        saved.insert(tag);
    // The set of saved DBSETTINGS tags must equal the set of site tags: no site lacks settings and
    // no settings belong to a missing site.
    EXPECT_EQ(saved, tags);
}

// Every table and field that the windows name, with the type they read and write, and at least
// the width through which it is typed. Field names are spelled as the windows spell them.
struct FieldCase {
    const char* file;
    const char* table;
    const char* field;
    DataType type;
    int minSize; // Text only
};

// Checked one row at a time. The width is a lower bound, so a wider field passes. For any type but
// Text, minSize is ignored.
const FieldCase kFields[] = {
    {"NETPATH", "NETPATH", "Path", DataType::Text, 100},
    {"DBPATHS", "DBPATHS", "PATHNAME", DataType::Text, 16},
    {"DBPATHS", "DBPATHS", "PathText", DataType::Text, 100},
    {"DBPATHS", "DBPATHS", "DBTAG", DataType::Long, 0},
    {"DBPATHS", "DBTAGS", "DBTAG", DataType::Long, 0},
    {"VKTNET", "USERLIST", "USERTAG", DataType::Long, 0},
    {"VKTNET", "USERLIST", "UserName", DataType::Text, 20},
    {"VKTNET", "USERLIST", "REMARKS", DataType::Text, 40},
    {"VKTNET", "USERLIST", "ADMIN", DataType::Boolean, 0},
    {"VKTNET", "USERRIGHTS", "USERTAG", DataType::Long, 0},
    {"VKTNET", "USERRIGHTS", "UAITAG", DataType::Long, 0},
    {"VKTNET", "USERRIGHTS", "ALLOWED", DataType::Boolean, 0},
    {"VKTNET", "USERRIGHTS", "URTTAG", DataType::Long, 0},
    {"VKTNET", "URTEMPLATES", "URTTAG", DataType::Long, 0},
    {"VKTNET", "URTEMPLATES", "URTCODE", DataType::Text, 8},
    {"VKTNET", "URTEMPLATES", "URTNAME", DataType::Text, 50},
    {"VKTNET", "URTITEMS", "URTTAG", DataType::Long, 0},
    {"VKTNET", "URTITEMS", "UAITAG", DataType::Long, 0},
    {"VKTNET", "URTITEMS", "ALLOWED", DataType::Boolean, 0},
    {"VKTNET", "USERACCESSITEMS", "UAITAG", DataType::Long, 0},
    {"VKTNET", "USERACCESSITEMS", "MODULEID", DataType::Text, 3},
    {"VKTNET", "USERACCESSITEMS", "UAICODE", DataType::Text, 8},
    {"VKTNET", "USERACCESSITEMS", "Desc", DataType::Text, 50},
    {"VKTNET", "USERACCESSITEMS", "FORMNAME", DataType::Text, 16},
    {"VKTNET", "MODULES", "MODULEID", DataType::Text, 3},
    {"VKTNET", "MODULES", "MODULENAME", DataType::Text, 50},
    {"VKTNET", "NETTAGS", "UAITAG", DataType::Long, 0},
    {"VKTNET", "NETTAGS", "URTTAG", DataType::Long, 0},
    {"VKTNET", "NETTAGS", "USERTAG", DataType::Long, 0},
    {"VKTNET", "NETSETTINGS", "MODULEID", DataType::Text, 3},
    {"VKTNET", "RECORDLOCKS", "TAGNO", DataType::Long, 0},
    {"VKTNET", "RECORDLOCKS", "TABLENAME", DataType::Text, 1},
    {"VKTNET", "RECORDLOCKS", "RLUSERNAME", DataType::Text, 20},
    {"VKTNET", "RECORDLOCKS", "RLTIMESTAMP", DataType::Text, 22}, // "12/31/2024 10:59:59 PM"
    {"VKTNET", "RECORDLOCKS", "USERTAG", DataType::Long, 0},
    {"VKTNET", "RECORDLOCKS", "Session", DataType::Long, 0},
    {"VKTUSER", "DBSETTINGS", "DBTAG", DataType::Long, 0},
    {"VKTDEF", "DATABASES", "DBNAME", DataType::Text, 8},
    {"VKTDEF", "DATABASES", "ALTDBNAME", DataType::Text, 8},
    {"VKTDEF", "DATABASES", "DBDESC", DataType::Text, 1},
    {"VKTDEF", "DATABASES", "FILLLOC", DataType::Text, 100},
    {"VKTDEF", "DATABASES", "PATHCODE", DataType::Text, 7},
    {"VKTDEF", "DATABASES", "Modules", DataType::Text, 5},
    {"VKTDEF", "DATABASES", "Optional", DataType::Boolean, 0},
    {"VKTDEF", "NEWDEF", "DBNAME", DataType::Text, 64},
    {"VKTDEF", "NEWDEF", "TNAME", DataType::Text, 64},
    {"VKTDEF", "NEWDEF", "FNAME", DataType::Text, 64},
    {"VKTDEF", "NEWDEF", "FSIZE", DataType::Integer, 0},
    {"VKTDEF", "NEWDEF", "FTYPE", DataType::Integer, 0},
    {"VKTDEF", "NEWDEF", "OPOS", DataType::Integer, 0},
    {"VKTDEF", "NEWINDEXES", "DBNAME", DataType::Text, 64},
    {"VKTDEF", "NEWINDEXES", "TNAME", DataType::Text, 64},
    {"VKTDEF", "NEWINDEXES", "IName", DataType::Text, 64},
    {"VKTDEF", "OLDDEF", "TNAME", DataType::Text, 64},
    {"VKTDEF", "OLDDEF", "FNAME", DataType::Text, 64},
    {"VKTDEF", "OLDDEF", "FSIZE", DataType::Integer, 0},
    {"VKTDEF", "OLDDEF", "FTYPE", DataType::Integer, 0},
    {"VKTDEF", "OLDDEF", "OPOS", DataType::Integer, 0},
    {"VKTDEF", "OLDINDEXES", "TNAME", DataType::Text, 64},
    {"VKTDEF", "OLDINDEXES", "IName", DataType::Text, 64},
    {"VKTDEF", "ACTIVITYLOG", "PATHNAME", DataType::Text, 16},
    {"VKTDEF", "ACTIVITYLOG", "DBNAME", DataType::Text, 64},
    {"VKTDEF", "ACTIVITYLOG", "TABLENAME", DataType::Text, 64},
    {"VKTDEF", "ACTIVITYLOG", "INDEXNAME", DataType::Text, 64},
    {"VKTDEF", "ACTIVITYLOG", "FIELDNAME", DataType::Text, 64},
    {"VKTDEF", "ACTIVITYLOG", "Action", DataType::Text, 100},
    {"VKTDEF", "ACTIVITYLOG", "FDATE", DataType::Text, 10},
    {"VKTDEF", "ACTIVITYLOG", "PTIME", DataType::Text, 11}, // "10:59:59 PM"
    {"VKTDEF", "MODULES", "MODULEID", DataType::Text, 3},
    {"VKTDEF", "MODULES", "MODULENAME", DataType::Text, 50},
    {"VKTDEF", "USERACCESSITEMS", "UAITAG", DataType::Long, 0},
    {"VKTDEF", "USERACCESSITEMS", "MODULEID", DataType::Text, 3},
    {"VKTDEF", "USERACCESSITEMS", "UAICODE", DataType::Text, 8},
    {"VKTDEF", "USERACCESSITEMS", "Desc", DataType::Text, 50},
    {"VKTDEF", "USERACCESSITEMS", "FORMNAME", DataType::Text, 16},
};

TEST_F(SampleFolderTest, EveryNamedFieldHasItsTypeAndWidth) {
    for (const FieldCase& c : kFields) {
        // The trace names the file, table and field, so a failure inside the loop shows which case
        // failed.
        SCOPED_TRACE(QStringLiteral("%1 %2.%3").arg(c.file, c.table, c.field).toStdString());
        filedb::Database db = open(QString::fromLatin1(c.file));
        const filedb::TableDef table = db.tableDef(QString::fromLatin1(c.table));
        // ASSERT ends the test at the first missing field rather than going on to call item() for
        // it.
        ASSERT_TRUE(table.fields().contains(QString::fromLatin1(c.field)));
        const filedb::FieldDef field = table.fields().item(QString::fromLatin1(c.field));
        // Being found is not enough: the stored name must equal the windows' spelling character
        // for character.
        EXPECT_EQ(field.name(), QString::fromLatin1(c.field)) << "spelled as the windows spell it";
        EXPECT_EQ(field.type(), c.type);
        // Width is compared only for Text. Long, Integer and Boolean sizes are not checked.
        if (c.type == DataType::Text) {
            EXPECT_GE(field.size(), c.minSize);
        }
    }
}

TEST_F(SampleFolderTest, KeyTextsAndKeyNamesHoldWhatTheCaptureWrites) {
    filedb::Database def = open(QStringLiteral("VKTDEF"));
    for (const char* table : {"NEWINDEXES", "OLDINDEXES"}) {
        SCOPED_TRACE(table);
        const filedb::FieldDefs fields = def.tableDef(QString::fromLatin1(table)).fields();
        const filedb::FieldDef keyText = fields.item(QStringLiteral("KEYSTRING"));
        // Ten names of up to 64 characters, and the empty text of an index without keys.
        EXPECT_TRUE(keyText.type() == DataType::Memo ||
                    (keyText.type() == DataType::Text && keyText.size() >= 640));
        // Zero-length text must be allowed, since an index without keys stores an empty key text.
        EXPECT_TRUE(keyText.allowZeroLength());
        for (int k = 1; k <= 10; ++k) {
            // Width 2, base 10, zero-padded: 1 gives IKEY01 and 10 gives IKEY10.
            const QString name = QStringLiteral("IKEY%1").arg(k, 2, 10, QLatin1Char('0'));
            ASSERT_TRUE(fields.contains(name)) << name;
            EXPECT_EQ(fields.item(name).type(), DataType::Text);
            EXPECT_GE(fields.item(name).size(), 20) << "holds the 20 blanks of an absent key";
        }
    }
}

// Every table of each file, and nothing else.
TEST_F(SampleFolderTest, EachFileHoldsExactlyItsNamedTables) {
    // Lists every table each short name must hold, and no others.
    const std::vector<std::pair<const char*, QStringList>> files = {
        {"NETPATH", {"NETPATH"}},
        {"DBPATHS", {"DBPATHS", "DBTAGS"}},
        {"VKTNET",
         {"USERLIST", "USERRIGHTS", "URTEMPLATES", "URTITEMS", "USERACCESSITEMS", "MODULES",
          "NETTAGS", "NETSETTINGS", "RECORDLOCKS"}},
        {"VKTUSER", {"SETTINGS", "DBSETTINGS"}},
        {"VKTDEF",
         {"DATABASES", "NEWDEF", "NEWINDEXES", "OLDDEF", "OLDINDEXES", "ACTIVITYLOG", "MODULES",
          "USERACCESSITEMS"}},
    };
    for (const auto& [file, tables] : files) {
        filedb::Database db = open(QString::fromLatin1(file));
        QStringList names = db.tableDefs().names();
        QStringList expected = tables;
        // Both lists are sorted before comparing. The order of tableDefs does not matter, but a
        // missing, extra or duplicated table fails.
        names.sort();
        expected.sort();
        EXPECT_EQ(names, expected) << file;
    }
}

// Every index that the windows set by name, on its own table, with the leading keys that their
// seeks and walks rely on (none where the index is used only to list from its first record).
struct IndexCase {
    const char* file;
    const char* table;
    const char* index;
    // Compared as a prefix of the index's keys. An empty list only requires the index to exist
    // with at least one key.
    QStringList leadingKeys;
};

TEST_F(SampleFolderTest, EveryNamedIndexSitsOnItsTableWithItsLeadingKeys) {
    const IndexCase cases[] = {
        {"DBPATHS", "DBPATHS", "DBPATHS", {}},
        {"VKTNET", "USERLIST", "USERNAME", {"UserName"}},
        {"VKTNET", "USERLIST", "USERLIST", {}},
        {"VKTNET", "USERRIGHTS", "USERRIGHTS", {"USERTAG"}},
        {"VKTNET", "USERRIGHTS", "URTTAG", {"USERTAG", "URTTAG"}},
        {"VKTNET", "URTEMPLATES", "URTCODE", {"URTCODE"}},
        {"VKTNET", "URTEMPLATES", "URTNAME", {"URTNAME"}},
        {"VKTNET", "URTEMPLATES", "URTTAG", {"URTTAG"}},
        {"VKTNET", "URTEMPLATES", "URTEMPLATES", {}},
        {"VKTNET", "URTITEMS", "URTITEMS", {"URTTAG"}},
        {"VKTNET", "USERACCESSITEMS", "USERACCESSITEMS", {"MODULEID", "UAICODE"}},
        {"VKTNET", "USERACCESSITEMS", "UAICODE", {"UAICODE"}},
        {"VKTNET", "USERACCESSITEMS", "UAITAG", {"UAITAG"}},
        {"VKTNET", "USERACCESSITEMS", "UAIDESC", {"Desc"}},
        {"VKTNET", "USERACCESSITEMS", "UAIMODDESC", {"MODULEID", "Desc"}},
        {"VKTNET", "MODULES", "MODULES", {"MODULEID"}},
        {"VKTNET", "RECORDLOCKS", "RECORDLOCKS", {}},
        {"VKTUSER", "DBSETTINGS", "DBSETTINGS", {"DBTAG"}},
        {"VKTDEF", "DATABASES", "DATABASES", {}},
        {"VKTDEF", "NEWDEF", "NEWDEF", {"DBNAME", "TNAME", "FNAME"}},
        {"VKTDEF", "NEWINDEXES", "NEWINDEXES", {"DBNAME", "TNAME", "IName"}},
        {"VKTDEF", "OLDDEF", "OLDDEF", {"TNAME", "FNAME"}},
        {"VKTDEF", "OLDINDEXES", "OLDINDEXES", {"TNAME", "IName", "KEYSTRING"}},
        {"VKTDEF", "MODULES", "MODULES", {"MODULEID"}},
        {"VKTDEF", "USERACCESSITEMS", "USERACCESSITEMS", {"MODULEID", "UAICODE"}},
    };
    for (const IndexCase& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.file, c.table, c.index).toStdString());
        filedb::Database db = open(QString::fromLatin1(c.file));
        const filedb::IndexDefs indexes = db.tableDef(QString::fromLatin1(c.table)).indexes();
        ASSERT_TRUE(indexes.contains(QString::fromLatin1(c.index)));
        const QStringList keys = indexes.item(QString::fromLatin1(c.index)).fieldNames();
        // At least one key, and at least as many as listed: two leading keys need two or more, and
        // none still needs one.
        ASSERT_GE(keys.size(), std::max<qsizetype>(1, c.leadingKeys.size()));
        // mid(0, n) takes the first n keys, so keys after the listed ones are allowed, but the
        // listed ones must come first and in order.
        EXPECT_EQ(keys.mid(0, c.leadingKeys.size()), c.leadingKeys);

        // The windows set the index by name and move through it.
        filedb::Recordset rs = db.openRecordset(QString::fromLatin1(c.table));
        // Also checks that the index can be set on an open recordset by name, as the windows do,
        // not only that the definition lists it.
        EXPECT_NO_THROW(rs.setIndex(QString::fromLatin1(c.index)));
        rs.close();
    }
}

// Each counter must stand one past the largest tag in its table: tags 1, 2 and 7 need a counter of
// 8.
TEST_F(SampleFolderTest, CountersStandOnePastTheHighestTagInUse) {
    filedb::Database net = open(QStringLiteral("VKTNET"));
    const std::vector<Record> counters = readTable(net, QStringLiteral("NETTAGS"));
    ASSERT_EQ(counters.size(), 1u);
    // Pairs each NETTAGS counter column with the table whose column of the same name it numbers.
    const std::tuple<const char*, const char*> kinds[] = {
        {"UAITAG", "USERACCESSITEMS"}, {"URTTAG", "URTEMPLATES"}, {"USERTAG", "USERLIST"}};
    for (const auto& [column, table] : kinds) {
        const std::vector<long> tags =
            sampletest::longValues(net, QString::fromLatin1(table), QString::fromLatin1(column));
        // Checked first, so max_element is never dereferenced on an empty list.
        ASSERT_FALSE(tags.empty()) << table;
        EXPECT_EQ(counters[0].at(QString::fromLatin1(column)).toLong(),
                  *std::max_element(tags.begin(), tags.end()) + 1)
            << column;
        EXPECT_EQ(std::count(tags.begin(), tags.end(), 0), 0) << "tag 0 marks a hand entry";
    }

    filedb::Database paths = open(QStringLiteral("DBPATHS"));
    const std::vector<Record> siteCounter = readTable(paths, QStringLiteral("DBTAGS"));
    ASSERT_EQ(siteCounter.size(), 1u);
    const std::vector<long> siteTags =
        sampletest::longValues(paths, QStringLiteral("DBPATHS"), QStringLiteral("DBTAG"));
    // DBTAGS follows the same rule for the site tags in DBPATHS.
    EXPECT_EQ(siteCounter[0].at(QStringLiteral("DBTAG")).toLong(),
              *std::max_element(siteTags.begin(), siteTags.end()) + 1);
}

// Every tag or module id a VKTNET row names must appear in the table that owns it.
TEST_F(SampleFolderTest, RowsReferOnlyToRecordsThatExist) {
    filedb::Database net = open(QStringLiteral("VKTNET"));
    // Collects one column as a set. longValues has already dropped Nulls, and duplicates collapse.
    auto tagSet = [&](const char* table, const char* field) {
        const std::vector<long> v =
            sampletest::longValues(net, QString::fromLatin1(table), QString::fromLatin1(field));
        return std::set<long>(v.begin(), v.end());
    };
    const std::set<long> items = tagSet("USERACCESSITEMS", "UAITAG");
    const std::set<long> templates = tagSet("URTEMPLATES", "URTTAG");
    const std::set<long> users = tagSet("USERLIST", "USERTAG");
    // Equal sizes mean every access item has a non-Null UAITAG and no two share one.
    EXPECT_EQ(items.size(), readTable(net, QStringLiteral("USERACCESSITEMS")).size());

    QSet<QString> modules;
    for (const Record& m : readTable(net, QStringLiteral("MODULES")))
        modules.insert(m.at(QStringLiteral("MODULEID")).toString());
    for (const Record& item : readTable(net, QStringLiteral("USERACCESSITEMS")))
        EXPECT_TRUE(modules.contains(item.at(QStringLiteral("MODULEID")).toString()));

    // Every template item must name an existing template and an existing access item.
    for (const Record& r : readTable(net, QStringLiteral("URTITEMS"))) {
        EXPECT_TRUE(templates.count(r.at(QStringLiteral("URTTAG")).toLong()));
        EXPECT_TRUE(items.count(r.at(QStringLiteral("UAITAG")).toLong()));
    }
    bool handEntry = false;
    for (const Record& r : readTable(net, QStringLiteral("USERRIGHTS"))) {
        EXPECT_TRUE(users.count(r.at(QStringLiteral("USERTAG")).toLong()));
        EXPECT_TRUE(items.count(r.at(QStringLiteral("UAITAG")).toLong()));
        // A Null URTTAG marks a right entered by hand and is not looked up. Any other value must
        // name an existing template.
        const filedb::Value fill = r.at(QStringLiteral("URTTAG"));
        if (fill.isNull())
            handEntry = true;
        else
            EXPECT_TRUE(templates.count(fill.toLong()));
    }
    // The sample must hold at least one hand entry, so that the Null branch above is exercised.
    EXPECT_TRUE(handEntry) << "rights entered by hand are stored without a template tag";
    // Every record lock must belong to a listed user.
    for (const Record& r : readTable(net, QStringLiteral("RECORDLOCKS")))
        EXPECT_TRUE(users.count(r.at(QStringLiteral("USERTAG")).toLong()));

    const std::vector<Record> settings = readTable(net, QStringLiteral("NETSETTINGS"));
    // NETSETTINGS has exactly one row, and its MODULEID must be one of the listed modules.
    ASSERT_EQ(settings.size(), 1u);
    EXPECT_TRUE(modules.contains(settings[0].at(QStringLiteral("MODULEID")).toString()));
}

TEST_F(SampleFolderTest, DefinitionCopiesHoldTheNetworkLists) {
    filedb::Database net = open(QStringLiteral("VKTNET"));
    filedb::Database def = open(QStringLiteral("VKTDEF"));
    for (const char* table : {"MODULES", "USERACCESSITEMS"}) {
        const QString name = QString::fromLatin1(table);
        // Both copies are read through the index named like the table, so the same rows stored in
        // a different order still compare equal.
        const std::vector<Record> network = readTable(net, name, name);
        EXPECT_FALSE(network.empty());
        // Records compare as maps of name to value, so the field names must match as well as the
        // values.
        EXPECT_EQ(readTable(def, name, name), network) << table;
    }
}

// Where a DATABASES row's target lies in the sample, by its PATHCODE.
QString targetOf(const Record& row, const sample::SampleFolder& folder) {
    // PATHCODE is trimmed and upper-cased before matching, so " netpath " counts as NETPATH.
    const QString code = row.at(QStringLiteral("PATHCODE")).toString().trimmed().toUpper();
    // The file name is the trimmed DBNAME plus .MDB: "VKTNET  " becomes VKTNET.MDB.
    const QString name = row.at(QStringLiteral("DBNAME")).toString().trimmed() + ".MDB";
    if (code == u"NETPATH")
        return platform::joinPath(folder.networkFolder, name);
    if (code == u"VKTUSER")
        return platform::joinPath(folder.localUserFolder, name);
    // Any other code, DBPATHS included, has no single target and yields an empty string, which the
    // caller reads as not shared.
    return QString();
}

// The reference rows as a refresh records a live file: field rows with upper-cased names,
// index rows with the names as stored and 20 blanks for each key position the index lacks.
std::multiset<QString> liveFieldRows(filedb::Database& db, const QString& dbName) {
    // One string per field: database name, trimmed upper-case table, upper-case field, size, type
    // as an integer, and ordinal position, joined by '|'. The multiset counts duplicates.
    std::multiset<QString> rows;
    const filedb::TableDefs tables = db.tableDefs();
    for (int t = 0; t < tables.count(); ++t) {
        const filedb::FieldDefs fields = tables[t].fields();
        for (int f = 0; f < fields.count(); ++f) {
            rows.insert(
                QStringLiteral("%1|%2|%3|%4|%5|%6")
                    .arg(dbName, tables[t].name().trimmed().toUpper(), fields[f].name().toUpper())
                    .arg(fields[f].size())
                    .arg(static_cast<int>(fields[f].type()))
                    .arg(fields[f].ordinalPosition()));
        }
    }
    return rows;
}

std::multiset<QString> liveIndexRows(filedb::Database& db, const QString& dbName) {
    std::multiset<QString> rows;
    const filedb::TableDefs tables = db.tableDefs();
    for (int t = 0; t < tables.count(); ++t) {
        const filedb::IndexDefs indexes = tables[t].indexes();
        for (int i = 0; i < indexes.count(); ++i) {
            const QStringList keys = indexes[i].fieldNames();
            // The key text is the key names joined with nothing between them: keys TNAME and IName
            // give "TNAMEIName".
            QStringList row{dbName, tables[t].name().trimmed(), indexes[i].name().trimmed(),
                            keys.join(QString())};
            // Always ten key cells: a two-key index gets its two names, then eight cells of 20
            // blanks. Keys past the tenth get no cell but stay in the joined text.
            for (int k = 0; k < 10; ++k)
                row << (k < keys.size() ? keys[k] : QString(20, u' '));
            rows.insert(row.join(u'|'));
        }
    }
    return rows;
}

// The reference rows describe each database's reference copy at FILLLOC exactly. The shared
// databases are their own reference copies; the job sites hold VKTJOB in an earlier layout.
TEST_F(SampleFolderTest, ReferenceDefinitionDescribesTheReferenceCopiesExactly) {
    filedb::Database def = open(QStringLiteral("VKTDEF"));
    const std::vector<Record> databases = readTable(def, QStringLiteral("DATABASES"));
    QStringList names;
    for (const Record& row : databases)
        names << row.at(QStringLiteral("DBNAME")).toString().trimmed().toUpper();
    names.sort();
    // Exactly these three databases are described, compared after trimming, upper-casing and
    // sorting.
    EXPECT_EQ(names, QStringList({"VKTJOB", "VKTNET", "VKTUSER"}));

    for (const Record& row : databases) {
        const QString dbName = row.at(QStringLiteral("DBNAME")).toString().trimmed().toUpper();
        SCOPED_TRACE(dbName.toStdString());
        // The refresh finds its reference copy at FILLLOC.
        const QString target =
            platform::joinPath(row.at(QStringLiteral("FILLLOC")).toString(), dbName + ".MDB");
        ASSERT_TRUE(QFile::exists(target)) << target;
        // A row counts as shared when its PATHCODE maps to a folder in the sample.
        const bool shared = !targetOf(row, folder).isEmpty();
        // Modules must contain W exactly for the shared databases.
        EXPECT_EQ(row.at(QStringLiteral("Modules")).toString().contains(u'W'), shared)
            << "this program's update requires the shared databases only";
        if (shared) {
            // Canonical paths compare the real files, so different spellings of one path still
            // match. The ASSERT above ensures the file exists, so the canonical path is not empty.
            EXPECT_EQ(QFileInfo(target).canonicalFilePath(),
                      QFileInfo(targetOf(row, folder)).canonicalFilePath());
        } else {
            // Job-site rows must use the DBPATHS code, compared untrimmed, so a padded code fails
            // here.
            EXPECT_EQ(row.at(QStringLiteral("PATHCODE")).toString(), QStringLiteral("DBPATHS"));
            // Each job site has one database, and every site folder holds a copy named after the
            // row.
            ASSERT_EQ(folder.jobSiteDatabases.size(), folder.jobSites.size());
            for (const sample::JobSite& site : folder.jobSites)
                EXPECT_TRUE(QFile::exists(platform::joinPath(site.folder, dbName + ".MDB")));
        }

        // For shared and job-site rows alike, the file compared below is the reference copy at
        // FILLLOC.
        filedb::Database live = ws.openDatabase(target);
        std::multiset<QString> fieldRows;
        for (const Record& r : readTable(def, QStringLiteral("NEWDEF"))) {
            // The stored DBNAME is compared with the trimmed, upper-cased name, so a padded or
            // lower-case DBNAME would be skipped and its fields then reported missing.
            if (r.at(QStringLiteral("DBNAME")).toString() != dbName)
                continue;
            // Builds the same format as liveFieldRows, but TNAME and FNAME are used as stored, so
            // they must already be upper-case and unpadded to match.
            fieldRows.insert(QStringLiteral("%1|%2|%3|%4|%5|%6")
                                 .arg(dbName, r.at(QStringLiteral("TNAME")).toString(),
                                      r.at(QStringLiteral("FNAME")).toString())
                                 .arg(r.at(QStringLiteral("FSIZE")).toLong())
                                 .arg(r.at(QStringLiteral("FTYPE")).toLong())
                                 .arg(r.at(QStringLiteral("OPOS")).toLong()));
        }
        EXPECT_EQ(fieldRows, liveFieldRows(live, dbName));

        std::multiset<QString> indexRows;
        for (const Record& r : readTable(def, QStringLiteral("NEWINDEXES"))) {
            if (r.at(QStringLiteral("DBNAME")).toString() != dbName)
                continue;
            QStringList cells{dbName, r.at(QStringLiteral("TNAME")).toString(),
                              r.at(QStringLiteral("IName")).toString(),
                              r.at(QStringLiteral("KEYSTRING")).toString()};
            // Appends IKEY01 to IKEY10 in order, matching the ten key cells of liveIndexRows.
            for (int k = 1; k <= 10; ++k)
                cells << r.at(QStringLiteral("IKEY%1").arg(k, 2, 10, QLatin1Char('0'))).toString();
            indexRows.insert(cells.join(u'|'));
        }
        // Multisets also compare counts, so a duplicated reference row or an index missing from
        // either side fails.
        EXPECT_EQ(indexRows, liveIndexRows(live, dbName));
    }

    // The work tables and the log start empty.
    for (const char* table : {"OLDDEF", "OLDINDEXES", "ACTIVITYLOG"})
        EXPECT_TRUE(readTable(def, QString::fromLatin1(table)).empty()) << table;
}

// A definition update keeps both description orders of the access items: the reference rows
// name them with their keys.
TEST_F(SampleFolderTest, ReferenceDefinitionKeepsBothDescriptionOrdersOfTheAccessItems) {
    filedb::Database def = open(QStringLiteral("VKTDEF"));
    std::map<QString, QString> keys;
    for (const Record& r : readTable(def, QStringLiteral("NEWINDEXES"))) {
        // For each index of VKTNET's USERACCESSITEMS, keeps the first key untrimmed and the second
        // key trimmed.
        if (r.at(QStringLiteral("DBNAME")).toString() == u"VKTNET" &&
            r.at(QStringLiteral("TNAME")).toString() == u"USERACCESSITEMS")
            keys[r.at(QStringLiteral("IName")).toString()] =
                r.at(QStringLiteral("IKEY01")).toString() + u'|' +
                r.at(QStringLiteral("IKEY02")).toString().trimmed();
    }
    // An index with no reference row reads back as an empty string through operator[] and fails.
    // UAIDESC's IKEY01 must be exactly "Desc", and its IKEY02, once trimmed, empty.
    EXPECT_EQ(keys[QStringLiteral("UAIDESC")], QStringLiteral("Desc|"));
    // UAIMODDESC keys on MODULEID, then Desc.
    EXPECT_EQ(keys[QStringLiteral("UAIMODDESC")], QStringLiteral("MODULEID|Desc"));
}

// Two generations differ only in the folders they name.
TEST(SampleFolderGeneration, SecondGenerationIsTheSameApartFromItsFolders) {
    testsupport::TempWorkFolder tmp;
    // Dumps the three work-folder files, VKTNET, VKTUSER and every job-site database. Both folder
    // paths are then swapped for placeholders, so that two builds can be compared as text.
    auto dumpAll = [](const sample::SampleFolder& f) {
        filedb::Workspace ws = filedb::DbEngine::createWorkspace(
            QStringLiteral("wksDUMP"), QStringLiteral("admin"), QString());
        QStringList lines;
        QStringList files = {platform::joinPath(f.workFolder, "NETPATH.MDB"),
                             platform::joinPath(f.workFolder, "DBPATHS.MDB"),
                             platform::joinPath(f.workFolder, "VKTDEF.MDB"),
                             platform::joinPath(f.networkFolder, "VKTNET.MDB"),
                             platform::joinPath(f.localUserFolder, "VKTUSER.MDB")};
        for (const QString& jobSiteDatabase : f.jobSiteDatabases)
            files << jobSiteDatabase;
        for (const QString& file : files) {
            filedb::Database db = ws.openDatabase(file);
            lines << QFileInfo(file).fileName() << sampletest::dumpDatabase(db);
        }
        ws.close();
        // The local folder is replaced first. ".../first-local" starts with the work path
        // ".../first", so replacing the work folder first would turn it into "<work>-local".
        return lines.join(u'\n')
            .replace(f.localUserFolder, QStringLiteral("<local>"))
            .replace(f.workFolder, QStringLiteral("<work>"));
    };
    // Each build gets its own work and local folders, so nothing is shared between them.
    const sample::SampleFolder first =
        sample::buildWorkingFolder(tmp.file("first"), tmp.file("first-local"));
    const sample::SampleFolder second =
        sample::buildWorkingFolder(tmp.file("second"), tmp.file("second-local"));
    const QString a = dumpAll(first);
    // The network folder lies at "network" inside the work folder, and local paths appear in the
    // dump, so both placeholders took effect.
    EXPECT_TRUE(a.contains(u"<work>/network"));
    EXPECT_TRUE(a.contains(u"<local>"));
    // Everything else, schemas and rows included, must be identical between the two builds.
    EXPECT_EQ(a, dumpAll(second));
}

TEST(SampleFolderGeneration, RefusesAFolderThatHoldsOneOfItsFilesAndWritesNothing) {
    testsupport::TempWorkFolder tmp;
    // The clashing file uses a lower-case name, and the builder must still refuse the folder.
    QFile existing(tmp.file("vktdef.mdb"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("someone else's definitions");
    existing.close();

    // The builder throws std::runtime_error rather than overwriting the file.
    EXPECT_THROW(sample::buildWorkingFolder(tmp.path()), std::runtime_error);

    QFile again(tmp.file("vktdef.mdb"));
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), QByteArray("someone else's definitions"));
    const QStringList left =
        QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    // Only "local" and the clashing file may remain in the folder, listed by name.
    EXPECT_EQ(left, QStringList({"local", "vktdef.mdb"}));
    // The local user folder was never created.
    EXPECT_FALSE(QFile::exists(tmp.localUserFolder()));
}

TEST(SampleFolderGeneration, KeepsAnExistingLocalUserDatabase) {
    testsupport::TempWorkFolder tmp;
    // Both builds get only a work folder, so they share the same local user folder.
    const sample::SampleFolder first = sample::buildWorkingFolder(tmp.file("first"));
    filedb::Workspace ws = filedb::DbEngine::createWorkspace(QStringLiteral("wksUSER"),
                                                             QStringLiteral("admin"), QString());
    const QString userFile = platform::joinPath(first.localUserFolder, "VKTUSER.MDB");
    {
        // The change is written and the file closed inside this block, before the second build
        // runs.
        filedb::Database db = ws.openDatabase(userFile);
        filedb::Recordset rs = db.openRecordset(QStringLiteral("SETTINGS"));
        // Edits the record SETTINGS opens on, its single row.
        rs.edit();
        rs.setCollect(QStringLiteral("LASTSEARCH"), "my own search");
        rs.update();
        rs.close();
        db.close();
    }

    // The second build finds the existing VKTUSER.MDB and reports it kept; the first found none.
    const sample::SampleFolder second = sample::buildWorkingFolder(tmp.file("second"));
    EXPECT_TRUE(second.userDatabaseKept);
    EXPECT_FALSE(first.userDatabaseKept);
    filedb::Database db = ws.openDatabase(userFile);
    const std::vector<Record> settings = readTable(db, QStringLiteral("SETTINGS"));
    ASSERT_EQ(settings.size(), 1u);
    // The value written before the rebuild survives, so the file was not replaced.
    EXPECT_EQ(settings[0].at(QStringLiteral("LASTSEARCH")).toString(), QString("my own search"));
    ws.close();
}

} // namespace

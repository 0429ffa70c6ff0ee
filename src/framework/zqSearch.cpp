/*
 * Opens the modal search window for a table and answers the chosen record's bookmark; three fixed
 * searches over the network database build on it. zqSearch copies every argument into the window's
 * public fields, loads the window, sets its instruction, title and search title, runs it modally
 * and then reads strSelBookmark back. The fixed searches first resolve the database through
 * zqNetPath. When that gives nothing usable they answer noBookmark, so the window opens only with
 * a real path.
 */
#include "framework/zqSearch.h"

#include "framework/frmzqSearch.h"

#include "browse/Bookmarks.h"
#include "platform/MessageBoxes.h"
#include "toolkit/FieldValues.h"
#include "toolkit/NetTables.h"
#include "toolkit/NetworkPath.h"
#include "toolkit/TableNames.h"

#include <QApplication>
#include <QLabel>

namespace framework {

QString zqSearch(const QString& folder, const QString& database, const QString& table,
                 const QString& indexList, const QString& caption, const QString& searchTitle,
                 const QString& fieldList, const QString& typeList, const QString& sizeList,
                 const QString& headerList, const QString& widthList, const QString& alignList,
                 std::int16_t firstSearchColumn, const filedb::Value& key1,
                 const QString& keyField1, const filedb::Value& key2, const QString& keyField2,
                 const filedb::Value& key3, const QString& keyField3, const filedb::Value& key4,
                 const QString& keyField4, const QString& instruction) {
    try {
        // An Empty key becomes the Integer 0, so the first three key fields of the window always
        // hold a value.
        const auto given = [](const filedb::Value& key) {
            return key.isEmpty() ? filedb::Value::integer(0) : key;
        };
        // Over the window the user is working in, as a modal window without an owner of its
        // own is shown: it stands in front of it, and the activation goes back to it afterwards.
        frmzqSearch window(QApplication::activeWindow());
        // Preset before load, so any exit without a selection reads back as no bookmark.
        window.strSelBookmark = browse::noBookmark();
        window.strPathText = folder;
        window.strDBNAME = database;
        window.strTable = table;
        window.strCaption = caption;
        window.strSearchTitle = searchTitle;
        window.strColIName = indexList;
        window.strColFName = fieldList;
        window.strColFType = typeList;
        window.strColFSize = sizeList;
        window.strColHText = headerList;
        window.strColWidth = widthList;
        window.strColAlign = alignList;
        window.intSearchCol = firstSearchColumn;
        window.varIndexKey1 = given(key1);
        window.strIndexField1 = keyField1;
        window.varIndexKey2 = given(key2);
        window.strIndexField2 = keyField2;
        window.varIndexKey3 = given(key3);
        window.strIndexField3 = keyField3;
        window.varIndexKey4 = key4;
        window.strIndexField4 = keyField4;
        // load runs only after every input field is set, because the fields are what it reads; the
        // labels and title are set after it.
        window.load();
        // When the instruction has no text, lblInstructA keeps whatever load put there.
        if (toolkit::zqHasText(instruction))
            window.lblInstructA->setText(instruction);
        window.setWindowTitle(caption);
        window.lblSearchTitle->setText(searchTitle);
        // exec blocks until the window closes; window is a local, so it is destroyed when this
        // function returns.
        window.exec();
        return window.strSelBookmark;
    } catch (...) {
        platform::messageBox(QStringLiteral("Error Opening Window zqSearch"),
                             platform::BoxButtons::Ok, platform::BoxIcon::Critical,
                             QStringLiteral("Error: zqSearch"));
        return browse::noBookmark();
    }
}

namespace {

// The network database the callers of a request opened, or empty when there is none.
QString networkDatabase(const QString& folder) {
    // Both the "ERROR" answer of zqNetPath and a blank answer count as no database.
    const QString path = toolkit::zqNetPath(folder, false);
    if (path == QLatin1String("ERROR") || toolkit::zqIsBlank(path))
        return QString();
    return path;
}

} // namespace

QString zqSearchModuleUAI(const QString& folder, const QString& moduleId,
                          const QString& moduleText) {
    const QString database = networkDatabase(folder);
    if (database.isEmpty())
        return browse::noBookmark();
    // Searches the access items limited to one module: moduleId is key 1 on the module id field,
    // the index list joins two index names with "|", and the search starts on column 2.
    return zqSearch(QStringLiteral(" "), database, toolkit::tables::kUserAccessItems,
                    toolkit::net::kAccessItemsIndex + u'|' + toolkit::net::kUaiModuleDescIndex,
                    QStringLiteral("Search UAI Codes"),
                    QStringLiteral("UAI Codes for Module: ") + moduleText,
                    QStringLiteral("UAICODE|DESC"), QStringLiteral("C|C"), QStringLiteral("8|50"),
                    QStringLiteral("UAI Code|Description"), QStringLiteral("1000|6000"),
                    QStringLiteral("2|0"), 2, filedb::Value(moduleId), toolkit::net::kModuleId);
}

QString zqSearchUAI(const QString& folder) {
    const QString database = networkDatabase(folder);
    if (database.isEmpty())
        return browse::noBookmark();
    // Same table as the module search but with no key, so every item is listed, description column
    // first.
    return zqSearch(QStringLiteral(" "), database, toolkit::tables::kUserAccessItems,
                    toolkit::net::kUaiDescIndex + u'|' + toolkit::net::kUaiCodeIndex,
                    QStringLiteral("Search UAI Codes"), QStringLiteral(" "),
                    QStringLiteral("DESC|UAICODE"), QStringLiteral("C|C"), QStringLiteral("50|8"),
                    QStringLiteral("Description|UAI Code"), QStringLiteral("6000|1000"),
                    QStringLiteral("0|2"), 2);
}

QString zqSearchURT(const QString& folder) {
    const QString database = networkDatabase(folder);
    if (database.isEmpty())
        return browse::noBookmark();
    // The templates table, searched through its two named indexes; both columns use alignment 0.
    return zqSearch(QStringLiteral(" "), database, toolkit::tables::kTemplates,
                    QStringLiteral("URTCODE|URTNAME"), QStringLiteral("Search URT Codes"),
                    QStringLiteral(" "), QStringLiteral("URTCODE|URTNAME"), QStringLiteral("C|C"),
                    QStringLiteral("8|40"), QStringLiteral("URT Code|Description"),
                    QStringLiteral("1000|6000"), QStringLiteral("0|0"), 2);
}

} // namespace framework

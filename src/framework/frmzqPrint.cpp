/*
 * Prints a list of one table's records as a report window configured by printWindowLayout.
 * zqPrintOpenWindow copies its string parameters into the window's fields, loads it and shows it
 * as a child window. openTables fills the shared state (table_, columns_, fields_, keyFields_ and
 * intKeyCount); the cell, scope and first-record methods read that state, and closeTables restores
 * the printer orientation and releases the table. printReportBody builds a ListReportLayout with
 * one column per slot and hands ListReport the table, the keys and a step that positions the table
 * on the first record. It then keeps the report's orientation, start offset and page end.
 */
#include "framework/frmzqPrint.h"

#include "framework/ChildWindows.h"
#include "framework/ListReport.h"
#include "framework/zqPrintOpenWindow.h"

#include "platform/MessageBoxes.h"
#include "platform/Paths.h"
#include "report/ReportControl.h"
#include "toolkit/FieldValues.h"

#include <stdexcept>

namespace framework {

namespace {

// The printer area spans 255 to 9015 across and 120 to 4950 down the 9255 by 5685 client. The
// begin and exit buttons share the row at 5115, spanning 7365 to 8235 and 8340 to 9030.
ReportWindowLayout printWindowLayout() {
    ReportWindowLayout layout;
    layout.windowName = QStringLiteral("frmzqPrint");
    layout.clientWidth = 9255;
    layout.clientHeight = 5685;
    layout.background = browse::rgbColor(192, 255, 192);
    layout.printerLeft = 255;
    layout.printerTop = 120;
    layout.printerWidth = 8760;
    layout.printerHeight = 4830;
    layout.beginLeft = 7365;
    layout.beginTop = 5115;
    layout.beginWidth = 870;
    layout.beginHeight = 360;
    layout.exitLeft = 8340;
    layout.exitTop = 5115;
    layout.exitWidth = 690;
    layout.exitHeight = 360;
    layout.processLeft = 285;
    layout.processTop = 5130;
    layout.processWidth = 4140;
    layout.processHeight = 270;
    layout.run = ReportRun::InLoad;
    layout.viewOrientation = QStringLiteral("P");
    layout.layoutOnResize = false;
    return layout;
}

// A field of the slot read for a cell, or a failure when the slot names none.
const filedb::Field& boundField(const std::optional<filedb::Field>& field) {
    if (!field)
        throw std::logic_error("Object variable not set: a column with a width has no field");
    return *field;
}

// Only a Boolean value or the number -1 reads as true, so a numeric 1 prints "No".
bool isTrue(const filedb::Value& value) {
    if (value.kind() == filedb::Value::Kind::Boolean)
        return value.toBool();
    return value.isNumeric() && value.toDouble() == -1.0;
}

} // namespace

frmzqPrint::frmzqPrint(QWidget* parent) : ReportWindow(printWindowLayout(), parent) {}

filedb::Database frmzqPrint::openDatabase(filedb::Workspace& workspace) {
    // strPathText is trimmed before the database name is joined to it.
    return workspace.openDatabase(platform::joinPath(toolkit::trimSpaces(strPathText), strDBNAME));
}

void frmzqPrint::openTables(filedb::Database& database) {
    table_ = database.openRecordset(strTable);

    const QString keyNames[3] = {strIndexField1, strIndexField2, strIndexField3};
    // intKeyCount is the position of the last named key field. For example, with fields 1 and 3
    // named it is 3, and the loop below then throws because field 2 is blank.
    intKeyCount = toolkit::zqHasText(strIndexField3)   ? 3
                  : toolkit::zqHasText(strIndexField2) ? 2
                  : toolkit::zqHasText(strIndexField1) ? 1
                                                       : 0;
    for (int k = 0; k < intKeyCount; ++k) {
        // A key field left out before a named one would make every row fall outside the group.
        if (!toolkit::zqHasText(keyNames[k]))
            throw std::invalid_argument("A fixed key field is missing before a later one");
    }

    columns_ = buildPrintColumnTable(
        {strColFName, strColFType, strColFSize, strColHText, strColWidth, strColAlign});
    for (int i = 0; i < kPrintColumnSlots; ++i) {
        // Each slot is reset first, so a slot with a blank name holds no field; a width on such a
        // slot later makes boundField throw.
        fields_[i].reset();
        if (toolkit::zqHasText(columns_[i].name))
            fields_[i] = table_.fields(columns_[i].name);
    }
    for (int k = 0; k < 3; ++k) {
        if (toolkit::zqHasText(keyNames[k]))
            keyFields_[k] = table_.fields(keyNames[k]);
    }
}

void frmzqPrint::closeTables() {
    VSPrinter->setOrientation(savedOrientation);
    // The orientation is restored even when the table was never opened.
    if (table_.isOpen())
        table_.close();
    // Assigning an empty Recordset leaves table_ holding no closed table.
    table_ = filedb::Recordset();
}

// A blank type reads as "C". A width below 1 returns empty before any field is read, so a hidden
// column needs no field. "B" gives Yes or No, and "C" gives a leading blank before the text, so a
// null prints as a single blank. "N" goes through zqFormatNonZero, and any other type prints
// nothing.
QString frmzqPrint::ReportCellText(int slot) {
    const PrintColumnSlot& column = columns_.at(slot);
    QString type = column.type;
    if (toolkit::zqIsBlank(type))
        type = QStringLiteral("C");
    if (column.width < 1)
        return QString();
    if (type == QLatin1String("B"))
        return isTrue(toolkit::zqNullCheck(boundField(fields_[slot]))) ? QStringLiteral("Yes")
                                                                       : QStringLiteral("No");
    if (type == QLatin1String("C")) {
        const filedb::Value value = boundField(fields_[slot]).value();
        return QStringLiteral(" ") + (value.isNull() ? QString() : value.toString());
    }
    if (type == QLatin1String("N")) {
        // A number column without a mask shows the number's plain text.
        const QString mask = toolkit::zqHasText(column.mask) ? column.mask : QString();
        return toolkit::zqFormatNonZero(boundField(fields_[slot]).value(), mask, false);
    }
    return QString();
}

// Pairs each of the first intKeyCount key values with its field, in key order.
toolkit::KeyList frmzqPrint::keys() const {
    const filedb::Value values[3] = {varIndexKey1, varIndexKey2, varIndexKey3};
    toolkit::KeyList list;
    for (int k = 0; k < intKeyCount; ++k)
        list.push_back({values[k], keyFields_[k]});
    return list;
}

bool frmzqPrint::IsRecordInScope() {
    return toolkit::zqRecordMatches(table_, keys());
}

// An empty table answers a single blank, which the positioning step checks with zqHasText before
// setting a bookmark. Without keys, the answer is the first record's bookmark; with keys, it comes
// from a seek on strIndex.
QString frmzqPrint::FirstKeyBookmark() {
    if (table_.recordCount() == 0)
        return QStringLiteral(" ");
    if (intKeyCount == 0) {
        table_.moveFirst();
        return table_.bookmark();
    }
    return toolkit::zqSeekBookmark(table_, strIndex, keys());
}

void frmzqPrint::printReportBody() {
    ListReportLayout layout;
    layout.moduleText = strModule;
    layout.title = strReportTitle;
    layout.titleY = 600;
    if (toolkit::zqHasText(strCONAME))
        layout.titleLines.push_back({toolkit::trimSpaces(strCONAME), 18});
    layout.titleLines.push_back({toolkit::trimSpaces(strReportTitle), 18});
    if (toolkit::zqHasText(strJOBTEXT))
        layout.titleLines.push_back({toolkit::trimSpaces(strJOBTEXT), 14});
    layout.titleLineGap = 600;
    layout.headingGap = 0;
    layout.lineHeight = 250;
    layout.orientationFitsColumns = true;
    layout.centreColumns = true;
    layout.pageEndAboveBottom = 1200;
    layout.sparseColumns = true;
    // A layout column is added for every slot, zero-width ones included. Each text lambda captures
    // its slot index and ignores the recordset argument, reading the current record through
    // fields_, which are bound to table_.
    for (int i = 0; i < kPrintColumnSlots; ++i) {
        const PrintColumnSlot& slot = columns_[i];
        layout.columns.push_back(
            {.heading = slot.heading,
             .width = slot.width,
             .centred = slot.centred,
             .text = [this, i](filedb::Recordset&) { return ReportCellText(i); },
             .rightAt95 = slot.rightAt95});
    }

    ListReport report(*this, layout);
    // The step sets strIndex as the current index when it is named, so FirstKeyBookmark's seek and
    // the report's order follow it.
    report.PrintReportBody(table_, keys(), [this] {
        if (toolkit::zqHasText(strIndex))
            table_.setIndex(strIndex);
        const QString first = FirstKeyBookmark();
        if (toolkit::zqHasText(first))
            table_.setBookmark(first);
    });
    // These are read only after PrintReportBody returns, so they hold what the printed report
    // used.
    strOrientation = report.orientation();
    lngStartOffset = report.startOffset();
    lngPageEnd = report.pageEnd();
}

frmzqPrint* zqPrintOpenWindow(QWidget* opener, const QString& strPathText, const QString& strDBNAME,
                              const QString& strTable, const QString& strIndex,
                              const QString& caption, const QString& strReportTitle,
                              const QString& strModule, const QString& strColFName,
                              const QString& strColFType, const QString& strColFSize,
                              const QString& strColHText, const QString& strColWidth,
                              const QString& strColAlign, const QString& strCONAME,
                              const QString& strJOBTEXT, std::optional<bool> quiet,
                              const filedb::Value& varIndexKey1, const QString& strIndexField1,
                              const filedb::Value& varIndexKey2, const QString& strIndexField2,
                              const filedb::Value& varIndexKey3, const QString& strIndexField3) {
    // The parameter quiet defaults to false, so errors are shown unless it is passed as true.
    const bool bolQuiet = quiet.value_or(false);
    // A key value for which isEmpty is true becomes the integer 0.
    const auto orZero = [](const filedb::Value& key) {
        return key.isEmpty() ? filedb::Value::integer(0) : key;
    };
    frmzqPrint* window = nullptr;
    try {
        window = new frmzqPrint;
        window->strPathText = strPathText;
        window->strDBNAME = strDBNAME;
        window->strTable = strTable;
        window->strIndex = strIndex;
        window->strReportTitle = strReportTitle;
        window->strModule = strModule;
        window->strColFName = strColFName;
        window->strColFType = strColFType;
        window->strColFSize = strColFSize;
        window->strColHText = strColHText;
        window->strColWidth = strColWidth;
        window->strColAlign = strColAlign;
        window->strCONAME = strCONAME;
        window->strJOBTEXT = strJOBTEXT;
        window->varIndexKey1 = orZero(varIndexKey1);
        window->varIndexKey2 = orZero(varIndexKey2);
        window->varIndexKey3 = orZero(varIndexKey3);
        window->strIndexField1 = strIndexField1;
        window->strIndexField2 = strIndexField2;
        window->strIndexField3 = strIndexField3;
        window->setWindowTitle(caption);
        window->load(); // the report is laid out before the window shows
        QMdiArea* area = opener ? workAreaOf(opener) : nullptr;
        embedChildWindow(area, window, ChildFrame::Maximisable);
        showChildWindow(window);
        return window;
    } catch (...) {
        delete window;
        if (!bolQuiet)
            platform::messageBox(QStringLiteral("Error Opening Window zqPrint"),
                                 platform::BoxButtons::Ok, platform::BoxIcon::Critical,
                                 QStringLiteral("Error: zqPrint"));
        return nullptr;
    }
}

} // namespace framework

/*
 * Builds the browse-list settings for the MODULES table: the window, table and index names, two
 * clickable columns, and which of them is the key and which carries the marker.
 */
#include "ModulesListConfig.h"

namespace testsupport {

browse::BrowseListConfig modulesListConfig() {
    browse::BrowseListConfig config;
    config.windowName = QStringLiteral("frmPLKMOD01");
    config.lastRow = 6;
    config.table = QStringLiteral("MODULES");
    config.index = QStringLiteral("MODULES");
    // Builds one column; its control names come from the field, so "MODULEID" gives the label
    // "lblMODULEID" and the header "lblHMODULEID", and the header's alignment follows the cells'.
    const auto column = [](const char* field, const char* header, int focusField, int left,
                           int width, bool centred) {
        browse::ListColumn c;
        c.labelName = QStringLiteral("lbl") + QLatin1String(field);
        c.headerName = QStringLiteral("lblH") + QLatin1String(field);
        c.header = QLatin1String(header);
        c.text = browse::fieldText(QLatin1String(field));
        c.focusField = focusField;
        c.clickable = true;
        c.left = left;
        c.width = width;
        c.centred = centred;
        c.headerCentred = centred;
        return c;
    };
    // Focus fields 1 and 2 follow the column order.
    config.columns = {column("MODULEID", "Code", 1, 240, 1020, true),
                      column("MODULENAME", " Module Name", 2, 1245, 4995, false)};
    // These are indexes into columns: the code column is the key, and the name column carries the
    // marker.
    config.keyColumn = 0;
    config.markerColumn = 1;
    return config;
}

} // namespace testsupport

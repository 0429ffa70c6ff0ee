/*
 * Builds the menu bar description once, on first use, and answers look-ups by control name by
 * scanning it in menu order; captionText removes the access markers to give the text shown on
 * screen.
 */
#include "MenuTable.h"

namespace shell {

namespace {

std::vector<Menu> buildMenus() {
    // Naming the true flag makes each item's third value read as marking a window that writes to
    // the network database; items without it keep the default of false.
    constexpr bool changesNetwork = true;
    return {
        {QStringLiteral("miFile"),
         QStringLiteral("&File"),
         {{QStringLiteral("miPath"), QStringLiteral("&1 - Enter Location of VKTNET Database")},
          {QStringLiteral("miDBBrowse"), QStringLiteral("&2 - Browse Job Sites")},
          {QStringLiteral("miExit"), QStringLiteral("E&xit")}}},
        {QStringLiteral("miUserRights"),
         QStringLiteral("User &Rights"),
         {{QStringLiteral("miPLKURL01"), QStringLiteral("&1 - User List (Assign User Rights)"),
           changesNetwork},
          {QStringLiteral("miPLKURT01"), QStringLiteral("&2 - User Rights Templates"),
           changesNetwork}}},
        {QStringLiteral("miUserAccessItems"),
         QStringLiteral("User &Access Items"),
         {{QStringLiteral("miPLKUAI01"), QStringLiteral("&1 - User Access Items"), changesNetwork},
          {QStringLiteral("miPLKMOD01"), QStringLiteral("&2 - Modules"), changesNetwork}}},
        {QStringLiteral("miUtilities"),
         QStringLiteral("&Utilities"),
         {{QStringLiteral("miDBUDDU"), QStringLiteral("&1 - Database Definition Update"),
           changesNetwork},
          {QStringLiteral("miPLKUTL01"), QStringLiteral("&2 - Update User Access Items List"),
           changesNetwork},
          {QStringLiteral("miPLKRLKS01"), QStringLiteral("&3 - View/Delete Record Locks"),
           changesNetwork},
          {QStringLiteral("miNETSET"), QStringLiteral("&4 - Network Settings"), changesNetwork}}},
        {QStringLiteral("miWindow"),
         QStringLiteral("&Window"),
         {{QStringLiteral("miHorizontally"), QStringLiteral("Tile &Horizontally")},
          {QStringLiteral("miVertical"), QStringLiteral("Tile &Vertically")},
          {QStringLiteral("miCascade"), QStringLiteral("&Cascade")}}},
        {QStringLiteral("miHelp"),
         QStringLiteral("&Help"),
         {{QStringLiteral("miHelpContents"), QStringLiteral("&Contents")},
          {QStringLiteral("miHelpIndex"), QStringLiteral("&Index")},
          {QStringLiteral("miHelpSearch"), QStringLiteral("&Search")},
          {QStringLiteral("miHelpAbout"), QStringLiteral("&About Quorvane")}}},
    };
}

} // namespace

const std::vector<Menu>& mainMenus() {
    // The function-local static builds the table on the first call only, so references into it
    // stay valid for the rest of the program.
    static const std::vector<Menu> menus = buildMenus();
    return menus;
}

const MenuItem* findMenuItem(const QString& control) {
    for (const Menu& menu : mainMenus()) {
        for (const MenuItem& item : menu.items) {
            // Control names compare exactly, letter case included, and the first match in menu
            // order is answered.
            if (item.control == control)
                return &item;
        }
    }
    return nullptr;
}

QString captionText(const QString& caption) {
    QString text;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // Example: in "E&xit" the "&" is skipped and "x" kept, giving "Exit"; in "&&" the second
        // "&" is kept; a "&" at the very end is kept as it is.
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        text += caption[i];
    }
    return text;
}

} // namespace shell

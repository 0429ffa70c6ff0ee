/*
 * Builds the table from menu item names to the actions that open or arrange windows. The template
 * openers fill each window's inputs from the main window; the rights and access list windows go
 * through their own open functions with the network folder and the client size; exit, the
 * arranging items and About call the main window directly; the three help items share one opener
 * that reports the option as not ready.
 */
#include "CommandRoutes.h"

#include "ChildWindowOpening.h"
#include "frmDBPBrowse.h"
#include "frmNETPATH.h"
#include "frmNETSET.h"

#include "access/frmPLKMOD01.h"
#include "access/frmPLKRLKS01.h"
#include "access/frmPLKUAI01.h"
#include "access/frmPLKUTL01.h"
#include "dbupdate/frmDBUDDU.h"
#include "rights/frmPLKURL01.h"
#include "rights/frmPLKURT01.h"
#include "toolkit/ErrorReports.h"

namespace shell {

// A new map is built on each call.
std::map<QString, frmPLKMAIN::CommandOpener> commandRoutes() {
    // Copied into each of the three help entries.
    const frmPLKMAIN::CommandOpener notReady = [](frmPLKMAIN&) { toolkit::zqOptionNotReady(); };
    return {
        {QStringLiteral("miPath"), openLocationWindow<frmNETPATH>},
        {QStringLiteral("miDBBrowse"), openListWindow<frmDBPBrowse>},
        {QStringLiteral("miExit"), [](frmPLKMAIN& main) { main.endProgram(); }},
        {QStringLiteral("miPLKURL01"),
         [](frmPLKMAIN& main) {
             // Its writes hold the access rule for the logon user the command was checked for.
             rights::frmPLKURL01* window =
                 rights::openUserListWindow(main.mdiArea(), main.networkFolder(),
                                            main.clientHeightTwips(), main.clientWidthTwips());
             // openUserListWindow can answer null, and then no logon name source is set.
             if (window)
                 window->setLogonNameSource(main.logonNameSource());
         }},
        {QStringLiteral("miPLKURT01"),
         [](frmPLKMAIN& main) {
             // Unlike the users window, the templates window is given no logon name source here,
             // though the items windows it opens copy whatever source it holds.
             rights::openTemplatesWindow(main.mdiArea(), main.networkFolder(),
                                         main.clientHeightTwips(), main.clientWidthTwips());
         }},
        {QStringLiteral("miPLKUAI01"),
         [](frmPLKMAIN& main) {
             // The returned windows are not kept, as with the other list windows.
             netaccess::openAccessItemsWindow(main.mdiArea(), main.networkFolder(),
                                              main.clientHeightTwips(), main.clientWidthTwips());
         }},
        {QStringLiteral("miPLKMOD01"),
         [](frmPLKMAIN& main) {
             netaccess::openModulesWindow(main.mdiArea(), main.networkFolder(),
                                          main.clientHeightTwips(), main.clientWidthTwips());
         }},
        {QStringLiteral("miDBUDDU"), modalOpener<dbupdate::frmDBUDDU>({"W", true})},
        {QStringLiteral("miPLKUTL01"), modalOpener<netaccess::frmPLKUTL01>({})},
        {QStringLiteral("miPLKRLKS01"),
         [](frmPLKMAIN& main) {
             netaccess::openRecordLocksWindow(main.mdiArea(), main.networkFolder(),
                                              main.clientHeightTwips(), main.clientWidthTwips());
         }},
        {QStringLiteral("miNETSET"),
         modalOpener<frmNETSET>({.moduleId = QStringLiteral("NET"), .centred = false})},
        {QStringLiteral("miHorizontally"), [](frmPLKMAIN& main) { main.tileHorizontally(); }},
        {QStringLiteral("miVertical"), [](frmPLKMAIN& main) { main.tileVertically(); }},
        {QStringLiteral("miCascade"), [](frmPLKMAIN& main) { main.cascade(); }},
        {QStringLiteral("miHelpContents"), notReady},
        {QStringLiteral("miHelpIndex"), notReady},
        {QStringLiteral("miHelpSearch"), notReady},
        {QStringLiteral("miHelpAbout"), [](frmPLKMAIN& main) { main.openAboutBox(); }},
    };
}

} // namespace shell

#include "CommandRoutes.h"

#include "access/frmPLKMOD01.h"
#include "toolkit/ErrorReports.h"

namespace shell {

std::map<QString, frmPLKMAIN::CommandOpener> commandRoutes() {
    const frmPLKMAIN::CommandOpener notReady = [](frmPLKMAIN&) { toolkit::zqOptionNotReady(); };
    return {
        {QStringLiteral("miPath"), notReady},
        {QStringLiteral("miDBBrowse"), notReady},
        {QStringLiteral("miExit"), [](frmPLKMAIN& main) { main.endProgram(); }},
        {QStringLiteral("miPLKURL01"), notReady},
        {QStringLiteral("miPLKURT01"), notReady},
        {QStringLiteral("miPLKUAI01"), notReady},
        {QStringLiteral("miPLKMOD01"),
         [](frmPLKMAIN& main) {
             netaccess::openModulesWindow(main.mdiArea(), main.networkFolder(),
                                          main.clientHeightTwips(), main.clientWidthTwips());
         }},
        {QStringLiteral("miDBUDDU"), notReady},
        {QStringLiteral("miPLKUTL01"), notReady},
        {QStringLiteral("miPLKRLKS01"), notReady},
        {QStringLiteral("miNETSET"), notReady},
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

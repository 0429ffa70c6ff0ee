/*
 * Checks the administrator rule that decides whether a run may go on, and throws RunRefused for
 * the caller to show through reportRunRefused. check asks through a connection of its own,
 * checkThrough through the caller's connection. The logon name is taken afresh from the stored
 * callback at each check. isNetworkDatabase compares files by identity, not by path text.
 */
#include "RunRight.h"

#include "filedb/DbError.h"
#include "toolkit/AdministratorRule.h"
#include "toolkit/FieldValues.h"
#include "toolkit/NetworkAccess.h"
#include "toolkit/NetworkPath.h"
#include "toolkit/UserAction.h"
#include "toolkit/UserName.h"

#include <QFile>
#include <filesystem>
#include <system_error>

namespace dbupdate {

void reportRunRefused(const RunRefused& refusal, const QString& place) {
    if (refusal.denied)
        toolkit::reportAccessDenied(refusal.logonName, QStringLiteral("Access Denied"));
    else
        toolkit::reportProcessError(place, refusal.failure.number, refusal.failure.description);
}

RunRight::RunRight(QString networkDatabase, std::function<QString()> logonName)
    : networkDatabase_(std::move(networkDatabase)), logonName_(std::move(logonName)) {}

RunRight RunRight::forNetworkFolder(const QString& networkFolder) {
    return RunRight(toolkit::zqNetPath(networkFolder, true), [] { return toolkit::zqUserName(); });
}

void RunRight::check() const {
    const QString user = logonName();
    toolkit::TrappedError failure;
    const toolkit::NetworkAccess access =
        toolkit::checkNetworkAccess(networkDatabase_, user, &failure);
    // Any answer that opensWindow rejects refuses the run. Only NotAdministrator counts as denied;
    // other answers carry the failure that checkNetworkAccess filled.
    if (!toolkit::opensWindow(access))
        throw RunRefused{user, access == toolkit::NetworkAccess::NotAdministrator, failure};
}

void RunRight::checkThrough(filedb::Database& network) const {
    const QString user = logonName();
    toolkit::AdministratorRule rule = toolkit::AdministratorRule::NotAdministrator;
    try {
        rule = toolkit::administratorRule(network, user);
    } catch (const filedb::DbError& error) {
        // A rule that cannot be read refuses the run as not denied, carrying the error's number
        // and description.
        throw RunRefused{user, false, {error.number(), error.description()}};
    }
    if (!toolkit::mayChangeNetwork(rule))
        throw RunRefused{user, true, {}};
}

bool RunRight::isNetworkDatabase(const QString& path) const {
    if (toolkit::zqIsBlank(networkDatabase_))
        return false;
    std::error_code error;
    // The error_code overload of std::filesystem::equivalent answers false rather than throwing
    // when either path cannot be resolved, for instance a missing file.
    return std::filesystem::equivalent(QFile::encodeName(networkDatabase_).toStdString(),
                                       QFile::encodeName(path).toStdString(), error);
}

} // namespace dbupdate

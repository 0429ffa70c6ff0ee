#include "RunRight.h"

#include "filedb/DbError.h"
#include "toolkit/AdministratorRule.h"
#include "toolkit/FieldValues.h"
#include "toolkit/NetworkPath.h"
#include "toolkit/UserAction.h"
#include "toolkit/UserName.h"
#include "toolkit/Workspaces.h"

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
    : networkDatabase_(std::move(networkDatabase)), logonName_(std::move(logonName)) {
    if (toolkit::zqIsBlank(networkDatabase_) || networkDatabase_ == u"ERROR")
        networkDatabase_.clear();
}

RunRight RunRight::forNetworkFolder(const QString& networkFolder) {
    return RunRight(toolkit::zqNetPath(networkFolder, true), [] { return toolkit::zqUserName(); });
}

void RunRight::check() const {
    if (networkDatabase_.isEmpty())
        return;
    const QString user = logonName_ ? logonName_() : QString();
    filedb::Workspace workspace = toolkit::createWorkspace(QStringLiteral("wksNETRIGHT"));
    try {
        filedb::Database network = workspace.openDatabase(networkDatabase_);
        decide(network, user);
        network.close();
    } catch (const filedb::DbError& error) {
        workspace.close();
        if (error.code() == filedb::ErrorCode::FileNotFound)
            return; // no list to ask, as the menu's check
        throw RunRefused{user, false, {error.number(), error.description()}};
    } catch (...) {
        workspace.close();
        throw;
    }
    workspace.close();
}

void RunRight::checkWriting(filedb::Database& target) const {
    if (!isNetworkDatabase(target.name())) {
        check();
        return;
    }
    const QString user = logonName_ ? logonName_() : QString();
    try {
        decide(target, user);
    } catch (const filedb::DbError& error) {
        throw RunRefused{user, false, {error.number(), error.description()}};
    }
}

bool RunRight::isNetworkDatabase(const QString& path) const {
    if (networkDatabase_.isEmpty())
        return false;
    std::error_code error;
    return std::filesystem::equivalent(QFile::encodeName(networkDatabase_).toStdString(),
                                       QFile::encodeName(path).toStdString(), error);
}

void RunRight::decide(filedb::Database& network, const QString& user) const {
    if (!toolkit::mayChangeNetwork(toolkit::administratorRule(network, user)))
        throw RunRefused{user, true, {}};
}

} // namespace dbupdate

// A sample working folder for one shell test, with every box scripted.
//
// The folder is built fresh in a temporary directory that is the current folder, with the local
// user folder inside it. Boxes go to a script: a test queues the answers it expects, and an
// unexpected box or an answer left over fails the test. Helpers change the sample's files the
// way a case needs.
#pragma once

#include "Printers.h"
#include "TempWorkFolder.h"
#include "sample/SampleFolder.h"

#include "filedb/FileDb.h"
#include "platform/MessageBoxScript.h"

#include <QString>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <vector>

std::ostream& operator<<(std::ostream& os, const QString& s);

namespace shelltest {

class ShellFixture : public ::testing::Test {
protected:
    ShellFixture();
    ~ShellFixture() override;

    // Removes a file of the sample (the name as the program spells it).
    void removeWorkFile(const QString& name);
    void removeLocalUserDatabase();

    // NETPATH.Path of the single row: a text, or Null for nullopt.
    void setStoredPath(const std::optional<QString>& path);
    void deleteStoredPathRows();
    // Every Path of NETPATH in stored order (Null read as "<null>").
    std::vector<QString> storedPaths();

    // Sets USERLIST.ADMIN of every user: true for the names listed, false for the others.
    void setAdministrators(const QStringList& userNames);

    QString networkDatabasePath() const;

    testsupport::TempWorkFolder tmp;
    sample::SampleFolder folder;
    platform::MessageBoxScript boxes;
    filedb::Workspace ws;
};

} // namespace shelltest

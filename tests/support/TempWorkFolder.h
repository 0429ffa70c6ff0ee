// A fresh working folder for one test.
//
// Creates a temporary directory, makes it the current folder and points XDG_DATA_HOME inside it,
// so that a test never touches the real working folder or the real local user folder. The
// previous current folder and environment come back when the object goes away.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

class TempWorkFolder {
public:
    TempWorkFolder();
    ~TempWorkFolder();
    TempWorkFolder(const TempWorkFolder&) = delete;
    TempWorkFolder& operator=(const TempWorkFolder&) = delete;

    // The working folder (the current folder while this object lives).
    QString path() const { return dir_.path(); }
    // A path inside the working folder.
    QString file(const QString& name) const { return dir_.filePath(name); }
    // The local user folder for this test ($XDG_DATA_HOME/quorvane/VKTUSER), not yet created.
    QString localUserFolder() const;

private:
    QTemporaryDir dir_;
    QString previousFolder_;
    QByteArray previousDataHome_;
    bool hadDataHome_ = false;
};

} // namespace testsupport

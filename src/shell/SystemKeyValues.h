// The read-only key-value file that stands in for the system registry.
//
// The file is $XDG_CONFIG_HOME/quorvane/registry.ini (default ~/.config/quorvane/registry.ini), in
// INI form. A section names a key by its root and path with "\" between the parts, and holds the
// key's values by name:
//
//     [HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Shared Tools\MSINFO]
//     PATH=/usr/bin/hardinfo
//
// Every value is text. A value read with its terminating character of code 0 (written "\0" at
// its end) loses that character; a value without one keeps its last character. The program never
// writes the file.
#pragma once

#include <QString>

namespace shell {

inline const QString kLocalMachine = QStringLiteral("HKEY_LOCAL_MACHINE");

class SystemKeyValues {
public:
    // The file at its usual place.
    SystemKeyValues();
    explicit SystemKeyValues(const QString& filePath);

    static QString defaultFilePath();

    // Reads the value `valueName` of key `keyName` (parts joined by "\") under `root`. Answers
    // true and sets `valueText` when the file, the key and the value are there; otherwise sets
    // `valueText` to "" and answers false.
    bool getKeyValue(const QString& root, const QString& keyName, const QString& valueName,
                     QString& valueText) const;

private:
    QString filePath_;
};

} // namespace shell

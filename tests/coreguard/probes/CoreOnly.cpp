// Everything a core file may include: Qt Core, the standard library, SQLite and the core folders.
#include "filedb/Value.h"
#include "toolkit/FieldValues.h"
#include "SameFolder.h"

#include <QString>
#include <QtCore/QDateTime>
#include <qglobal.h>
#include <sqlite3.h>
#include <vector>

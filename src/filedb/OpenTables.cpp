// The in-process registry of open tables. Tables open in another process are not seen here: a
// drop there makes this process's next move on the table fail with an engine error.
#include "State.h"

#include <QHash>

namespace filedb::detail::openTables {

namespace {
QHash<QString, int>& registry() {
    static QHash<QString, int> counts;
    return counts;
}

QString key(const QString& file, const QString& table) { return file + u'\n' + table.toUpper(); }
} // namespace

void add(const QString& file, const QString& table) { ++registry()[key(file, table)]; }

void remove(const QString& file, const QString& table) {
    auto it = registry().find(key(file, table));
    if (it != registry().end() && --it.value() <= 0)
        registry().erase(it);
}

bool isOpen(const QString& file, const QString& table) { return registry().contains(key(file, table)); }

} // namespace filedb::detail::openTables

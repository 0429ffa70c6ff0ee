/*
 * Hands the layer the live connection of an open database, and throws ObjectClosed once the
 * database's state is gone.
 */
#include "NativeConnection.h"

#include "State.h"

namespace filedb {

detail::Connection& nativeConnection(const Database& db) {
    if (!db.state_)
        throw DbError(ErrorCode::ObjectClosed, QStringLiteral("The database is closed."));
    return db.state_->live();
}

} // namespace filedb

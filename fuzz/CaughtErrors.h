// The record of the layer errors a fuzz body caught (see fuzz::caughtErrors).
#pragma once

#include "filedb/DbError.h"

namespace fuzz {

// Empties the record; each body calls it first.
void startCaughtErrors();
void noteCaught(const filedb::DbError& error);

} // namespace fuzz

// The data-access layer in one include.
#pragma once

#include "DataType.h"
#include "DbError.h"
#include "LockWait.h"
#include "Recordset.h"
#include "Schema.h"
#include "TextLength.h"
#include "Transaction.h"
#include "Value.h"
#include "Workspace.h"

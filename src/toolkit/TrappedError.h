// The number and description of a trapped failure, as the failure boxes show them.
//
// Data-layer errors carry their own number; other failures get the numbers of the classic
// run-time errors (7 out of memory, 51 internal error).
#pragma once

#include <QString>

namespace toolkit {

struct TrappedError {
    int number = 0;
    QString description;
};

// The failure being handled; call it only inside a catch block.
TrappedError currentError();

} // namespace toolkit

// Sets the pacing of the program's batched writes for the length of a scope: the tests' bounds
// are in rows alone, so that where a batch ends never depends on the machine's speed.
#pragma once

#include "framework/BatchedWrites.h"

#include <chrono>
#include <functional>
#include <utility>

namespace testsupport {

class BatchPacingScope {
public:
    // Batches of `rows` rows; `gap` runs between two of them (empty: the program's own gap).
    explicit BatchPacingScope(int rows, std::function<void()> gap = {})
        : previous_(framework::setBatchPacing(
              {framework::BatchBound{rows, std::chrono::hours(1)}, std::move(gap)})) {}
    ~BatchPacingScope() { framework::setBatchPacing(std::move(previous_)); }
    BatchPacingScope(const BatchPacingScope&) = delete;
    BatchPacingScope& operator=(const BatchPacingScope&) = delete;

private:
    framework::BatchPacing previous_;
};

} // namespace testsupport

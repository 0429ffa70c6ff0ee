// A maintenance window whose Update lets another program act at the worst moment: after every
// check of the boxes has passed, before the record is stored.
#pragma once

#include <functional>
#include <utility>

namespace testsupport {

template <class Window> class RacingWindow : public Window {
public:
    // Runs once, at the next Update whose checks pass.
    std::function<void()> betweenCheckAndStore;

protected:
    bool checkBeforeUpdate() override {
        const bool passed = Window::checkBeforeUpdate();
        if (passed && betweenCheckAndStore)
            std::exchange(betweenCheckAndStore, nullptr)();
        return passed;
    }
};

} // namespace testsupport

// A scripted message service for tests: answers boxes from a queue and records what they showed.
//
// While a script lives it is the installed message service; it puts the previous one back when
// it goes away. Each expected answer is queued with the title, or a part of the text, of the box
// it is meant for, and the boxes must come in queue order. A box that does not match the head of
// the queue, a box with nothing queued, and answers still queued when the script goes away are
// reported through the failure handler (tests pass one that fails the current test). An
// unexpected box gets the answer of dismissing it, so the code under test goes on.
#pragma once

#include "MessageBoxes.h"

#include <QList>
#include <QString>
#include <deque>
#include <functional>

namespace platform {

class MessageBoxScript : public MessageService {
public:
    using FailureHandler = std::function<void(const QString& problem)>;

    explicit MessageBoxScript(FailureHandler onFailure);
    ~MessageBoxScript() override;
    MessageBoxScript(const MessageBoxScript&) = delete;
    MessageBoxScript& operator=(const MessageBoxScript&) = delete;

    // Queues `answer` for the next box, which must be titled `titleOrText` or contain it in its
    // text.
    MessageBoxScript& expect(const QString& titleOrText, BoxAnswer answer = BoxAnswer::Ok);

    // Every box shown so far, in order.
    const QList<BoxRequest>& shown() const { return shown_; }
    // Answers not yet used.
    int pending() const { return static_cast<int>(queue_.size()); }
    // Reports answers still queued and clears them (the destructor does the same).
    void verify();

    BoxAnswer show(const BoxRequest& request) override;

private:
    struct Expected {
        QString match;
        BoxAnswer answer;
    };
    FailureHandler onFailure_;
    MessageService* previous_ = nullptr;
    std::deque<Expected> queue_;
    QList<BoxRequest> shown_;
};

} // namespace platform

/*
 * Installs itself as the message service while it lives and answers each box from the head of a
 * queue of expected answers. Mismatches and leftover answers go to the failure handler, and the
 * destructor puts back the service that was replaced.
 */
#include "MessageBoxScript.h"

namespace platform {

namespace {

QString describe(const BoxRequest& request) {
    return QStringLiteral("[%1] %2").arg(request.title, request.text);
}

} // namespace

MessageBoxScript::MessageBoxScript(FailureHandler onFailure) : onFailure_(std::move(onFailure)) {
    previous_ = setMessageService(this);
}

MessageBoxScript::~MessageBoxScript() {
    // Leftovers are reported before the previous service returns, even when the test never called
    // verify.
    verify();
    setMessageService(previous_);
}

MessageBoxScript& MessageBoxScript::expect(const QString& titleOrText, BoxAnswer answer) {
    queue_.push_back({titleOrText, answer});
    return *this;
}

void MessageBoxScript::verify() {
    for (const Expected& left : queue_)
        onFailure_(
            QStringLiteral("no message box came for the answer queued for \"%1\"").arg(left.match));
    queue_.clear();
}

BoxAnswer MessageBoxScript::show(const BoxRequest& request) {
    shown_.append(request);
    if (queue_.empty()) {
        onFailure_(QStringLiteral("unexpected message box %1").arg(describe(request)));
        return dismissAnswer(request.buttons);
    }
    const Expected& head = queue_.front();
    // A box matches when its title equals the queued string or its text contains it, so queued
    // "Save" matches the text "Save changes?". On a mismatch the head stays queued for the next
    // box.
    if (request.title != head.match && !request.text.contains(head.match)) {
        onFailure_(QStringLiteral("message box %1 came where \"%2\" was expected")
                       .arg(describe(request), head.match));
        return dismissAnswer(request.buttons);
    }
    const BoxAnswer answer = head.answer;
    queue_.pop_front();
    return answer;
}

} // namespace platform

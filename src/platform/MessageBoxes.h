// Message boxes: the one road by which the program shows a box and reads its answer.
//
// Every box goes through messageBox(). The service behind it is replaceable: the program uses
// the Qt boxes of the desktop layer (desktop/QtMessageBoxes.h), tests install a MessageBoxScript
// that answers from a queue and records what was asked. The layers without widgets ask through
// this seam only, so they never reach a widget. Texts use "\n" between lines ("\r\n" is turned into
// "\n"), and a box given no title is titled with the application's title.
#pragma once

#include <QString>

namespace platform {

// The title of boxes that name none, and the application's title.
QString applicationTitle();

enum class BoxIcon { None, Critical, Question, Exclamation, Information };

enum class BoxButtons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };

// The buttons' answers, numbered as stored callers compare them.
enum class BoxAnswer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

// What one box shows.
struct BoxRequest {
    QString title; // never empty once shown
    QString text;  // lines separated by "\n"
    BoxIcon icon = BoxIcon::None;
    BoxButtons buttons = BoxButtons::Ok;
    int defaultButton = 1; // 1, 2 or 3: the button that Enter presses
};

// The answer a box gives when it is dismissed without a choice (Esc, the close button).
BoxAnswer dismissAnswer(BoxButtons buttons);

class MessageService {
public:
    virtual ~MessageService() = default;
    // Shows the box (modal) and answers the button pressed.
    virtual BoxAnswer show(const BoxRequest& request) = 0;
};

// Installs `service` for every later box and answers the one it replaces; nullptr puts the
// default service back. The caller keeps ownership.
MessageService* setMessageService(MessageService* service);

// The service used while none is installed (the Qt boxes, once the program has made its
// application); answers the one it replaces. With neither, a box is written to the error output
// and answered as if dismissed.
MessageService* setDefaultMessageService(MessageService* service);

// Shows a box through the installed service.
BoxAnswer messageBox(const QString& text, BoxButtons buttons = BoxButtons::Ok,
                     BoxIcon icon = BoxIcon::None, const QString& title = QString(),
                     int defaultButton = 1);

} // namespace platform

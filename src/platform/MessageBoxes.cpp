/*
 * Sends every box to the active service: the installed one, else the default one, else a built-in
 * service that writes a warning. Both pointers are module globals, and each setter returns the old
 * value so that callers can restore it.
 */
#include "MessageBoxes.h"

#include <QDebug>

namespace platform {

QString applicationTitle() {
    return QStringLiteral("Quorvane");
}

// Chooses the answer a box gives without a choice: Cancel when the box has a Cancel button,
// otherwise Abort for Abort/Retry/Ignore, No for Yes/No and Ok for Ok alone.
BoxAnswer dismissAnswer(BoxButtons buttons) {
    switch (buttons) {
    case BoxButtons::Ok:
        return BoxAnswer::Ok;
    case BoxButtons::OkCancel:
        return BoxAnswer::Cancel;
    case BoxButtons::AbortRetryIgnore:
        return BoxAnswer::Abort;
    case BoxButtons::YesNoCancel:
        return BoxAnswer::Cancel;
    case BoxButtons::YesNo:
        return BoxAnswer::No;
    case BoxButtons::RetryCancel:
        return BoxAnswer::Cancel;
    }
    // The switch returns for every enumerator, so only a value outside the enumeration gets here.
    return BoxAnswer::Cancel;
}

namespace {

MessageService* installed = nullptr;
MessageService* fallback = nullptr;

// With no service at all (a program without windows) a box cannot be shown: it is written to
// the error output and answered as a box dismissed without a choice.
class UnshownBoxes : public MessageService {
public:
    BoxAnswer show(const BoxRequest& request) override {
        qWarning().noquote() << request.title << "-" << request.text;
        return dismissAnswer(request.buttons);
    }
};

} // namespace

MessageService* setDefaultMessageService(MessageService* service) {
    MessageService* previous = fallback;
    fallback = service;
    return previous;
}

MessageService* setMessageService(MessageService* service) {
    MessageService* previous = installed;
    installed = service;
    return previous;
}

BoxAnswer messageBox(const QString& text, BoxButtons buttons, BoxIcon icon, const QString& title,
                     int defaultButton) {
    BoxRequest request;
    request.title = title.isEmpty() ? applicationTitle() : title;
    request.text = text;
    // "\r\n" is folded to "\n" before any service sees the text, so scripts and warnings see one
    // line form.
    request.text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    request.icon = icon;
    request.buttons = buttons;
    request.defaultButton = defaultButton;
    // Built on first use and shared by every later call that has no service.
    static UnshownBoxes unshown;
    MessageService* service = installed ? installed : fallback ? fallback : &unshown;
    return service->show(request);
}

} // namespace platform

/*
 * Shows a BoxRequest as a modal QMessageBox and maps the pressed button back to a BoxAnswer. The
 * request's button set is expanded into an ordered answer list, and each answer is turned into a
 * Qt standard button. The request's one-based defaultButton picks the entry with that position.
 * useQtMessageBoxes registers one static service instance for every box.
 */
#include "desktop/QtMessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <vector>

namespace platform {

namespace {

std::vector<BoxAnswer> answersOf(BoxButtons buttons) {
    switch (buttons) {
    case BoxButtons::Ok:
        return {BoxAnswer::Ok};
    case BoxButtons::OkCancel:
        return {BoxAnswer::Ok, BoxAnswer::Cancel};
    case BoxButtons::AbortRetryIgnore:
        return {BoxAnswer::Abort, BoxAnswer::Retry, BoxAnswer::Ignore};
    case BoxButtons::YesNoCancel:
        return {BoxAnswer::Yes, BoxAnswer::No, BoxAnswer::Cancel};
    case BoxButtons::YesNo:
        return {BoxAnswer::Yes, BoxAnswer::No};
    case BoxButtons::RetryCancel:
        return {BoxAnswer::Retry, BoxAnswer::Cancel};
    }
    return {BoxAnswer::Ok};
}

QMessageBox::StandardButton qtButton(BoxAnswer answer) {
    switch (answer) {
    case BoxAnswer::Ok:
        return QMessageBox::Ok;
    case BoxAnswer::Cancel:
        return QMessageBox::Cancel;
    case BoxAnswer::Abort:
        return QMessageBox::Abort;
    case BoxAnswer::Retry:
        return QMessageBox::Retry;
    case BoxAnswer::Ignore:
        return QMessageBox::Ignore;
    case BoxAnswer::Yes:
        return QMessageBox::Yes;
    case BoxAnswer::No:
        return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon qtIcon(BoxIcon icon) {
    switch (icon) {
    case BoxIcon::None:
        return QMessageBox::NoIcon;
    case BoxIcon::Critical:
        return QMessageBox::Critical;
    case BoxIcon::Question:
        return QMessageBox::Question;
    case BoxIcon::Exclamation:
        return QMessageBox::Warning;
    case BoxIcon::Information:
        return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

class QtMessageService : public MessageService {
public:
    BoxAnswer show(const BoxRequest& request) override {
        // The box is parented to the modal widget on top, else to the active window. When there is
        // neither, the box has no parent.
        QWidget* parent = QApplication::activeModalWidget();
        if (!parent)
            parent = QApplication::activeWindow();
        QMessageBox box(qtIcon(request.icon), request.title, request.text, QMessageBox::NoButton,
                        parent);
        const std::vector<BoxAnswer> answers = answersOf(request.buttons);
        for (std::size_t i = 0; i < answers.size(); ++i) {
            QPushButton* button = box.addButton(qtButton(answers[i]));
            // defaultButton counts from 1. With YesNoCancel, 2 makes No the default; 0, or a
            // number past the last button, sets none.
            if (static_cast<int>(i) + 1 == request.defaultButton)
                box.setDefaultButton(button);
        }
        const BoxAnswer dismissed = dismissAnswer(request.buttons);
        // YesNo and AbortRetryIgnore get no escape button set. For the other sets, Esc gives the
        // answer that dismissAnswer names.
        if (request.buttons != BoxButtons::YesNo && request.buttons != BoxButtons::AbortRetryIgnore)
            box.setEscapeButton(qtButton(dismissed));
        box.exec();
        // A box closed without pressing a button, or one whose pressed button matches none of the
        // answers, falls through to the dismissal answer.
        const QMessageBox::StandardButton pressed = box.standardButton(box.clickedButton());
        for (BoxAnswer answer : answers) {
            if (qtButton(answer) == pressed)
                return answer;
        }
        return dismissed;
    }
};

} // namespace

void useQtMessageBoxes() {
    static QtMessageService service;
    setDefaultMessageService(&service);
}

} // namespace platform

// The message service and its test script: what a box shows, the queue of answers, and the
// failures a script reports (an unexpected box, a box for another question, an answer left over).
#include "platform/MessageBoxes.h"
#include "Printers.h"
#include "platform/MessageBoxScript.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

using platform::BoxAnswer;
using platform::BoxButtons;
using platform::BoxIcon;
using platform::MessageBoxScript;

// Collects each failure the script reports so that tests can count and inspect them. The handler
// captures this, so the Recorder must outlive the script, whose end can still report.
struct Recorder {
    QStringList problems;
    MessageBoxScript::FailureHandler handler() {
        return [this](const QString& problem) { problems << problem; };
    }
};

TEST(MessageBoxes, ShowsTitleTextIconAndButtonsAsAsked) {
    Recorder recorder;
    MessageBoxScript boxes(recorder.handler());
    // The queued Cancel is what the matching box returns.
    boxes.expect("Confirm Delete", BoxAnswer::Cancel);
    EXPECT_EQ(platform::messageBox("OK to Delete?\r\nSecond line", BoxButtons::OkCancel,
                                   BoxIcon::Question, "Confirm Delete", 2),
              BoxAnswer::Cancel);
    ASSERT_EQ(boxes.shown().size(), 1);
    const platform::BoxRequest& box = boxes.shown().front();
    EXPECT_EQ(box.title, "Confirm Delete");
    // The \r\n of the asked text is recorded as a single \n.
    EXPECT_EQ(box.text, "OK to Delete?\nSecond line");
    EXPECT_EQ(box.icon, BoxIcon::Question);
    EXPECT_EQ(box.buttons, BoxButtons::OkCancel);
    // The default button is kept as the number given, here 2.
    EXPECT_EQ(box.defaultButton, 2);
    // verify runs the script's check now; with its one answer used, it reports nothing.
    boxes.verify();
    EXPECT_TRUE(recorder.problems.isEmpty()) << recorder.problems.join("; ").toStdString();
}

TEST(MessageBoxes, AnUntitledBoxTakesTheApplicationTitle) {
    Recorder recorder;
    MessageBoxScript boxes(recorder.handler());
    // No title is passed to messageBox, so the box can only match this expectation through the
    // title the service fills in, which must equal applicationTitle.
    boxes.expect("Quorvane");
    platform::messageBox("Done.");
    EXPECT_EQ(boxes.shown().front().title, "Quorvane");
    EXPECT_EQ(platform::applicationTitle(), "Quorvane");
}

TEST(MessageBoxes, AnswersGoInQueueOrderMatchedByTitleOrText) {
    Recorder recorder;
    MessageBoxScript boxes(recorder.handler());
    // expect returns the script, so expectations chain, and answers are used in this order. The
    // second box's title is Question, so it can only match Warn Again through its text.
    boxes.expect("Data Will Be Lost", BoxAnswer::Yes).expect("Warn Again", BoxAnswer::No);
    EXPECT_EQ(platform::messageBox("Unable to Convert Data", BoxButtons::YesNo, BoxIcon::Question,
                                   "Data Will Be Lost"),
              BoxAnswer::Yes);
    EXPECT_EQ(platform::messageBox("Warn Again for every field?", BoxButtons::YesNo,
                                   BoxIcon::Question, "Question"),
              BoxAnswer::No);
    // pending counts the queued answers not yet used; both were taken.
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_TRUE(recorder.problems.isEmpty());
}

TEST(MessageBoxes, AnUnexpectedBoxIsReportedAndDismissed) {
    Recorder recorder;
    {
        MessageBoxScript boxes(recorder.handler());
        // With nothing queued, the box is reported and gets Cancel, the dismiss answer for
        // OkCancel.
        EXPECT_EQ(platform::messageBox("OK to Delete?", BoxButtons::OkCancel, BoxIcon::Question,
                                       "Confirm Delete"),
                  BoxAnswer::Cancel);
    }
    // The one report comes from the box itself and names its title.
    ASSERT_EQ(recorder.problems.size(), 1);
    EXPECT_TRUE(recorder.problems.front().contains("Confirm Delete"));
}

TEST(MessageBoxes, ABoxForAnotherQuestionDoesNotTakeTheQueuedAnswer) {
    Recorder recorder;
    {
        MessageBoxScript boxes(recorder.handler());
        boxes.expect("Confirm Delete", BoxAnswer::Ok);
        // The Exit box does not match Confirm Delete, so it is reported and dismissed with No, the
        // dismiss answer for YesNo, while the queued Ok stays unused.
        EXPECT_EQ(
            platform::messageBox("Really leave?", BoxButtons::YesNo, BoxIcon::Question, "Exit"),
            BoxAnswer::No);
        EXPECT_EQ(boxes.pending(), 1);
    }
    // One report for the wrong box, one for the answer left over.
    EXPECT_EQ(recorder.problems.size(), 2);
}

TEST(MessageBoxes, AnAnswerLeftOverIsReported) {
    Recorder recorder;
    { MessageBoxScript(recorder.handler()).expect("Error"); }
    // The temporary script ends with its statement, and its end reports the answer it never used.
    ASSERT_EQ(recorder.problems.size(), 1);
    EXPECT_TRUE(recorder.problems.front().contains("Error"));
}

TEST(MessageBoxes, ScriptsNestAndPutThePreviousServiceBack) {
    Recorder outer;
    MessageBoxScript first(outer.handler());
    {
        Recorder inner;
        // While second lives it takes every box; once it ends, first serves again.
        MessageBoxScript second(inner.handler());
        second.expect("Inner");
        platform::messageBox("x", BoxButtons::Ok, BoxIcon::None, "Inner");
        EXPECT_TRUE(inner.problems.isEmpty());
    }
    first.expect("Outer");
    platform::messageBox("y", BoxButtons::Ok, BoxIcon::None, "Outer");
    // first recorded only the Outer box, since the Inner box went to second.
    EXPECT_EQ(first.shown().size(), 1);
    EXPECT_TRUE(outer.problems.isEmpty());
}

TEST(MessageBoxes, DismissingGivesTheSafeAnswer) {
    // From these four rows: Cancel when it is offered, otherwise No, otherwise Ok.
    EXPECT_EQ(platform::dismissAnswer(BoxButtons::Ok), BoxAnswer::Ok);
    EXPECT_EQ(platform::dismissAnswer(BoxButtons::OkCancel), BoxAnswer::Cancel);
    EXPECT_EQ(platform::dismissAnswer(BoxButtons::YesNo), BoxAnswer::No);
    EXPECT_EQ(platform::dismissAnswer(BoxButtons::YesNoCancel), BoxAnswer::Cancel);
}

} // namespace

// The program's own service: a modal box with the asked icon, buttons and default, whose
// pressed button comes back as the answer.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

// No script is set up in this test, so messageBox shows a real QMessageBox. The zero-delay timer
// fires inside the box's modal loop, reads the box, then clicks Cancel to end that loop.
TEST(QtMessageService, ShowsAModalBoxAndAnswersThePressedButton) {
    QString seenTitle;
    QString seenText;
    QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
    QString defaultText;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seenTitle = box->windowTitle();
        seenText = box->text();
        seenIcon = box->icon();
        // defaultButton can be null, so its text is read only when one is set.
        defaultText = box->defaultButton() ? box->defaultButton()->text() : QString();
        box->button(QMessageBox::Cancel)->click();
    });
    EXPECT_EQ(platform::messageBox("OK to Delete?", BoxButtons::OkCancel, BoxIcon::Question,
                                   "Confirm Delete", 2),
              BoxAnswer::Cancel);
    EXPECT_EQ(seenTitle, "Confirm Delete");
    EXPECT_EQ(seenText, "OK to Delete?");
    EXPECT_EQ(seenIcon, QMessageBox::Question);
    // Default number 2 of OkCancel is expected to be Cancel, and its label is compared with the
    // one QMessageBox itself gives a Cancel button rather than with a fixed string.
    EXPECT_EQ(defaultText, QMessageBox().addButton(QMessageBox::Cancel)->text());
}

} // namespace

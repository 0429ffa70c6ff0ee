// The toolkit's notice dialogs: their design texts and places, the answers each button gives,
// and what Enter, Esc and the close box leave behind.
#include "WindowLookChecks.h"

#include "framework/frmzqMsgBox.h"
#include "framework/frmzqNETNoAccess.h"
#include "framework/frmzqNETRLocked.h"
#include "framework/frmzqWarning.h"
#include "platform/Twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using framework::frmzqMsgBox;
using framework::frmzqNETNoAccess;
using framework::frmzqNETRLocked;
using framework::frmzqWarning;

namespace {

// Shows the dialog and waits until it is active. A failed ASSERT here returns only from this
// helper, not from the calling test. When QUORVANE_SHOTS names a folder, a picture of the dialog
// is saved there as objectName.png.
void showActive(QDialog& dialog) {
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    const QString folder = qEnvironmentVariable("QUORVANE_SHOTS");
    if (!folder.isEmpty())
        dialog.grab().save(QDir(folder).filePath(dialog.objectName() + QStringLiteral(".png")));
}

// Sends a QCloseEvent straight to the dialog, as the title-bar close box does, without clicking
// any button.
void closeBox(QDialog& dialog) {
    QCloseEvent event;
    QCoreApplication::sendEvent(&dialog, &event);
}

// Covers both null captions and captions that are only blanks. In each case a single OK button
// stays, with its default text.
TEST(NoticeDialogs, MessageBoxWithoutCaptionsShowsOneCentredOkAnsweringOneOnEnter) {
    struct Case {
        const char* name;
        QString strCmd1;
        QString strCmd2;
    };
    for (const Case& c : {Case{"both empty", QString(), QString()},
                          Case{"both blanks", QStringLiteral("   "), QStringLiteral(" ")}}) {
        SCOPED_TRACE(c.name);
        frmzqMsgBox box;
        box.strCmd1 = c.strCmd1;
        box.strCmd2 = c.strCmd2;
        showActive(box);
        // A blank caption has no text either: "&OK" stays.
        EXPECT_EQ(box.cmdButton1->text(), "&OK");
        EXPECT_FALSE(box.cmdButton2->isVisible());
        // A lone OK sits at 1065 twips, while with two buttons the first starts at 630.
        EXPECT_EQ(box.cmdButton1->x(), platform::twipsToPixels(1065));
        EXPECT_EQ(box.intChoice, 0);
        // With no second button, Esc changes nothing and intChoice stays 0. Return then clicks the
        // default first button, which sets 1 and hides the box.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_TRUE(box.isVisible()) << "Esc has no button to click";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(box.intChoice, 1);
        EXPECT_FALSE(box.isVisible());
    }
}

TEST(NoticeDialogs, MessageBoxAnswersByButtonAndTheCloseBoxLeavesZero) {
    struct Case {
        const char* name;
        std::function<void(frmzqMsgBox&)> act;
        int choice;
    };
    // Esc answers 2, like the second button. The close box leaves intChoice at its starting 0.
    const Case cases[] = {
        {"Esc clicks the second button",
         [](frmzqMsgBox&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }, 2},
        {"the first button", [](frmzqMsgBox& b) { b.cmdButton1->click(); }, 1},
        {"the second button", [](frmzqMsgBox& b) { b.cmdButton2->click(); }, 2},
        {"the close box", [](frmzqMsgBox& b) { closeBox(b); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmzqMsgBox box;
        box.strCmd1 = QStringLiteral("&Yes");
        box.strCmd2 = QStringLiteral("&No");
        showActive(box);
        EXPECT_EQ(box.cmdButton1->text(), "&Yes");
        EXPECT_EQ(box.cmdButton2->text(), "&No");
        EXPECT_EQ(box.cmdButton1->x(), platform::twipsToPixels(630));
        c.act(box);
        EXPECT_EQ(box.intChoice, c.choice);
        EXPECT_FALSE(box.isVisible());
    }
}

// Checked without showing the dialog: title, size and places in twips, and the first button as the
// default.
TEST(NoticeDialogs, MessageBoxDesign) {
    frmzqMsgBox box;
    EXPECT_EQ(box.windowTitle(), "Message Box");
    EXPECT_EQ(box.size(), platform::twipsToPixels(QSize(2910, 2265)));
    EXPECT_EQ(box.lblMessageText->text(), "Caption Text");
    EXPECT_EQ(box.lblMessageText->geometry(), platform::twipsToPixels(165, 240, 2550, 1215));
    EXPECT_EQ(box.cmdButton2->geometry(), platform::twipsToPixels(1500, 1725, 735, 345));
    EXPECT_TRUE(box.cmdButton1->isDefault());
}

TEST(NoticeDialogs, RecordLockedAnswersByButtonAndTheCloseBoxKeepsTheAnswer) {
    struct Case {
        const char* name;
        bool before;
        std::function<void(frmzqNETRLocked&)> act;
        bool after;
    };
    // OK clears bolRemoveLock and Remove Lock sets it. The close box leaves whatever value the
    // flag held before the dialog was shown.
    const Case cases[] = {
        {"OK", true, [](frmzqNETRLocked& n) { n.cmdOK->click(); }, false},
        {"Remove Lock", false, [](frmzqNETRLocked& n) { n.cmdREMOVE->click(); }, true},
        {"close box on a new notice", false, [](frmzqNETRLocked& n) { closeBox(n); }, false},
        {"close box after True", true, [](frmzqNETRLocked& n) { closeBox(n); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmzqNETRLocked notice;
        // A new notice starts with bolRemoveLock false, before the case sets it.
        EXPECT_FALSE(notice.bolRemoveLock);
        notice.bolRemoveLock = c.before;
        showActive(notice);
        c.act(notice);
        EXPECT_EQ(notice.bolRemoveLock, c.after);
        EXPECT_FALSE(notice.isVisible());
    }
}

TEST(NoticeDialogs, RecordLockedDesign) {
    frmzqNETRLocked notice;
    EXPECT_EQ(notice.windowTitle(), "Record Locked");
    EXPECT_EQ(notice.size(), platform::twipsToPixels(QSize(4680, 3540)));
    EXPECT_EQ(notice.lblExplain->text(),
              "The Record you are attemping to access is locked by the above user.");
    EXPECT_EQ(notice.lblHTableName->text(), "Table Name:");
    EXPECT_EQ(notice.lblHTIMESTAMP->text(), "Date/Time:");
    EXPECT_TRUE(notice.lblRLTIMESTAMP->text().isEmpty());
    EXPECT_EQ(notice.lblTABLENAME->geometry(), platform::twipsToPixels(1560, 1200, 2800, 300));
    EXPECT_EQ(notice.cmdREMOVE->geometry(), platform::twipsToPixels(2865, 2835, 1500, 405));
    EXPECT_EQ(notice.cmdREMOVE->text(), "Remove Lock");
}

TEST(NoticeDialogs, WarningAnswersWhetherToWarnAgain) {
    struct Case {
        const char* name;
        bool ticked;
        bool warnAgain;
    };
    // A ticked box means do not warn again, so bolWarnOption ends as the opposite of the check
    // box.
    for (const Case& c : {Case{"left clear", false, true}, Case{"ticked", true, false}}) {
        SCOPED_TRACE(c.name);
        frmzqWarning warning;
        showActive(warning);
        EXPECT_FALSE(warning.ckbWarnOption->isChecked());
        // bolWarnOption stays an invalid QVariant until OK is clicked. The close box leaves it
        // invalid, so the caller can tell that no answer was given.
        EXPECT_FALSE(warning.bolWarnOption.isValid());
        warning.ckbWarnOption->setChecked(c.ticked);
        warning.cmdOK->click();
        EXPECT_EQ(warning.bolWarnOption, QVariant(c.warnAgain));
        EXPECT_FALSE(warning.isVisible());
    }
    frmzqWarning closed;
    showActive(closed);
    closeBox(closed);
    EXPECT_FALSE(closed.bolWarnOption.isValid());
}

TEST(NoticeDialogs, WarningDesign) {
    frmzqWarning warning;
    EXPECT_EQ(warning.windowTitle(), "Warning Form with Option");
    EXPECT_EQ(warning.size(), platform::twipsToPixels(QSize(5025, 2310)));
    EXPECT_EQ(warning.lblWarning->text(), "lblWarning");
    EXPECT_EQ(warning.ckbWarnOption->text(), "Do Not Warn Again During this Report Run.");
    EXPECT_EQ(warning.picRedX->geometry(), platform::twipsToPixels(90, 90, 645, 615));
    // The picture's own size is in pixels, unlike its geometry, which is given in twips.
    EXPECT_EQ(warning.picRedX->pixmap().size(), QSize(500, 513));
}

TEST(NoticeDialogs, EveryCaptionFitsItsControl) {
    frmzqMsgBox box;
    frmzqNETNoAccess denied;
    frmzqNETRLocked locked;
    frmzqWarning warning;
    // The four dialogs differ in type, so they are walked as QDialog pointers. Each is shown for
    // the fit check and then closed before the next one.
    for (QDialog* dialog : std::initializer_list<QDialog*>{&box, &denied, &locked, &warning}) {
        SCOPED_TRACE(dialog->objectName().toStdString());
        showActive(*dialog);
        testsupport::expectCaptionsFit(dialog);
        dialog->close();
    }
}

// OK on the access-denied notice hides it.
TEST(NoticeDialogs, AccessDeniedOkCloses) {
    frmzqNETNoAccess notice;
    showActive(notice);
    notice.cmdOK->click();
    EXPECT_FALSE(notice.isVisible());
}

} // namespace

// The template chooser: the check that runs when OK gets the focus (blank code, unknown code
// named upper-cased and trimmed, a found code), OK closing only after a passed check, the close
// box counting as Cancel, and the template search on "?" and "/".
#include "RightsFixture.h"
#include "ScriptedBoxes.h"
#include "WidgetDriver.h"

#include "framework/TextBox.h"
#include "rights/frmPLKURL05.h"

#include <QLabel>
#include <QPushButton>
#include <memory>

using rights::frmPLKURL05;
using rightstest::RightsFixture;
using testsupport::click;
using testsupport::focusName;
using testsupport::press;
using testsupport::ScriptedBoxes;
using testsupport::type;

namespace {

// There are only two templates, EST with tag 4 and PAY with tag 5, so URTCODE order puts EST
// first.
class TemplateChooserTest : public ::testing::Test {
protected:
    TemplateChooserTest() {
        fixture.addTemplate(4, QStringLiteral("EST"), QStringLiteral("Estimators"));
        fixture.addTemplate(5, QStringLiteral("PAY"), QStringLiteral("Payroll"));
        chooser = std::make_unique<frmPLKURL05>();
        chooser->strPathText = fixture.folder();
        // Records the code box's text at each search and answers with the next queued bookmark, or
        // " " once none is left. The blank answer is the no-choice case and leaves the box's text
        // as it was.
        chooser->setSearchRequest([this](const QString&) {
            searches << chooser->txtURTCODE->text();
            return answers.isEmpty() ? QStringLiteral(" ") : answers.takeFirst();
        });
        chooser->load();
        // After load, the code box starts as eight spaces.
        EXPECT_EQ(chooser->txtURTCODE->text(), QString(8, u' '));
        testsupport::showActive(chooser.get());
    }

    ScriptedBoxes boxes;
    RightsFixture fixture;
    std::unique_ptr<frmPLKURL05> chooser;
    QStringList searches;
    QStringList answers;
};

TEST_F(TemplateChooserTest, TheCheckOnTheWayToOkRefusesWhatNoTemplateHas) {
    struct Case {
        const char* typed;
        const char* message;
    };
    const Case cases[] = {
        {"   ", "User Rights Template Code is Empty."},
        {"est2 ", "Cannot Find User Rights Template Code: EST2"},
    };
    EXPECT_TRUE(chooser->lblNotice->text().startsWith(
        QStringLiteral("By selecting a User Rights Template you will automatically add")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        chooser->txtURTCODE->setText(QString::fromLatin1(c.typed));
        // Each case expects the same box twice: once for Enter and once for the click on OK.
        boxes.expect(QString::fromLatin1(c.message));
        press(Qt::Key_Return); // Enter moves on to OK, which checks
        EXPECT_EQ(boxes.shown().last().title, QStringLiteral("Invalid Item"));
        // A refused check leaves bolGoForIt false and puts the focus back on the code box.
        EXPECT_FALSE(chooser->bolGoForIt);
        EXPECT_EQ(focusName(), QStringLiteral("txtURTCODE"));
        boxes.expect(QString::fromLatin1(c.message));
        click(chooser->cmdOK); // refused again on the way, and the click closes nothing
        EXPECT_TRUE(chooser->isVisible());
        boxes.verify();
    }
    // The box keeps the last text upper-cased but with its trailing space; the trim applies only
    // to the message.
    EXPECT_EQ(chooser->txtURTCODE->text(), QStringLiteral("EST2 "));
}

TEST_F(TemplateChooserTest, AFoundCodeIsConfirmedByOk) {
    type(QStringLiteral("pay"));
    press(Qt::Key_Tab);
    EXPECT_EQ(focusName(), QStringLiteral("cmdOK"));
    // Tabbing onto OK runs the check, so "pay" finds PAY, and lngURTTAG takes tag 5 before OK is
    // clicked.
    EXPECT_TRUE(chooser->bolGoForIt);
    EXPECT_EQ(chooser->lngURTTAG, 5);
    EXPECT_EQ(chooser->lblURTNAME->text(), QString()) << "the check leaves the name alone";
    testsupport::shoot(chooser.get(), QStringLiteral("frmPLKURL05"));
    click(chooser->cmdOK);
    EXPECT_EQ(chooser->result(), QDialog::Accepted);
}

TEST_F(TemplateChooserTest, TheCloseBoxCountsAsCancel) {
    type(QStringLiteral("PAY"));
    press(Qt::Key_Tab);
    EXPECT_TRUE(chooser->bolGoForIt);
    chooser->close();
    // Closing clears bolGoForIt even after a passed check, and the dialog ends rejected.
    EXPECT_FALSE(chooser->bolGoForIt);
    EXPECT_EQ(chooser->result(), QDialog::Rejected);
}

TEST_F(TemplateChooserTest, TheSearchOpensOnAQuestionMarkOrASlash) {
    EXPECT_TRUE(chooser->slashSearch()) << "from the end of the load";
    type(QStringLiteral("/"));
    EXPECT_EQ(searches, QStringList{QStringLiteral("/")});
    EXPECT_EQ(chooser->txtURTCODE->text(), QStringLiteral("/")) << "no choice keeps the text";

    // The first bookmark in URTCODE order is EST, so the "?" search picks it, and the box, the
    // name and tag 4 all follow from it.
    answers << fixture.bookmarks(QStringLiteral("URTEMPLATES"), QStringLiteral("URTCODE"))[0];
    type(QStringLiteral("?"));
    EXPECT_EQ(chooser->txtURTCODE->text(), QStringLiteral("EST"));
    EXPECT_EQ(chooser->lblURTNAME->text(), QStringLiteral("Estimators"));
    EXPECT_EQ(chooser->lngURTTAG, 4);
}

} // namespace

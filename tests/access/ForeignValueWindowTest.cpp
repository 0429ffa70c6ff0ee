// The modules window over a record whose field holds what another program stored and no Text
// field holds: opening the window, Edit and Update each show the engine error in the window's
// usual box, no box or caption shows a different value, and nothing is written.
#include "ModulesFixture.h"
#include "OtherProgram.h"
#include "WindowDriver.h"

#include "access/frmPLKMOD01.h"
#include "framework/TextBox.h"
#include "platform/MessageBoxScript.h"

#include <QPointer>
#include <QPushButton>

using netaccess::frmPLKMOD01;

namespace {

struct Foreign {
    const char* what;
    const char* sql; // the value of MODULENAME as the sqlite3 shell would store it
};

void PrintTo(const Foreign& f, std::ostream* os) {
    *os << f.what;
}

const Foreign kForeign[] = {
    {"a blob", "x'4d6f64756c65203031'"},
    {"bytes that are no UTF-8", "CAST(x'4d6f64756c65ff3031' AS TEXT)"},
};

class ForeignValueWindowTest : public ::testing::TestWithParam<Foreign> {
protected:
    ForeignValueWindowTest() : boxes([](const QString&) {}) {}
    ~ForeignValueWindowTest() override {
        if (window)
            delete window.data();
    }

    void open() {
        window = new frmPLKMOD01;
        window->strPathText = fixture.folder();
        window->lngMAINHeight = 9000;
        window->lngMAINWidth = 12000;
        window->load();
        accesstest::showActive(window);
    }

    void storeName(const char* value) {
        testsupport::otherProgramSql(
            fixture.path(),
            (QByteArray("UPDATE MODULES SET MODULENAME = ") + value + " WHERE MODULEID = 'M01'")
                .constData());
    }

    // The boxes shown since the last call, as "title: text".
    QString newBoxes() {
        QStringList texts;
        const auto& shown = boxes.shown();
        for (qsizetype i = seen; i < shown.size(); ++i)
            texts << shown[i].title + QStringLiteral(": ") + shown[i].text;
        seen = shown.size();
        return texts.join(u'\n');
    }

    // Every caption of the list's rows.
    QString captions() {
        QStringList all;
        for (int r = 0; r < 7; ++r)
            all << window->list().caption(r, 0) + u'|' + window->list().caption(r, 1);
        return all.join(u'\n');
    }

    QPushButton* button(const char* name) {
        return accesstest::control<QPushButton>(window, QString::fromLatin1(name));
    }

    testsupport::ModulesFixture fixture{3};
    platform::MessageBoxScript boxes; // any box is answered; what they said is checked
    qsizetype seen = 0;
    QPointer<frmPLKMOD01> window;
};

TEST_P(ForeignValueWindowTest, TheEngineErrorShowsAndNothingIsWritten) {
    open();
    ASSERT_EQ(newBoxes(), QString());

    // Edit of the record.
    accesstest::click(accesstest::control<QWidget>(window, QStringLiteral("lblMODULEID_1")));
    storeName(GetParam().sql);
    QByteArray before = testsupport::fileBytes(fixture.path());
    accesstest::press(Qt::Key_E);
    EXPECT_TRUE(newBoxes().contains(QStringLiteral("3049")));
    EXPECT_EQ(window->strMode, QStringLiteral(" "));
    EXPECT_FALSE(window->txtMODULENAME()->isVisible());
    EXPECT_EQ(testsupport::fileBytes(fixture.path()), before);

    // Update of the record being edited, in a window opened while the record was sound.
    delete window.data();
    storeName("'Module 01'");
    open();
    accesstest::click(accesstest::control<QWidget>(window, QStringLiteral("lblMODULEID_1")));
    accesstest::press(Qt::Key_E);
    ASSERT_EQ(window->strMode, QStringLiteral("E")) << newBoxes().toStdString();
    ASSERT_EQ(window->txtMODULENAME()->text(), QStringLiteral("Module 01"));
    window->txtMODULENAME()->setText(QStringLiteral("Changed"));
    storeName(GetParam().sql);
    before = testsupport::fileBytes(fixture.path());
    accesstest::click(button("cmdUpdate"));
    EXPECT_TRUE(newBoxes().contains(QStringLiteral("3049")));
    EXPECT_EQ(testsupport::fileBytes(fixture.path()), before);
    delete window.data();

    // A window opened over the record.
    open();
    EXPECT_TRUE(newBoxes().contains(QStringLiteral("3049")));
    if (window->bolLoaded && !window->loadFailed()) {
        EXPECT_FALSE(captions().contains(QStringLiteral("M01"))) << captions().toStdString();
    }
    EXPECT_EQ(testsupport::fileBytes(fixture.path()), before);
}

INSTANTIATE_TEST_SUITE_P(InAModuleName, ForeignValueWindowTest, ::testing::ValuesIn(kForeign));

} // namespace

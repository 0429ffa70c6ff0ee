// The About box: its notice, its web link, and where it finds the system information program.
#include "TempWorkFolder.h"
#include "WidgetDriver.h"

#include "shell/DesktopActions.h"
#include "shell/Publisher.h"
#include "shell/SystemKeyValues.h"
#include "shell/frmAboutView.h"

#include "platform/MessageBoxScript.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Records the desktop actions instead of running them.
class RecordedDesktop : public shell::DesktopActions {
public:
    // Installs itself as the desktop actions and keeps whatever setDesktopActions returns, so the
    // destructor can put the earlier actions back.
    RecordedDesktop() { previous_ = shell::setDesktopActions(this); }
    ~RecordedDesktop() override { shell::setDesktopActions(previous_); }

    bool openUrl(const QString& address) override {
        opened.append(address);
        return true;
    }
    // Records the path whatever happens, then answers startSucceeds, so a case can make the start
    // fail after the path was asked for.
    bool startProgram(const QString& programPath) override {
        started.append(programPath);
        return startSucceeds;
    }

    QStringList opened;
    QStringList started;
    bool startSucceeds = true;

private:
    shell::DesktopActions* previous_;
};

// Points the user's configuration folder into the test's folder.
class ConfigFolder {
public:
    // Remembers whether XDG_CONFIG_HOME was set at all, not just its value, so the destructor can
    // unset it again rather than leave it set to an empty string. The subfolder is created before
    // the variable points at the new folder.
    explicit ConfigFolder(const QString& path)
        : had_(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")),
          previous_(qgetenv("XDG_CONFIG_HOME")) {
        QDir().mkpath(path + QStringLiteral("/quorvane"));
        qputenv("XDG_CONFIG_HOME", path.toLocal8Bit());
    }
    ~ConfigFolder() {
        if (had_)
            qputenv("XDG_CONFIG_HOME", previous_);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }

private:
    bool had_;
    QByteArray previous_;
};

// Truncate makes a second write replace the content. ASSERT_TRUE here returns only from this
// helper on failure, so the test goes on and fails later on the missing content.
void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(content);
}

// Members are built in declaration order: config needs tmp's folder, and the about box comes after
// the desktop records and the box script, so it is destroyed before them.
class AboutBox : public ::testing::Test {
protected:
    // The notice is set before the box is first accessed, since that access loads the box and
    // fills the label.
    AboutBox() { about.strCopyRight = QStringLiteral("Notice handed in"); }

    // The path is fetched on each call, after config has pointed the configuration folder into
    // tmp.
    void writeKeyValues(const QByteArray& content) {
        writeFile(shell::SystemKeyValues::defaultFilePath(), content);
    }

    testsupport::TempWorkFolder tmp;
    ConfigFolder config{tmp.file(QStringLiteral("config"))};
    platform::MessageBoxScript boxes{
        [](const QString& problem) { ADD_FAILURE() << problem.toStdString(); }};
    RecordedDesktop desktop;
    shell::frmAboutView about;
};

// Setting the caption is the first access and loads the box. OK unloads it, and the next load
// picks up the notice as it stands then.
TEST_F(AboutBox, LoadsOnTheFirstAccessAndShowsTheNoticeOrTheDefault) {
    EXPECT_FALSE(about.isLoaded());
    about.setCaption(QStringLiteral("About Quorvane"));
    EXPECT_TRUE(about.isLoaded());
    EXPECT_EQ(about.lblCRNotice->text(), QStringLiteral("Notice handed in"));
    EXPECT_EQ(about.lblModuleName->text(), QStringLiteral("Module Name Here"));

    // Closed, it loads again on the next opening, with the notice of that opening.
    about.cmdOK->click();
    EXPECT_FALSE(about.isLoaded());
    // A notice of only spaces counts as none and falls back to the publisher's default.
    about.strCopyRight = QStringLiteral("   ");
    about.setCaption(QStringLiteral("About Quorvane"));
    EXPECT_EQ(about.lblCRNotice->text(), shell::publisher::kDefaultNotice);
}

// Every opening starts with the keyboard on OK, so Enter closes the box; System Info is reached
// by its access key.
TEST_F(AboutBox, OpensOnOkSoThatEnterClosesIt) {
    using testsupport::focusName;
    using testsupport::press;
    about.setCaption(QStringLiteral("About Quorvane"));
    testsupport::showActive(&about);
    EXPECT_EQ(focusName(), QStringLiteral("cmdOK"));
    // Tab from OK reaches System Info; Escape then hides the box.
    press(Qt::Key_Tab);
    ASSERT_EQ(focusName(), QStringLiteral("cmdSysInfo"));
    press(Qt::Key_Escape);
    ASSERT_FALSE(about.isVisible());

    about.setCaption(QStringLiteral("About Quorvane"));
    testsupport::showActive(&about);
    EXPECT_EQ(focusName(), QStringLiteral("cmdOK")) << "the next opening starts on OK again";
    // Enter on OK accepts the dialog and must start nothing.
    press(Qt::Key_Return);
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(about.result(), QDialog::Accepted);
    EXPECT_TRUE(desktop.started.isEmpty());

    // No key-value file is written in this test, so Alt+S finds no program, shows the box once and
    // leaves the About box open.
    boxes.expect(QStringLiteral("System Information Is Unavailable At This Time"));
    about.setCaption(QStringLiteral("About Quorvane"));
    testsupport::showActive(&about);
    press(Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(about.isVisible());
}

TEST_F(AboutBox, TheWebLinkOpensTheFullAddress) {
    about.setCaption(QStringLiteral("About Quorvane"));
    EXPECT_EQ(about.lblHyperLink->text(), shell::publisher::kWebAddressShown);
    EXPECT_EQ(about.lblHyperLink->cursor().shape(), Qt::PointingHandCursor);
    // A click just inside the label's corner opens the full address, a separate constant from the
    // shown text, and shows no box.
    QTest::mouseClick(about.lblHyperLink, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(desktop.opened, QStringList{shell::publisher::kWebAddress});
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// In keyValues, as in started, "@" is replaced by the test folder before use.
struct SysInfoCase {
    const char* label;
    QByteArray keyValues;          // content of the key-value file; empty: no file
    const char* programInLocation; // a file to create in tmp/location, or nullptr
    bool startSucceeds;
    QString started; // "" when nothing may be started; "@" stands for the test folder
    bool unavailable;
};

// Lets gtest name a failing case by its label instead of dumping its bytes.
void PrintTo(const SysInfoCase& c, std::ostream* os) {
    *os << c.label;
}

class SystemInformation : public AboutBox, public ::testing::WithParamInterface<SysInfoCase> {};

TEST_P(SystemInformation, StartsTheProgramItFindsOrSaysItIsUnavailable) {
    const SysInfoCase& c = GetParam();
    QByteArray content = c.keyValues;
    // The no_file case still writes no file, since its content stays empty after the replacement.
    content.replace("@", tmp.path().toUtf8());
    if (!content.isEmpty())
        writeKeyValues(content);
    // The location folder exists in every case, so second_value_without_program tests a missing
    // program, not a missing folder.
    QDir().mkpath(tmp.file(QStringLiteral("location")));
    if (c.programInLocation)
        writeFile(tmp.file(QStringLiteral("location/")) + QString::fromLatin1(c.programInLocation),
                  "#!/bin/sh\n");
    desktop.startSucceeds = c.startSucceeds;
    if (c.unavailable)
        boxes.expect(QStringLiteral("System Information Is Unavailable At This Time"));

    about.setCaption(QStringLiteral("About Quorvane"));
    about.cmdSysInfo->click();

    QString started = c.started;
    started.replace(u'@', tmp.path());
    EXPECT_EQ(desktop.started, started.isEmpty() ? QStringList() : QStringList{started});
    if (c.unavailable) {
        ASSERT_EQ(boxes.shown().size(), 1);
        // The unavailable box has a fixed title and only an OK button.
        EXPECT_EQ(boxes.shown().front().title, QStringLiteral("Quorvane"));
        EXPECT_EQ(boxes.shown().front().buttons, platform::BoxButtons::Ok);
    }
}

// The first value names a program path directly. The second names a folder, @/location, in which
// the program file is looked for.
const QByteArray kFirstValue = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\n"
                               "PATH=/opt/nowhere/sysinfo\n";
const QByteArray kSecondValue =
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools Location]\nMSINFO=@/location\n";

// first_value has both values and a program in the folder, yet starts the PATH value, so the first
// value wins. start_fails shows that the path is still asked for before the box appears.
INSTANTIATE_TEST_SUITE_P(
    Cases, SystemInformation,
    ::testing::Values(
        // The first value's program is started as it stands, without looking for it.
        SysInfoCase{"first_value", kFirstValue + kSecondValue, "MSINFO32.EXE", true,
                    "/opt/nowhere/sysinfo", false},
        SysInfoCase{"second_value", kSecondValue, "MSINFO32.EXE", true, "@/location/MSINFO32.EXE",
                    false},
        SysInfoCase{"second_value_other_case", kSecondValue, "msinfo32.exe", true,
                    "@/location/msinfo32.exe", false},
        SysInfoCase{"second_value_without_program", kSecondValue, nullptr, true, "", true},
        SysInfoCase{"neither_value", "[HKEY_LOCAL_MACHINE\\SOFTWARE]\nOTHER=1\n", nullptr, true, "",
                    true},
        SysInfoCase{"no_file", "", nullptr, true, "", true},
        SysInfoCase{"start_fails", kFirstValue, nullptr, false, "/opt/nowhere/sysinfo", true}),
    [](const auto& info) { return std::string(info.param.label); });

struct KeyValueCase {
    const char* label;
    QByteArray line; // the value line in the key's section
    bool found;
    QString value;
};

void PrintTo(const KeyValueCase& c, std::ostream* os) {
    *os << c.label;
}

class KeyValueFile : public ::testing::TestWithParam<KeyValueCase> {
protected:
    testsupport::TempWorkFolder tmp;
};

// value starts as "left over", so the absent case checks that it is cleared to empty when the key
// is missing.
TEST_P(KeyValueFile, ReadsAValueAndDropsOneTerminatingZero) {
    const KeyValueCase& c = GetParam();
    const QString path = tmp.file(QStringLiteral("registry.ini"));
    writeFile(path, "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\Tool]\n" + c.line + "\n");
    QString value = QStringLiteral("left over");
    const bool found = shell::SystemKeyValues(path).getKeyValue(
        shell::kLocalMachine, QStringLiteral("SOFTWARE\\Vendor\\Tool"), QStringLiteral("PATH"),
        value);
    EXPECT_EQ(found, c.found);
    EXPECT_EQ(value, c.value);
}

// Inside quotes, \0 stands for a zero character. One trailing zero is dropped, so "ab\0\0" keeps
// one zero after ab.
INSTANTIATE_TEST_SUITE_P(
    Values, KeyValueFile,
    ::testing::Values(
        KeyValueCase{"plain", "PATH=/usr/bin/tool", true, "/usr/bin/tool"},
        KeyValueCase{"terminated", "PATH=\"/usr/bin/tool\\0\"", true, "/usr/bin/tool"},
        KeyValueCase{"two_zeros", "PATH=\"ab\\0\\0\"", true, QStringLiteral("ab") + QChar(0)},
        KeyValueCase{"empty", "PATH=", true, ""},
        KeyValueCase{"absent", "OTHER=/usr/bin/tool", false, ""}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace

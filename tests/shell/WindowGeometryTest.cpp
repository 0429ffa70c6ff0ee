// Every window of the program opened through its opener, as the user meets it: its client size,
// its frame (border and boxes) and the rectangles of its controls, against the design values in
// twips; the faces of the buttons that the design colours; and every shown caption fitting its
// control in the font it is drawn with. A new window is one more row of the table.
#include "ProgramWindows.h"

#include "WidgetDriver.h"
#include "WindowLookChecks.h"

#include "platform/Twips.h"
#include "shell/frmPLKSplash.h"
#include "updateengine/RunSettings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColor>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <cstdlib>
#include <optional>
#include <vector>

using shelltest::lookAt;
using shelltest::WindowLook;
using testsupport::click;
using testsupport::settle;

namespace {

// WorkArea is a child window inside the main window's work area; OwnWindow is a window of its own.
// compare() checks look.inWorkArea against this.
enum class Place { WorkArea, OwnWindow };

// The frame a window's design gives; a box left open is not stated by the design.
struct Frame {
    Place place;
    bool fixed;
    // An unset box is one the design does not state, and compare() skips it.
    std::optional<bool> minimise;
    std::optional<bool> maximise;
    std::optional<bool> close;
};

// A fixed child: no maximise box but a close box, while the minimise box is left unchecked.
const Frame kFixedChild{Place::WorkArea, true, std::nullopt, false, true};
// A report can be maximised, so its frame is not of a fixed size.
const Frame kReportChild{Place::WorkArea, false, true, true, true};
// A report of its own can be maximised as well, so neither is its frame.
const Frame kReportDialog{Place::OwnWindow, false, true, true, true};
// A fixed dialog whose three boxes are all stated: no minimise box, no maximise box, and a close
// box.
const Frame kFixedDialog{Place::OwnWindow, true, false, false, true};
// A sizable dialog of which only the close box is stated.
const Frame kSizableDialog{Place::OwnWindow, false, std::nullopt, std::nullopt, true};

// A control's designed rectangle in twips. compare() turns it into pixels with twipsToPixels and
// looks it up by name in the look's controls.
struct ControlRect {
    const char* name;
    int left, top, width, height; // twips
};

// A button whose face the design colours.
struct ButtonFace {
    // The name is looked up as a QAbstractButton inside the window.
    const char* name;
    QColor colour;
};

// The grey face that the design gives several buttons.
const QColor kGreyFace(192, 192, 192);

// Declared ahead because WindowRow's open function takes a WindowGeometry&, and the class is
// defined only after the row type.
class WindowGeometry;

using Look = std::function<void(QWidget*)>;

// One row for each window: how to open it, and what it must look like once open.
struct WindowRow {
    const char* window;
    // Opens the window through its opener and calls `look` while it stands.
    void (*open)(WindowGeometry& program, const std::function<void(QWidget*)>& look);
    int clientWidth, clientHeight; // twips; a width of 0 is set by the window at load
    Frame frame;
    std::vector<ControlRect> controls;
    // Empty by default, so that rows without coloured buttons can leave it out.
    std::vector<ButtonFace> faces = {};
};

// The helpers are public so that the table's lambdas, which are free functions, can call them.
class WindowGeometry : public shelltest::ProgramWindows {
public:
    // A child window that a menu command opens.
    void menuChild(const char* command, const std::function<void(QWidget*)>& look) {
        choose(command);
        QWidget* window = activeChild();
        // An ASSERT inside a void helper returns from the helper only, so look() is never called;
        // the test then fails with "did not open".
        ASSERT_NE(window, nullptr) << command;
        look(window);
    }

    // A modal window that a menu command opens.
    void menuModal(const char* command, const std::function<void(QWidget*)>& look) {
        // The handler is installed before the command, because the command itself shows the
        // window. It looks while the window stands, then closes it so the command can go on.
        whenModalShown([look](QWidget* window) {
            look(window);
            window->close();
        });
        choose(command);
    }

    // A child window that a button of a menu command's child window opens.
    void childOfChild(const char* command, const char* button,
                      const std::function<void(QWidget*)>& look) {
        choose(command);
        QWidget* opener = activeChild();
        ASSERT_NE(opener, nullptr) << command;
        click(testsupport::control<QAbstractButton>(opener, QString::fromLatin1(button)));
        QWidget* window = activeChild();
        // A click that opens nothing leaves the opener as the active child, which is what this
        // assertion catches.
        ASSERT_NE(window, opener) << button << " opened nothing";
        look(window);
    }

    // A child window that a button of a child window opens, itself opened by a button.
    void grandchild(const char* command, const char* first, const char* second,
                    const std::function<void(QWidget*)>& look) {
        // Reuses childOfChild with a look that clicks the second button on the child window. For
        // example, frmPLKURL04 comes from miPLKURL01, then cmdDetail opens frmPLKURL02, and its
        // cmdPrint opens frmPLKURL04.
        childOfChild(command, first, [this, second, look](QWidget* opener) {
            click(testsupport::control<QAbstractButton>(opener, QString::fromLatin1(second)));
            QWidget* window = activeChild();
            ASSERT_NE(window, opener) << second << " opened nothing";
            look(window);
        });
    }

    // A modal window that a button of a window opens.
    void modalFrom(QWidget* opener, const char* button, const std::function<void(QWidget*)>& look) {
        // The same as menuModal, except that a button click opens the window.
        whenModalShown([look](QWidget* window) {
            look(window);
            window->close();
        });
        click(testsupport::control<QAbstractButton>(opener, QString::fromLatin1(button)));
    }

    // A modal window that a button of a menu command's modal window opens.
    void modalOfModal(const char* command, const char* button, const Look& look) {
        // The outer window's look installs the inner handler and clicks the button. The inner
        // window is looked at and closed first, then the outer one. For example, frmDBUPrint is
        // opened by frmDBUDDU's cmdPrint.
        menuModal(command,
                  [this, button, look](QWidget* opener) { modalFrom(opener, button, look); });
    }

    // The development machine, where the definition update window offers Refresh.
    static void markDevelopmentMachine() {
        // Creates the marker's folder, then an empty marker file, which the QFile closes when it
        // goes out of scope. The file being there is the mark.
        const QString marker = dbupdate::defaultDevelopmentMarkerFile();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(marker).path()));
        QFile file(marker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << marker;
    }
};

// Built once and indexed by the test parameter. The instantiation also takes its size and window
// names from here, so each row is one test.
const std::vector<WindowRow>& windowRows() {
    static const std::vector<WindowRow> rows = {
        {"frmPLKSplash",
         [](WindowGeometry& p, const Look& look) {
             // The fixture's start-up already shows the splash window, so no opener is needed.
             ASSERT_NE(p.main.splashWindow(), nullptr) << "the start-up shows it";
             look(p.main.splashWindow());
         },
         7215,
         4245,
         Frame{Place::OwnWindow, true, false, false, false},
         {{"Frame1", 150, 105, 7155, 4035}}},
        {"frmNETPATH",
         [](WindowGeometry& p, const Look& look) { p.menuModal("miPath", look); },
         9825,
         1425,
         kFixedDialog,
         {{"cmdSelectPath", 9300, 285, 240, 265},
          {"cmdUpdate", 7920, 855, 750, 345},
          {"cmdCancel", 8790, 855, 765, 350}}},
        {"frmDBPBrowse",
         [](WindowGeometry& p, const Look& look) { p.menuChild("miDBBrowse", look); },
         10740,
         3480,
         kFixedChild,
         {{"cmdAdd", 240, 2850, 735, 375},
          {"cmdPrint", 2760, 2850, 735, 375},
          {"cmdExit", 9780, 2850, 735, 375},
          {"cmdZQBHOME", 10245, 240, 240, 285},
          {"cmdZQBACTION", 10245, 1095, 240, 705}}},
        {"frmzqPrint",
         [](WindowGeometry& p, const Look& look) {
             p.childOfChild("miDBBrowse", "cmdPrint", look);
         },
         9255,
         5685,
         kReportChild,
         {{"VSPrinter", 255, 120, 8760, 4830}}},
        {"frmDBPSearch",
         [](WindowGeometry& p, const Look& look) {
             // The search is opened from the list window's cmdSelectPath once cmdEdit has been
             // clicked, with the list window as the opener both times.
             p.choose("miDBBrowse");
             QWidget* list = p.activeChild();
             ASSERT_NE(list, nullptr);
             click(testsupport::control<QAbstractButton>(list, QStringLiteral("cmdEdit")));
             p.modalFrom(list, "cmdSelectPath", look);
         },
         7245,
         7290,
         Frame{Place::OwnWindow, false, true, true, true},
         {{"cmdSelect", 5040, 6660, 915, 390}, {"cmdCancel", 6105, 6660, 915, 390}}},
        {"frmPLKURL01",
         [](WindowGeometry& p, const Look& look) { p.menuChild("miPLKURL01", look); },
         9420,
         3405,
         kFixedChild,
         {{"cmdAdd", 240, 2835, 735, 360},
          {"cmdDetail", 3555, 2835, 1710, 360},
          {"cmdExit", 8490, 2835, 735, 360}}},
        {"frmPLKURL02",
         [](WindowGeometry& p, const Look& look) {
             p.childOfChild("miPLKURL01", "cmdDetail", look);
         },
         8970,
         3840,
         kFixedChild,
         {}},
        {"frmPLKURL03",
         [](WindowGeometry& p, const Look& look) {
             p.childOfChild("miPLKURL01", "cmdPrint", look);
         },
         9195,
         5700,
         kReportChild,
         {{"VSPrinter", 240, 210, 8730, 4695}}},
        {"frmPLKURL04",
         [](WindowGeometry& p, const Look& look) {
             p.grandchild("miPLKURL01", "cmdDetail", "cmdPrint", look);
         },
         9195,
         5700,
         kReportChild,
         {{"VSPrinter", 240, 210, 8730, 4695}}},
        {"frmPLKURL05",
         [](WindowGeometry& p, const Look& look) {
             // The rights window opened by cmdDetail is the opener of the modal frmPLKURL05.
             p.childOfChild("miPLKURL01", "cmdDetail", [&p, &look](QWidget* rights) {
                 p.modalFrom(rights, "cmdURTFill", look);
             });
         },
         6000,
         2760,
         Frame{Place::OwnWindow, true, std::nullopt, std::nullopt, std::nullopt},
         {}},
        {"frmPLKURT01",
         [](WindowGeometry& p, const Look& look) { p.menuChild("miPLKURT01", look); },
         7215,
         3525,
         kFixedChild,
         {{"cmdAdd", 240, 2880, 735, 375},
          {"cmdDetail", 3555, 2880, 1710, 375},
          {"cmdExit", 6255, 2880, 735, 375},
          {"cmdZQBHOME", 6735, 270, 240, 284},
          {"cmdZQBACTION", 6735, 1125, 240, 645}}},
        {"frmPLKURT02",
         [](WindowGeometry& p, const Look& look) {
             p.childOfChild("miPLKURT01", "cmdDetail", look);
         },
         8970,
         3840,
         kFixedChild,
         {}},
        {"frmPLKURT03",
         [](WindowGeometry& p, const Look& look) {
             p.childOfChild("miPLKURT01", "cmdPrint", look);
         },
         9195,
         5700,
         kReportChild,
         {{"VSPrinter", 240, 210, 8730, 4695}}},
        {"frmPLKURT04",
         [](WindowGeometry& p, const Look& look) {
             p.grandchild("miPLKURT01", "cmdDetail", "cmdPrint", look);
         },
         9195,
         5700,
         kReportChild,
         {{"VSPrinter", 240, 210, 8730, 4695}}},
        {"frmPLKUAI01",
         [](WindowGeometry& p, const Look& look) { p.menuChild("miPLKUAI01", look); },
         9510,
         3840,
         kFixedChild,
         {{"cmdAdd", 225, 3255, 735, 375},
          {"cmdSearch", 3525, 3255, 735, 375},
          {"cmdSelect", 4365, 3255, 1380, 375},
          {"cmdExit", 8565, 3255, 735, 375},
          {"cmdZQBACTION", 9030, 1485, 240, 660},
          {"lblHMODULE", 240, 180, 600, 255},
          {"lblMODULEID", 885, 180, 510, 255}},
         {{"cmdExit", kGreyFace}}},
        {"frmPLKUAI02",
         [](WindowGeometry& p, const Look& look) {
             p.childOfChild("miPLKUAI01", "cmdPrint", look);
         },
         9195,
         5700,
         kReportChild,
         {{"VSPrinter", 240, 210, 8730, 4695}}},
        {"frmPLKMODSEL",
         [](WindowGeometry& p, const Look& look) {
             p.choose("miPLKUAI01");
             p.modalFrom(p.activeChild(), "cmdSelect", look);
         },
         5925,
         2505,
         kSizableDialog,
         {{"cmdSelect", 3855, 1920, 855, 375}, {"cmdCancel", 4815, 1920, 855, 375}}},
        {"frmzqSearch",
         [](WindowGeometry& p, const Look& look) {
             // This row's client width is 0, so compare() checks only the height.
             p.choose("miPLKUAI01");
             p.modalFrom(p.activeChild(), "cmdSearch", look);
         },
         0,
         5385,
         Frame{Place::OwnWindow, true, std::nullopt, std::nullopt, std::nullopt},
         {}},
        {"frmPLKMOD01",
         [](WindowGeometry& p, const Look& look) { p.menuChild("miPLKMOD01", look); },
         6720,
         3525,
         kFixedChild,
         {{"cmdAdd", 240, 2880, 735, 375},
          {"cmdPrint", 2715, 2880, 735, 375},
          {"cmdExit", 5760, 2880, 735, 375}}},
        {"frmPLKMOD02",
         [](WindowGeometry& p, const Look& look) {
             p.childOfChild("miPLKMOD01", "cmdPrint", look);
         },
         9195,
         5700,
         kReportChild,
         {{"VSPrinter", 240, 210, 8730, 4695}}},
        {"frmDBUDDU",
         [](WindowGeometry& p, const Look& look) {
             // On the development machine, so that Refresh is shown too.
             WindowGeometry::markDevelopmentMachine();
             p.menuModal("miDBUDDU", look);
         },
         11490,
         7350,
         Frame{Place::OwnWindow, true, std::nullopt, std::nullopt, std::nullopt},
         {{"cmdRefresh", 1980, 6825, 2640, 360},
          {"cmdPrint", 5220, 6825, 1500, 360},
          {"cmdCancel", 9615, 6825, 795, 360},
          {"cmdExit", 10515, 6825, 735, 360}},
         {{"cmdRefresh", kGreyFace},
          {"cmdPrint", kGreyFace},
          {"cmdCancel", kGreyFace},
          {"cmdExit", kGreyFace}}},
        {"frmDBUPrint",
         [](WindowGeometry& p, const Look& look) { p.modalOfModal("miDBUDDU", "cmdPrint", look); },
         9585,
         6675,
         kReportDialog,
         {{"VSPrinter", 240, 225, 9090, 5640},
          {"lblProcess", 255, 6075, 4095, 255},
          {"cmdBegin", 7590, 6060, 885, 375},
          {"cmdExit", 8580, 6060, 735, 375}}},
        {"frmDBURefresh",
         [](WindowGeometry& p, const Look& look) {
             WindowGeometry::markDevelopmentMachine();
             p.modalOfModal("miDBUDDU", "cmdRefresh", look);
         },
         9105,
         2175,
         // Its border and boxes are the window's own choice: a fixed dialog.
         Frame{Place::OwnWindow, true, std::nullopt, std::nullopt, std::nullopt},
         {{"lblHDBNAME", 210, 285, 2010, 255},
          {"lblDBDESC", 2325, 615, 6495, 255},
          {"lblINAME", 2325, 1605, 2040, 255},
          {"cmdCancel", 7170, 1560, 795, 345},
          {"cmdExit", 8070, 1545, 735, 375}},
         {{"cmdCancel", kGreyFace}, {"cmdExit", kGreyFace}}},
        {"frmPLKUTL01",
         [](WindowGeometry& p, const Look& look) { p.menuModal("miPLKUTL01", look); },
         7680,
         3555,
         kFixedDialog,
         {{"cmdBegin", 5715, 2910, 825, 375}, {"cmdExit", 6630, 2910, 825, 375}},
         {{"cmdExit", kGreyFace}}},
        {"frmPLKRLKS01",
         [](WindowGeometry& p, const Look& look) { p.menuChild("miPLKRLKS01", look); },
         11355,
         3330,
         kFixedChild,
         {{"cmdDelete", 240, 2775, 735, 375}, {"cmdExit", 10425, 2775, 735, 375}},
         {{"cmdExit", kGreyFace}}},
        {"frmNETSET",
         [](WindowGeometry& p, const Look& look) { p.menuModal("miNETSET", look); },
         9540,
         2025,
         kFixedDialog,
         {{"cmdNETPATH", 4080, 1410, 2340, 375},
          {"cmdAdd", 6540, 1410, 1845, 375},
          {"cmdExit", 8475, 1410, 825, 375}}},
        {"frmAboutView",
         [](WindowGeometry& p, const Look& look) { p.menuModal("miHelpAbout", look); },
         5565,
         5250,
         kFixedDialog,
         {{"cmdSysInfo", 240, 4725, 1245, 345}, {"cmdOK", 4395, 4740, 1020, 345}}},
    };
    // A reference to the static table, valid for the whole run.
    return rows;
}

// What a painted face may differ by: the style rounds its shading.
constexpr int kShading = 4;

// Each colour channel may differ by up to kShading. For example, (195,190,192) against grey
// (192,192,192) differs by 3, 2 and 0 and passes, while a red of 197 differs by 5 and fails.
bool nearly(const QColor& painted, const QColor& wanted) {
    return std::abs(painted.red() - wanted.red()) <= kShading &&
           std::abs(painted.green() - wanted.green()) <= kShading &&
           std::abs(painted.blue() - wanted.blue()) <= kShading;
}

// Two checks for each face: the palette's Button colour must match exactly, while the colour
// actually painted need only be nearly the same.
void compareFaces(const WindowRow& row, QWidget* window) {
    SCOPED_TRACE(row.window);
    for (const ButtonFace& face : row.faces) {
        auto* button =
            testsupport::control<QAbstractButton>(window, QString::fromLatin1(face.name));
        // A missing button ends compareFaces, skipping the faces after it.
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->palette().color(QPalette::Button), face.colour) << face.name;
        const QColor painted = testsupport::paintedFace(button);
        EXPECT_TRUE(nearly(painted, face.colour))
            << face.name << " painted " << painted.name().toStdString();
    }
}

void compare(const WindowRow& row, const WindowLook& look) {
    SCOPED_TRACE(row.window);
    // The design's client size in pixels. A width of 0 converts too, but it is then skipped.
    const QSize design = platform::twipsToPixels(QSize(row.clientWidth, row.clientHeight));
    if (row.clientWidth) {
        EXPECT_EQ(look.client.width(), design.width()) << "client width";
    }
    EXPECT_EQ(look.client.height(), design.height()) << "client height";
    // The window's place in the work area or in a window of its own must be the design's.
    EXPECT_EQ(look.inWorkArea, row.frame.place == Place::WorkArea);
    EXPECT_EQ(look.fixedFrame, row.frame.fixed) << "fixed border";
    // Each box is compared only when the row states it.
    if (row.frame.minimise) {
        EXPECT_EQ(look.minimiseBox, *row.frame.minimise) << "minimise box";
    }
    if (row.frame.maximise) {
        EXPECT_EQ(look.maximiseBox, *row.frame.maximise) << "maximise box";
    }
    if (row.frame.close) {
        EXPECT_EQ(look.closeBox, *row.frame.close) << "close box";
    }
    for (const ControlRect& c : row.controls) {
        const auto found = look.controls.find(QString::fromLatin1(c.name));
        // A control not found ends compare(), so the rectangles after it are not checked.
        ASSERT_NE(found, look.controls.end()) << c.name;
        // The whole rectangle in pixels must equal the design's twips converted with
        // twipsToPixels: position and size together.
        EXPECT_EQ(found->second, platform::twipsToPixels(c.left, c.top, c.width, c.height))
            << c.name;
    }
}

// The parameter is the row's index in windowRows().
class EveryWindowTest : public WindowGeometry, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(EveryWindowTest, OpensAtItsDesignedSizeFrameAndControls) {
    const WindowRow& row = windowRows().at(GetParam());
    bool looked = false;
    // open() calls the look while the window stands; looked records that the call happened at all.
    row.open(*this, [&](QWidget* window) {
        looked = true;
        EXPECT_EQ(window->objectName(), QString::fromLatin1(row.window));
        compare(row, lookAt(window));
        compareFaces(row, window);
        testsupport::expectCaptionsFit(window);
    });
    // Lets the closing of the windows and any posted events finish before the test ends.
    settle();
    // looked stays false when an assertion in open() returned early or the modal window was never
    // shown.
    EXPECT_TRUE(looked) << row.window << " did not open";
}

INSTANTIATE_TEST_SUITE_P(Program, EveryWindowTest,
                         ::testing::Range<std::size_t>(0, windowRows().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             // Each test is named after its row's window. gtest needs these names
                             // to be unique, so each window can have only one row.
                             return std::string(windowRows().at(info.param).window);
                         });

} // namespace

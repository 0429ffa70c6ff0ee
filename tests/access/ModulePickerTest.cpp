// The module picker: its lines and the stored module preselected, the answers of Select, Enter,
// Cancel and the close box (a code as stored, never cut or padded; a blank after an empty module
// table), the refusal without a selection, the settings row it adds, and a failed load.
#include "AccessItemsFixture.h"
#include "WindowDriver.h"

#include "ScriptedBoxes.h"
#include "TempWorkFolder.h"
#include "access/frmPLKMODSEL.h"
#include "platform/Twips.h"

#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <memory>

using accesstest::click;
using accesstest::press;
using netaccess::frmPLKMODSEL;
using testsupport::AccessItemsFixture;

namespace {

// Given unsorted and with a two-letter code, so the tests see the picker sort its lines and keep a
// short code as it is.
const QStringList kModules = {QStringLiteral("NET|Network"), QStringLiteral("GVJ|Thresk"),
                              QStringLiteral("AB|Short code")};

class ModulePickerTest : public ::testing::Test {
protected:
    // QPointer is null when a test already deleted the picker, so it is never deleted twice.
    ~ModulePickerTest() override {
        if (picker)
            delete picker.data();
    }
    // Each call replaces the fixture, so the picker's folder holds exactly these modules, no items
    // and the given settings row. nullopt means no settings row at all.
    frmPLKMODSEL* open(const QStringList& modules, std::optional<QString> stored) {
        fixture =
            std::make_unique<AccessItemsFixture>(modules, std::vector<testsupport::Item>{}, stored);
        picker = new frmPLKMODSEL;
        picker->strPathText = fixture->folder();
        picker->load();
        accesstest::showActive(picker);
        return picker;
    }
    QStringList lines() const {
        QStringList texts;
        for (int i = 0; i < picker->lstMODULEID->count(); ++i)
            texts << picker->lstMODULEID->item(i)->text();
        return texts;
    }
    // Gives -1 when nothing is selected, otherwise the row of the first selected item.
    int selectedLine() const {
        const auto selected = picker->lstMODULEID->selectedItems();
        return selected.isEmpty() ? -1 : picker->lstMODULEID->row(selected[0]);
    }
    // Clicks the centre of the line's rectangle in viewport coordinates, then calls settle()
    // before the caller checks.
    void clickLine(int line) {
        QListWidget* list = picker->lstMODULEID;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(list->item(line)).center());
        accesstest::settle();
    }

    testsupport::ScriptedBoxes boxes;
    std::unique_ptr<AccessItemsFixture> fixture;
    QPointer<frmPLKMODSEL> picker;
};

TEST_F(ModulePickerTest, ListsTheModulesWithTheStoredOneSelectedAndEnterTakesIt) {
    open(kModules, QStringLiteral("NET"));
    EXPECT_EQ(picker->windowTitle(), QStringLiteral("Select a Module"));
    EXPECT_EQ(picker->lblInstruct->text(),
              QStringLiteral("Click Desired Module. Next,  click Select."));
    // The expected size is the twip size converted to pixels.
    EXPECT_EQ(picker->size(), platform::twipsToPixels(QSize(5925, 2505)));
    // Sorted by code, AB, GVJ, NET, with three spaces between code and description.
    EXPECT_EQ(lines(), (QStringList{"AB   Short code", "GVJ   Thresk", "NET   Network"}));
    // NET, the stored module, is the third line, so index 2.
    EXPECT_EQ(selectedLine(), 2);
    EXPECT_EQ(accesstest::focusName(), QStringLiteral("lstMODULEID"));
    accesstest::shoot(picker, QStringLiteral("frmPLKMODSEL"));
    press(Qt::Key_Return);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(picker->strSELMODULEID, QStringLiteral("NET"));
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(ModulePickerTest, AShortCodeComesBackAsStored) {
    open(kModules, QStringLiteral("NET"));
    clickLine(0);
    click(picker->cmdSelect);
    // The two-letter code comes back as "AB", with no padding to three characters.
    EXPECT_EQ(picker->strSELMODULEID, QStringLiteral("AB")) << "not cut to 3 nor padded";
}

TEST_F(ModulePickerTest, EscAndADoubleClickChooseNothingCancelAnswersBlank) {
    open(kModules, QStringLiteral("GVJ"));
    // Escape does not close the picker, and a double click only selects a line; Cancel then
    // answers a single blank.
    press(Qt::Key_Escape);
    EXPECT_TRUE(picker->isVisible());
    QListWidget* list = picker->lstMODULEID;
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                       list->visualItemRect(list->item(2)).center());
    accesstest::settle();
    EXPECT_TRUE(picker->isVisible());
    EXPECT_EQ(selectedLine(), 2) << "only selected";
    click(picker->cmdCancel);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(picker->strSELMODULEID, QStringLiteral(" "));
}

TEST_F(ModulePickerTest, TheCloseBoxAnswersTheModuleStoredWhenItOpened) {
    // A stored code that names no module: nothing is selected.
    open(kModules, QStringLiteral("XYZ"));
    // "XYZ" names no line, so nothing is selected, yet closing still answers "XYZ".
    EXPECT_EQ(selectedLine(), -1);
    picker->close();
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(picker->strSELMODULEID, QStringLiteral("XYZ"));
}

TEST_F(ModulePickerTest, SelectWithoutASelectedLineRefusesAndKeepsTheDialogOpen) {
    open(kModules, QStringLiteral("XYZ"));
    // With no line selected, Select shows a critical "Invalid Module" box and the picker stays
    // open.
    boxes.expect(QStringLiteral("Invalid Module"));
    click(picker->cmdSelect);
    EXPECT_EQ(boxes.shown().back().text, QStringLiteral("Invalid Module Selected"));
    EXPECT_EQ(boxes.shown().back().icon, platform::BoxIcon::Critical);
    EXPECT_TRUE(picker->isVisible());
    picker->close();
    EXPECT_TRUE(picker->strSELMODULEID.trimmed().isEmpty()) << "blank: nothing chosen";
}

TEST_F(ModulePickerTest, WithoutASettingsRowItAddsOneAndSelectsTheFirstLine) {
    open(kModules, std::nullopt);
    EXPECT_EQ(fixture->storedSettings(), std::vector<QString>{QStringLiteral("   ")});
    EXPECT_EQ(selectedLine(), 0);
    picker->close();
    EXPECT_EQ(picker->strSELMODULEID, QStringLiteral("   ")) << "blank: no choice";
}

TEST_F(ModulePickerTest, AnEmptyModuleTableIsReportedAndAnswersBlank) {
    // The box is scripted before open() because load() shows it.
    boxes.expect(QStringLiteral("Table Empty "));
    open({}, QStringLiteral("NET"));
    EXPECT_EQ(boxes.shown().back().text,
              QStringLiteral("Module Table is Empty.\n\nAdd a Module First."));
    EXPECT_TRUE(lines().isEmpty());
    picker->close();
    EXPECT_EQ(picker->strSELMODULEID, QStringLiteral(" ")) << "never a code to store";
}

TEST(ModulePickerLoadFailure, LeavesOnlyCancel) {
    // A folder with no database: "Cannot Access" and then "Error Displaying Form" are shown in
    // that order. After that only Cancel is visible, and it answers a single blank.
    testsupport::TempWorkFolder nothingHere;
    testsupport::ScriptedBoxes boxes;
    boxes.expect(QStringLiteral("Cannot Access"));
    boxes.expect(QStringLiteral("Error Displaying Form"));
    QPointer<frmPLKMODSEL> picker = new frmPLKMODSEL;
    picker->strPathText = nothingHere.path();
    picker->load();
    accesstest::showActive(picker);
    EXPECT_FALSE(picker->bolLoaded);
    EXPECT_TRUE(picker->cmdCancel->isVisible());
    EXPECT_FALSE(picker->cmdSelect->isVisible());
    EXPECT_FALSE(picker->lstMODULEID->isVisible());
    click(picker->cmdCancel);
    EXPECT_EQ(picker->strSELMODULEID, QStringLiteral(" "));
    // This picker is not owned by a fixture class, so the test deletes it itself.
    delete picker.data();
}

} // namespace

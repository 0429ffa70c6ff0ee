// Windows that stand in for the ones later menus open, with the inputs those windows take.
#pragma once

#include "platform/Twips.h"

#include <QDialog>
#include <QString>
#include <QWidget>

namespace shelltest {

// What a window had at the moment its load step ran.
struct LoadRecord {
    bool loaded = false;
    bool visibleAtLoad = false;
    QString pathText;
    int mainHeight = 0;
    int mainWidth = 0;
};

// A list window: new per command, loaded with its inputs in place, shown as a child window.
class TestListWindow : public QWidget {
public:
    TestListWindow() {
        setWindowTitle(QStringLiteral("Test List"));
        resize(platform::twipsToPixels(QSize(6000, 4500)));
    }

    QString strPathText;
    int lngMAINHeight = 0;
    int lngMAINWidth = 0;

    void ensureLoaded() { record = {true, isVisible(), strPathText, lngMAINHeight, lngMAINWidth}; }

    LoadRecord record;
};

// A list window of a fixed size.
class FixedListWindow : public TestListWindow {
public:
    FixedListWindow() { setFixedSize(platform::twipsToPixels(QSize(3000, 2000))); }
};

// A utility window: modal, with a module code; what it saw is copied out when it is shown.
class TestUtilityWindow : public QDialog {
public:
    explicit TestUtilityWindow(QWidget* owner) : QDialog(owner) {
        resize(platform::twipsToPixels(QSize(4500, 3000)));
    }

    QString strPathText;
    QString strModuleID;

    void ensureLoaded() { record = {true, isVisible(), strPathText, 0, 0}; }

    LoadRecord record;
};

// The location window: answers a new folder when the test says so.
class TestLocationWindow : public QDialog {
public:
    explicit TestLocationWindow(QWidget* owner) : QDialog(owner) {}

    QString strPathText;
    int lngMAINHeight = 0;
    int lngMAINWidth = 0;
    bool bolGoForIt = false;
    QString strNEWPATH;

    void ensureLoaded() {
        bolGoForIt = false;
        strNEWPATH = strPathText;
    }
};

} // namespace shelltest

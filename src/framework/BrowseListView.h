// The controls of one browse list on its window: the header labels, the label arrays of the
// rows, the focus holder and the column of navigation buttons, placed in twips as the list's
// geometry says and named as the window names them ("lblMODULEID_3", "hsbMAIN", "cmdZQBHOME").
//
// The view draws the captions and colours the list holds, gives the list the window's focus and
// event loop, runs the navigation buttons, and hands row clicks, double clicks, header clicks and
// the action button's command to the owning window, which records its focus field first and runs
// the commands.
#pragma once

#include "browse/BrowseList.h"

#include <QObject>
#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QScrollBar;
class QWidget;

namespace framework {

class ListCell;

class BrowseListView : public QObject, public browse::BrowseListHost {
    Q_OBJECT
public:
    BrowseListView(browse::BrowseList& list, QWidget* form);

    browse::BrowseList& list() { return list_; }
    QScrollBar* focusHolder() const { return focusHolder_; }
    QPushButton* actionButton() const { return buttons_[3]; }
    // HOME, PGUP, UPARROW, ACTION, DNARROW, PGDN, END, in that order.
    const std::vector<QPushButton*>& navigationButtons() const { return buttons_; }
    ListCell* cell(int row, int column) const { return cells_.at(row).at(column); }
    QLabel* header(int column) const { return headers_.at(column); }

    // The window's mode test; unset means always browsing.
    void setBrowsingTest(std::function<bool()> browsing) { browsing_ = std::move(browsing); }

    // BrowseListHost
    bool listBrowsing() const override { return !browsing_ || browsing_(); }
    void focusList() override;
    void yieldToEventLoop() override;
    void listChanged() override;
    void listIdle() override { emit idle(); }

signals:
    // A refresh has ended.
    void idle();
    void cellClicked(int row, int column);
    void cellDoubleClicked(int row, int column);
    void headerClicked(int column);
    void commandAsked(browse::ListCommand command);

private:
    void buildGrid(QWidget* form);
    void buildFocusHolder(QWidget* form);
    void buildButtons(QWidget* form);

    browse::BrowseList& list_;
    std::function<bool()> browsing_;
    std::vector<QLabel*> headers_;
    std::vector<std::vector<ListCell*>> cells_;
    std::vector<std::vector<QString>> shownText_;
    std::vector<qint32> shownColor_;
    QScrollBar* focusHolder_ = nullptr;
    std::vector<QPushButton*> buttons_;
};

} // namespace framework

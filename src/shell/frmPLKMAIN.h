// The main window: a multiple-document window whose menu bar opens every other window.
//
// Life of the window:
//   created ──load()──▶ loading (hidden, splash window up, Timer1 running)
//      ├─ a location file or the local user database missing: its box, load() answers the exit
//      │  status and the program ends
//      └─ otherwise (also after the "Error Loading Quorvane" box) ──showCentred()──▶ splash phase
//   splash phase: menus work; Timer1 closes the splash window at its fourth tick, or at the tick
//   after the one that finds it closed by the user, then stops for good ──▶ running.
//
// Every menu command runs through one routing table (CommandRoutes.h) from the item's control
// name to the function that opens its window. Before a command whose window changes the network
// database, the logon user is checked (toolkit/NetworkAccess.h); a refused user sees the
// access-denied notice, or the busy box when another program held the file, and the window does not open. The
// window keeps the network folder and the version text, and nothing of the child windows it opens.
//
// Seams for tests: where the logon name comes from, how a modal window is shown, and how the
// program ends.
#pragma once

#include "WindowTiling.h"

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <map>
#include <optional>

class QDialog;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;

namespace shell {

class frmAboutView;
class frmPLKSplash;
struct MenuItem;

class frmPLKMAIN : public QMainWindow {
    Q_OBJECT
public:
    using CommandOpener = std::function<void(frmPLKMAIN&)>;

    // The exit status of a start-up that ended the program.
    static constexpr int kStartupFailed = 1;

    frmPLKMAIN();
    ~frmPLKMAIN() override;

    // The load step. Answers the exit status when it ended the program, nothing when the main
    // window is to be shown.
    std::optional<int> load();
    // Shows the loaded window centred on the screen.
    void showCentred();

    const QString& networkFolder() const { return networkFolder_; }
    void setNetworkFolder(const QString& folder) { networkFolder_ = folder; }
    const QString& versionText() const { return versionText_; }

    QMdiArea* mdiArea() const { return mdiArea_; }
    // The client area's size in whole twips.
    int clientHeightTwips() const;
    int clientWidthTwips() const;

    // Places a loaded list window centred in the client area (a negative position when it is
    // larger) and shows it modeless as a child window. The main window keeps no reference.
    QMdiSubWindow* showChildWindow(QWidget* window);
    // Centres a separate window over the client area.
    void centreOverClientArea(QWidget* window);
    // Shows a window modally and returns when it has closed.
    void showModal(QDialog& dialog);

    // Runs the menu command of item `control`, as choosing it does.
    void runCommand(const QString& control);
    // Replaces the function behind a menu command.
    void setCommandOpener(const QString& control, CommandOpener opener);

    // Menu commands that are not windows.
    void tileHorizontally();
    void tileVertically();
    void cascade();
    void endProgram();
    void openAboutBox();

    // One tick of Timer1.
    void timer1Tick();
    QTimer* timer1() const { return Timer1_; }
    frmPLKSplash* splashWindow() const;
    frmAboutView* aboutBox() const;

    // Seams.
    void setLogonNameSource(std::function<QString()> source) { logonName_ = std::move(source); }
    const std::function<QString()>& logonNameSource() const { return logonName_; }
    void setModalShow(std::function<void(QDialog&)> show) { showModal_ = std::move(show); }
    void setProgramEnd(std::function<void()> end) { endProgram_ = std::move(end); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void rebuildWindowList();
    QList<QMdiSubWindow*> arrangedWindows() const;
    void tile(TileDirection direction);
    bool accessAllowed(const MenuItem& item);
    void CloseSplash();
    void unloadSplash();
    bool splashWindowOpen() const;
    void reportLoadFailure(int number, const QString& description);

    QMdiArea* mdiArea_;
    QMenu* miWindow_ = nullptr;
    QList<QAction*> windowListActions_;
    QTimer* Timer1_;
    QPointer<frmPLKSplash> splash_;
    QPointer<frmAboutView> aboutBox_;
    std::map<QString, CommandOpener> openers_;

    QString networkFolder_;
    QString versionText_;
    qint16 splashCounter_ = 0;
    qint16 splashLimit_ = 3;

    std::function<QString()> logonName_;
    std::function<void(QDialog&)> showModal_;
    std::function<void()> endProgram_;
};

} // namespace shell

// frmPLKUTL01 "Update User Access Items List": a notice, and on Begin the network database's
// lists of modules and access items replaced by those of the definition file VKTDEF.MDB in the
// working folder (transferAccessItems).
//
// Opening: set strPathText, then show the dialog modally; it centres itself on its owner. Begin
// runs the update at most once per window: after an update that went through only Exit is left.
// An update that fails changes nothing, says so ("Error During Processing") and leaves Begin to
// try again. The window holds no database open between runs.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace netaccess {

class frmPLKUTL01 : public QDialog {
    Q_OBJECT
public:
    explicit frmPLKUTL01(QWidget* owner = nullptr);

    QString strPathText; // the network folder, for zqNetPath

    // The load step: builds the notice. Showing the window runs it when nobody has.
    void ensureLoaded();
    bool bolLoaded = false;

    // The notice, five lines each ended by CR LF.
    static QString noticeText();

public slots:
    void TransferAccessItems();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* lblNotice = nullptr;
    QPushButton* cmdBegin = nullptr;
    QPushButton* cmdExit = nullptr;
};

} // namespace netaccess

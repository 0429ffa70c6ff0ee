// The About box: the product, its version, the publisher's notice and web link, and a button that
// starts the system information program.
//
// One instance is shared by every opening. It is loaded by the opener's first access (setCaption)
// and unloaded when it closes, so the next opening loads it again: the load step puts the design
// texts back and shows strCopyRight, or the default notice when that is blank. The web link and
// the program start go through the desktop actions service; where the program is comes from the
// system key-value file.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace shell {

class frmAboutView : public QDialog {
    Q_OBJECT
public:
    explicit frmAboutView(QWidget* owner = nullptr);

    // The notice handed in by the opener.
    QString strCopyRight;

    // Sets the caption; the first access after an unload runs the load step.
    void setCaption(const QString& caption);
    void ensureLoaded();
    bool isLoaded() const { return bolLoaded_; }

    QLabel* const Image1;
    QLabel* const Label1;
    QLabel* const lblModuleName;
    QLabel* const lblCRNotice;
    QLabel* const lblVersionNumber;
    QLabel* const lblHyperLink;
    QLabel* const Label5;
    QLabel* const Label2;
    QLabel* const Label4;
    QPushButton* const cmdSysInfo;
    QPushButton* const cmdOK;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void openWebLink();
    void StartSysInfo();

    QString hyperLinkAddress_;
    bool bolLoaded_ = false;
};

} // namespace shell

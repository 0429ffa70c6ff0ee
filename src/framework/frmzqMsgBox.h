// The two-button message box: a caption text and up to two buttons whose captions the caller
// chooses, answering which one was clicked.
//
// Opening: set strCmd1 and strCmd2 (and the text of lblMessageText), then show the box modally;
// as a dialog it opens centred on its owner. The load step (ensureLoaded, run by the show at the
// latest) sets intChoice to 0 and applies the captions: a strCmd1 without text keeps "&OK"; a
// blank strCmd2 hides cmdButton2 and moves cmdButton1 to the middle. cmdButton1 answers 1 and is
// the default button (Enter); cmdButton2 answers 2 and is the cancel button (Esc, only while it
// is shown). Either closes the box; the close box leaves intChoice at 0.
#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>

class QLabel;
class QPushButton;

namespace framework {

class frmzqMsgBox : public QDialog {
    Q_OBJECT
public:
    explicit frmzqMsgBox(QWidget* owner = nullptr);

    std::int16_t intChoice = 0;
    QString strCmd1;
    QString strCmd2;

    void ensureLoaded();

    QLabel* const lblMessageText;
    QPushButton* const cmdButton1;
    QPushButton* const cmdButton2;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void choose(std::int16_t choice);
    bool loaded_ = false;
};

} // namespace framework

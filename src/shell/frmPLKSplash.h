// The splash window: product, suite, version and the publisher's notice while the program starts.
//
// It has no code of its own besides closing itself: a click on the window, its frame, its image,
// the product and suite labels or the notice labels Label1-Label4, Label6 and Label7, or any key
// press, closes it (and so deletes it). Clicks on lblVersion, Label5 and Label8 do nothing. The
// main window's timer closes it otherwise.
#pragma once

#include <QWidget>

class QFrame;
class QLabel;

namespace platform {
class KeyPreview;
}

namespace shell {

class frmPLKSplash : public QWidget {
    Q_OBJECT
public:
    frmPLKSplash();

    QFrame* const Frame1;
    QLabel* const Image1;
    QLabel* const lblCompanyProduct;
    QLabel* const lblProductName;
    QLabel* const lblVersion;
    QLabel* const Label1;
    QLabel* const Label2;
    QLabel* const Label3;
    QLabel* const Label4;
    QLabel* const Label5;
    QLabel* const Label6;
    QLabel* const Label7;
    QLabel* const Label8;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    platform::KeyPreview* keyPreview_;
};

} // namespace shell

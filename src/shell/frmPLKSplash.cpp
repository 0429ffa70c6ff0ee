/*
 * Builds the start-up splash window: a frameless window that stays on top, with a sunken frame
 * holding the logo, the product names, the version label that the main window fills in, and the
 * publisher notices. Any key closes it, and so does a left click released inside it. Closing
 * deletes the window, which the main window sees through its QPointer and by searching for the
 * window by name. Clicks on the version, warning and marks labels stop at those labels.
 */
#include "frmPLKSplash.h"

#include "FormControls.h"
#include "Publisher.h"
#include "PublisherLogo.h"

#include "desktop/KeyPreview.h"
#include "platform/Twips.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>

namespace shell {

namespace {

const QColor kLightGrey(192, 192, 192);

// A label whose clicks stop at the label, so they never reach the window and close it.
QLabel* keepsClicks(QLabel* label) {
    label->setAttribute(Qt::WA_NoMousePropagation);
    return label;
}

// The chosen horizontal alignment is always combined with top alignment, so text that wraps starts
// at the top of the label.
QLabel* aligned(QLabel* label, Qt::Alignment alignment) {
    label->setAlignment(alignment | Qt::AlignTop);
    return label;
}

// The frame is placed in twips, and every label below is positioned inside it.
QFrame* makeFrame(QWidget* window) {
    auto* frame = new QFrame(window);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);
    placeTwips(frame, 150, 105, 7155, 4035);
    return frame;
}

} // namespace

// Label positions are inside Frame1.
frmPLKSplash::frmPLKSplash()
    // Kept in front of the main window, which is shown after it.
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      Frame1(makeFrame(this)),
      Image1(addLabel(Frame1, QStringLiteral("Image1"), QString(), 240, 360, 1440, 1440)),
      lblCompanyProduct(addLabel(Frame1, QStringLiteral("lblCompanyProduct"),
                                 QStringLiteral("Tessaline"), 2040, 420, 4680, 480,
                                 fontSpec("Times New Roman", 18, true, true))),
      lblProductName(addLabel(Frame1, QStringLiteral("lblProductName"), QStringLiteral("Quorvane"),
                              2040, 960, 4680, 720, fontSpec("Arial", 26.25, true))),
      lblVersion(keepsClicks(
          aligned(addLabel(Frame1, QStringLiteral("lblVersion"), QStringLiteral("Version Here"),
                           4560, 1740, 2160, 255, fontSpec("Arial", 8.25)),
                  Qt::AlignRight))),
      Label1(addLabel(Frame1, QStringLiteral("Label1"), publisher::kName, 240, 2160, 3300, 255,
                      fontSpec("Arial", 9.75, true))),
      Label2(addLabel(Frame1, QStringLiteral("Label2"), publisher::kPlace, 240, 2430, 3300, 255)),
      Label3(addLabel(Frame1, QStringLiteral("Label3"), publisher::kProductLine, 240, 2700, 4200,
                      255)),
      Label4(addLabel(Frame1, QStringLiteral("Label4"), publisher::kCopyrightNotice, 240, 3060,
                      4200, 255)),
      Label5(keepsClicks(addLabel(Frame1, QStringLiteral("Label5"), QStringLiteral("Warning:"), 240,
                                  3330, 900, 255, fontSpec("Arial", 8.25, true)))),
      Label6(addLabel(Frame1, QStringLiteral("Label6"), publisher::kRightsNotice, 1140, 3330, 5700,
                      480)),
      Label7(addLabel(Frame1, QStringLiteral("Label7"), QStringLiteral("\u00AE"), 3540, 2160, 240,
                      255)),
      Label8(keepsClicks(aligned(
          addLabel(Frame1, QStringLiteral("Label8"), publisher::kMarks, 3780, 2160, 2940, 480),
          Qt::AlignRight))) {
    // The main window's timer searches the top-level windows for this name to learn whether the
    // splash is still open.
    setObjectName(QStringLiteral("frmPLKSplash"));
    setFixedSize(platform::twipsToPixels(QSize(7215, 4245)));
    setBackground(this, kLightGrey);
    Image1->setPixmap(publisherLogo(Image1->size()));
    // Strong focus lets the window receive key presses, and the key preview handler closes the
    // window on any key.
    setFocusPolicy(Qt::StrongFocus);
    keyPreview_ = new platform::KeyPreview(this, [this](int&, int) { close(); });
    // A closed splash is destroyed, so the main window's QPointer to it reads null afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void frmPLKSplash::mousePressEvent(QMouseEvent* event) {
    // Taken here so that the release, which is the click, comes here too.
    event->accept();
}

// A release outside the window, after pressing inside and dragging out, leaves the splash open.
void frmPLKSplash::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        close();
}

} // namespace shell

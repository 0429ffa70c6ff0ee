/*
 * A bordered plain-text label that turns left-button mouse input into clicked and doubleClicked
 * signals carrying its row and column. Every mouse handler accepts its event, so none is passed on
 * to the parent.
 */
#include "framework/ListCell.h"

#include <QMouseEvent>

namespace framework {

ListCell::ListCell(int row, int column, QWidget* parent)
    : QLabel(parent), row_(row), column_(column) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setTextFormat(Qt::PlainText);
    setIndent(2);
}

void ListCell::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void ListCell::mouseReleaseEvent(QMouseEvent* event) {
    // Only a left press followed by a left release still inside the label counts; dragging off the
    // label before releasing cancels the click.
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click)
        emit clicked(row_, column_);
}

void ListCell::mouseDoubleClickEvent(QMouseEvent* event) {
    // Clearing pressed_ means the release that ends a double click emits no second click.
    pressed_ = false;
    event->accept();
    if (event->button() == Qt::LeftButton)
        emit doubleClicked(row_, column_);
}

} // namespace framework

// One label of a browse list's label arrays: it shows a caption on a coloured background inside
// a single-line border and reports a click with its row and column.
//
// A click is a press and a release of the left button over the label. A double click gives one
// click (its first press and release) and then a double click; its second press is no click.
#pragma once

#include <QLabel>

namespace framework {

class ListCell : public QLabel {
    Q_OBJECT
public:
    ListCell(int row, int column, QWidget* parent);

    int row() const { return row_; }
    int column() const { return column_; }

signals:
    void clicked(int row, int column);
    void doubleClicked(int row, int column);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int row_;
    int column_;
    bool pressed_ = false;
};

} // namespace framework

// The sunken grey label that shows a list window's owner (a template's code, a user's name)
// above its grid.
#pragma once

class QLabel;
class QString;
class QWidget;

namespace rights {

// A plain caption at Left, Top and Width (twips), level with the value beside it.
QLabel* headingCaption(QWidget* parent, const QString& name, const QString& caption, int left,
                       int top, int width);
// The sunken value label at Left, Top and Width (twips).
QLabel* headingValue(QWidget* parent, const QString& name, int left, int top, int width);

} // namespace rights

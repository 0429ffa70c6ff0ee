// Controls placed as the shell's windows describe them: positions and sizes in twips, fonts by
// the names the windows give and point size (drawn as framework::formFont draws them), colours as
// red, green and blue.
#pragma once

#include <QColor>
#include <QString>

class QLabel;
class QWidget;

namespace shell {

struct FontSpec {
    QString family;
    double pointSize = 8.25;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// "MS Sans Serif" 8.25 points, the windows' default.
FontSpec defaultFont();

FontSpec fontSpec(const char* family, double pointSize, bool bold = false, bool italic = false,
                  bool underline = false);

// Places `widget` at left, top, width and height in twips.
void placeTwips(QWidget* widget, int left, int top, int width, int height);

// A label named `name` inside `parent`, placed in twips, with word wrap and top-left alignment.
QLabel* addLabel(QWidget* parent, const QString& name, const QString& text, int left, int top,
                 int width, int height, const FontSpec& font = defaultFont());

void setFont(QWidget* widget, const FontSpec& font);
void setTextColour(QWidget* widget, const QColor& colour);
// Fills the widget's background with `colour` (a window, or a label with a background of its own).
void setBackground(QWidget* widget, const QColor& colour);

} // namespace shell

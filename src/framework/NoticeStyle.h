// The look the notice dialogs share: labels placed in twips in Arial, the notices'
// yellow and dark grey, and labels filled with a colour.
#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class QLabel;
class QWidget;

namespace framework::notice {

inline const QColor kYellow(255, 255, 128);
inline const QColor kDarkGrey(64, 64, 64);

// A label at `twips` (left, top, width, height) in Arial of `pointSize`, top-left aligned.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, QRect twips,
                  double pointSize, bool bold);

// Text and background colours of a label; the background is filled.
void setColours(QLabel* label, const QColor& text, const QColor& background);

} // namespace framework::notice

/*
 * Builds the caption and value labels that head a list window, each placed in twips.
 */
#include "rights/HeadingLabel.h"

#include "browse/BrowseListConfig.h"
#include "framework/FormStyle.h"

#include <QLabel>

namespace rights {

QLabel* headingCaption(QWidget* parent, const QString& name, const QString& caption, int left,
                       int top, int width) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    // The caption sits 30 twips lower and is 255 high, so it lines up with the 285-high value
    // label beside it.
    framework::placeTwips(label, left, top + 30, width, 255);
    return label;
}

QLabel* headingValue(QWidget* parent, const QString& name, int left, int top, int width) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    // The grey fill and sunken panel set the value apart from the plain caption.
    framework::setBackground(label, browse::rgbColor(192, 192, 192));
    framework::placeTwips(label, left, top, width, 285);
    return label;
}

} // namespace rights

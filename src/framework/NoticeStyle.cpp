/*
 * Builds the plain-text, word-wrapped labels of the notice dialogs from twip rectangles, and sets
 * their text and background colours through the platform helpers.
 */
#include "framework/NoticeStyle.h"

#include "framework/FormFonts.h"

#include "desktop/FormColours.h"
#include "platform/Twips.h"

#include <QLabel>

namespace framework::notice {

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, QRect twips,
                  double pointSize, bool bold) {
    // The label is created with a parent, so the parent's widget tree owns it and deletes it.
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(
        platform::twipsToPixels(twips.x(), twips.y(), twips.width(), twips.height()));
    label->setFont(formFont(QStringLiteral("Arial"), pointSize, {.bold = bold}));
    // PlainText keeps markup-like characters in a notice's text from being read as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

void setColours(QLabel* label, const QColor& text, const QColor& background) {
    platform::setForeColour(label, text);
    platform::setBackColour(label, background);
}

} // namespace framework::notice

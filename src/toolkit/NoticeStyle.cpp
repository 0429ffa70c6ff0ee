/*
 * Small builders for notice windows: labels placed in twips, plain Arial text, and painted colours
 * for labels and windows.
 */
#include "toolkit/NoticeStyle.h"

#include "platform/Twips.h"

#include <QFontDatabase>
#include <QLabel>

namespace toolkit::notice {

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, QRect twips,
                  double pointSize, bool bold) {
    // The parent owns the label, as with any Qt child widget, so the caller never deletes it.
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(
        platform::twipsToPixels(twips.x(), twips.y(), twips.width(), twips.height()));
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    label->setFont(font);
    // Plain text keeps a message that contains "<" from being read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

void setColours(QLabel* label, const QColor& text, const QColor& background) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Window, background);
    label->setPalette(palette);
    // Without auto-fill the label does not paint its Window colour, and the parent's background
    // would show through.
    label->setAutoFillBackground(true);
}

QFont dialogFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // A fixed 8 points, whatever size the system font has.
    font.setPointSize(8);
    return font;
}

void setWindowColour(QWidget* window, const QColor& background) {
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, background);
    window->setPalette(palette);
    window->setAutoFillBackground(true);
}

} // namespace toolkit::notice

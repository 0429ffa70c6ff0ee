#include "FormControls.h"

#include "platform/Twips.h"

#include <QFontDatabase>
#include <QLabel>

namespace shell {

FontSpec defaultFont() {
    FontSpec font;
    font.family = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    font.pointSize = 8.25;
    return font;
}

FontSpec fontSpec(const char* family, double pointSize, bool bold, bool italic, bool underline) {
    return {QString::fromLatin1(family), pointSize, bold, italic, underline};
}

void placeTwips(QWidget* widget, int left, int top, int width, int height) {
    widget->setGeometry(platform::twipsToPixels(left, top, width, height));
}

QLabel* addLabel(QWidget* parent, const QString& name, const QString& text, int left, int top,
                 int width, int height, const FontSpec& font) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    placeTwips(label, left, top, width, height);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    setFont(label, font);
    return label;
}

void setFont(QWidget* widget, const FontSpec& wanted) {
    QFont font(wanted.family);
    font.setPointSizeF(wanted.pointSize);
    font.setBold(wanted.bold);
    font.setItalic(wanted.italic);
    font.setUnderline(wanted.underline);
    widget->setFont(font);
}

void setTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

void setBackground(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace shell

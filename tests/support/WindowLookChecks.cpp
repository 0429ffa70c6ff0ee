/*
 * Checks that the captions of visible labels, buttons and group boxes fit the room their style
 * leaves them. Each control is measured into its caption as shown, the size that caption needs and
 * the room it has. captionMisfits keeps those whose need exceeds the room in either dimension, and
 * expectCaptionsFit turns each one into a test failure. paintedFace paints a button's bevel into
 * an image and samples one pixel of its face.
 */
#include "WindowLookChecks.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <gtest/gtest.h>
#include <optional>

namespace testsupport {

namespace {

// Each '&' is dropped and the character after it kept, so "Save &As" gives "Save As" and "R&&D"
// gives "R&D"; a trailing '&' stays.
QString withoutAccessKey(const QString& caption) {
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        shown.append(caption[i]);
    }
    return shown;
}

struct Measure {
    QString caption;
    QSize needed;
    QSize room;
};

// Empty and rich-text labels are not measured.
std::optional<Measure> measureLabel(const QLabel* label) {
    if (label->text().isEmpty() || label->textFormat() == Qt::RichText)
        return std::nullopt;
    const QFontMetrics metrics(label->font());
    QRect room = label->contentsRect();
    // Inside a frame the caption keeps a pixel clear of it on either side.
    const int margin = label->margin() + (label->frameWidth() > 0 ? 1 : 0);
    room.adjust(margin, 0, -margin, 0);
    room.adjust(0, label->margin(), 0, -label->margin());
    int indent = label->indent();
    // A negative indent means half the width of 'x' inside a frame and none without one.
    if (indent < 0)
        indent = label->frameWidth() > 0 ? metrics.horizontalAdvance(u'x') / 2 : 0;
    const Qt::Alignment align =
        QStyle::visualAlignment(label->layoutDirection(), label->alignment());
    // The indent narrows only the aligned side; centred text gets none.
    if (align & Qt::AlignLeft)
        room.setLeft(room.left() + indent);
    else if (align & Qt::AlignRight)
        room.setRight(room.right() - indent);
    // The access key is stripped only when the label has a buddy; otherwise the '&' is counted as
    // written.
    const QString caption = label->buddy() ? withoutAccessKey(label->text()) : label->text();
    const int flags = int(align) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    // Measured with the same alignment and wrap flags, so a wrapping caption is measured wrapped.
    return Measure{caption, metrics.boundingRect(room, flags, caption).size(), room.size()};
}

std::optional<Measure> measureButton(const QAbstractButton* button) {
    if (button->text().isEmpty())
        return std::nullopt;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    // The default and flat features change the push-button frame, so they are set before the style
    // is asked for the contents rect.
    if (auto* push = qobject_cast<const QPushButton*>(button)) {
        if (push->autoDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        if (push->isDefault())
            option.features |= QStyleOptionButton::DefaultButton;
        if (push->isFlat())
            option.features |= QStyleOptionButton::Flat;
    } else if (qobject_cast<const QCheckBox*>(button)) {
        contents = QStyle::SE_CheckBoxContents;
    } else if (qobject_cast<const QRadioButton*>(button)) {
        contents = QStyle::SE_RadioButtonContents;
    }
    QRect room = button->style()->subElementRect(contents, &option, button);
    // An icon moves the caption's room right by its width plus 4: a 16-pixel icon moves it 20.
    if (contents == QStyle::SE_PushButtonContents && !button->icon().isNull())
        room.setLeft(room.left() + button->iconSize().width() + 4);
    const QString caption = withoutAccessKey(button->text());
    const QFontMetrics metrics(button->font());
    // The need is the caption on one line at the font's height.
    const QSize needed(metrics.horizontalAdvance(caption), metrics.height());
    return Measure{caption, needed, room.size()};
}

std::optional<Measure> measureGroupBox(const QGroupBox* box) {
    if (box->title().isEmpty())
        return std::nullopt;
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.textAlignment = box->alignment();
    // Both the frame and the label are requested so the style places the label as it would be
    // drawn.
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.lineWidth = 1;
    const QRect label =
        box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    const QString caption = withoutAccessKey(box->title());
    const QFontMetrics metrics(box->font());
    // The title is drawn from the label's left; the room is what the box leaves after it.
    const QSize room(box->width() - label.left(), label.height());
    return Measure{caption, QSize(metrics.horizontalAdvance(caption), metrics.height()), room};
}

// Controls of any other kind give no measure and are never reported.
std::optional<Measure> measure(const QWidget* control) {
    if (auto* label = qobject_cast<const QLabel*>(control))
        return measureLabel(label);
    if (auto* button = qobject_cast<const QAbstractButton*>(control))
        return measureButton(button);
    if (auto* box = qobject_cast<const QGroupBox*>(control))
        return measureGroupBox(box);
    return std::nullopt;
}

} // namespace

std::vector<CaptionMisfit> captionMisfits(const QWidget* window) {
    std::vector<CaptionMisfit> misfits;
    for (const QWidget* control : window->findChildren<QWidget*>()) {
        // Hidden controls and child windows are skipped; visibility is judged against the window,
        // so the check works before the window is shown.
        if (!control->isVisibleTo(window) || control->isWindow())
            continue;
        const std::optional<Measure> m = measure(control);
        // Example: a caption needing 80x16 in a room of 75x20 is a misfit because its width does
        // not fit.
        if (m && (m->needed.width() > m->room.width() || m->needed.height() > m->room.height()))
            misfits.push_back({control->objectName(), m->caption, m->needed, m->room});
    }
    return misfits;
}

void expectCaptionsFit(const QWidget* window) {
    for (const CaptionMisfit& m : captionMisfits(window)) {
        ADD_FAILURE() << window->objectName().toStdString() << ": " << m.control.toStdString()
                      << " \"" << m.caption.toStdString() << "\" needs " << m.needed.width() << "x"
                      << m.needed.height() << " pixels, has " << m.room.width() << "x"
                      << m.room.height();
    }
}

QColor paintedFace(QAbstractButton* button) {
    // Painted as a plain button: the style tints the face of the focused or default button.
    QStyleOptionButton option;
    option.initFrom(button);
    // The focus flag is cleared on the option, whatever focus the button holds.
    option.state &= ~QStyle::State_HasFocus;
    QImage face(button->size(), QImage::Format_RGB32);
    face.fill(Qt::black);
    QPainter painter(&face);
    button->style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, button);
    painter.end();
    // Samples the pixel 4 from the left edge and 3 above the bottom edge.
    return face.pixelColor(4, face.height() - 3);
}

} // namespace testsupport

/*
 * Paints the logo into a transparent pixmap: a rounded dark blue rectangle whose corner radius is
 * one eighth of the height, with one white, bold, italic letter centred in it.
 */
#include "PublisherLogo.h"

#include "report/ReportFonts.h"

#include <QPainter>

namespace shell {

QPixmap publisherLogo(QSize size) {
    QPixmap logo(size);
    logo.fill(Qt::transparent);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0, 0, 128));
    painter.setPen(Qt::NoPen);
    const qreal radius = size.height() / 8.0;
    painter.drawRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), radius, radius);
    QFont letter(report::resolveFontFamily(QStringLiteral("Times New Roman")));
    // Example: a logo 48 pixels high gets a 32-pixel letter and 6-pixel corners.
    letter.setPixelSize(size.height() * 2 / 3);
    letter.setBold(true);
    letter.setItalic(true);
    painter.setFont(letter);
    painter.setPen(Qt::white);
    painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, QStringLiteral("T"));
    return logo;
}

} // namespace shell

// The publisher's logo, drawn at any size: a dark blue square with the suite's initial.
#pragma once

#include <QPixmap>
#include <QSize>

namespace shell {

QPixmap publisherLogo(QSize size);

} // namespace shell

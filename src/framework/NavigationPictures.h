// The small pictures of a browse list's navigation buttons, drawn rather than loaded: a bar over
// an up triangle (Home), two up triangles (PgUp), one up triangle, one down triangle, two down
// triangles (PgDn), a down triangle over a bar (End). Each is 16 pixels high.
#pragma once

#include <QPixmap>

namespace framework {

enum class NavigationPicture { Home, PageUp, Up, Down, PageDown, End };

QPixmap navigationPicture(NavigationPicture which);

} // namespace framework

#include "LocationBox.h"

#include <QLineEdit>
#include <algorithm>

namespace shell {

void setLocationText(QLineEdit* box, const QString& text, int typingLimit) {
    // Example: a typing limit of 64 and a 100-character text raise the limit to 100, so nothing is
    // cut.
    box->setMaxLength(std::max(typingLimit, static_cast<int>(text.size())));
    box->setText(text);
}

} // namespace shell

// The publisher's texts and web address that the splash window and the About box show.
//
// They are configuration values, not behaviour: change them here and nowhere else.
#pragma once

#include <QString>

namespace shell::publisher {

inline const QString kName = QStringLiteral("Tessaline Systems");
inline const QString kPlace = QStringLiteral("Software for contractors' job sites");
inline const QString kProductLine = QStringLiteral("Tessaline Suite - Network Administration");
inline const QString kRightsNotice =
    QStringLiteral("This program is protected by copyright law. Copying or distributing it, or "
                   "any part of it, without permission is prohibited.");
inline const QString kMarks = QStringLiteral("Tessaline\u00AE and Quorvane\u2122 are marks of "
                                             "Tessaline Systems.");

// The notice the main window hands to the About box.
inline const QString kCopyrightNotice = QStringLiteral("Copyright \u00A9 Tessaline Systems");
// The notice the About box shows when it is handed none.
inline const QString kDefaultNotice = QStringLiteral("All Rights Reserved");

// The About box's web link: the text it shows and the address it opens.
inline const QString kWebAddressShown = QStringLiteral("tessaline.example");
inline const QString kWebAddress = QStringLiteral("https://www.tessaline.example/");

// The About box's credit line for the report preview.
inline const QString kReportCredit =
    QStringLiteral("Report preview by Qt Print Support, The Qt Company");

} // namespace shell::publisher

// Every setting of a report control that a report procedure could leave changed, for comparing
// before and after a call. The current position is not among them: the procedures move it.
#pragma once

#include "report/ReportDocument.h"

#include <array>
#include <ostream>

struct PrintSettingsSnapshot {
    explicit PrintSettingsSnapshot(const report::ReportDocument& doc)
        : fontName(doc.fontName()), fontSize(doc.fontSize()), fontBold(doc.fontBold()),
          fillColor(doc.fillColor()), textAlign(doc.textAlign()),
          orientation(doc.orientation()), margins{doc.marginLeft(), doc.marginTop(),
                                                  doc.marginRight(), doc.marginBottom()} {
        for (size_t i = 0; i < kinds.size(); ++i)
            settings[i] = doc.setting(kinds[i]);
    }

    bool operator==(const PrintSettingsSnapshot&) const = default;

    static constexpr std::array kinds = {
        report::ReportSetting::Option14,   report::ReportSetting::Option17,
        report::ReportSetting::BrushStyle, report::ReportSetting::PenStyle,
        report::ReportSetting::PenWidth,   report::ReportSetting::PageBorder,
        report::ReportSetting::ZoomMode,
    };

    QString fontName;
    double fontSize;
    bool fontBold;
    qint32 fillColor;
    int textAlign;
    int orientation;
    std::array<int, 4> margins;
    std::array<int, kinds.size()> settings{};
};

inline std::ostream& operator<<(std::ostream& out, const PrintSettingsSnapshot& s) {
    out << s.fontName.toStdString() << ' ' << s.fontSize << (s.fontBold ? " bold" : "") << " fill "
        << s.fillColor << " align " << s.textAlign << " orientation " << s.orientation
        << " settings";
    for (int value : s.settings)
        out << ' ' << value;
    return out;
}

// Settings unlike every value the procedures write, as a report window has them mid-page.
inline void givePlainSettings(report::ReportDocument& doc) {
    doc.setFontName("Times New Roman");
    doc.setFontSize(12);
    doc.setFontBold(false);
    doc.setFillColor(report::rgbLong(1, 2, 3));
    doc.setTextAlign(report::AlignCentre);
    doc.setSetting(report::ReportSetting::BrushStyle, 0);
    doc.setSetting(report::ReportSetting::PenStyle, 0);
    doc.setSetting(report::ReportSetting::PenWidth, 10);
    doc.setSetting(report::ReportSetting::PageBorder, 7);
}

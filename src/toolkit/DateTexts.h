// Date texts: checking and normalising typed dates, sort keys, and the system's date text.
//
// Dates are month/day/year whatever the locale. The normal form is MM/DD/CCYY. A two-digit year
// above the pivot belongs to the 1900s, any other to the 2000s; the pivot is normalised in place
// (its absolute value; 0 or above 99 becomes 70), so callers passing 0 get 70.
#pragma once

#include <QDate>
#include <QString>
#include <cstdint>

namespace toolkit {

// The date in the form MM/DD/CCYY, or " " when the text is not a valid date. Accepted: month,
// day and year separated by "/", "-" or ".", or six digits MMDDYY. Only output form 0 exists.
QString zqDateFormat(const QString& text, std::int16_t outputForm, std::int16_t& pivot);
QString zqDateFormat(const QString& text);

// The key CCYYMMDD that sorts date texts (separated by "/" or "-") in date order; eight spaces
// for a text that is not made of three parts. Nothing is validated; a year whose number does not
// fit in 16 bits raises an Overflow error.
QString zqDateSortKey(const QString& text, std::int16_t& pivot);
QString zqDateSortKey(const QString& text);

// The system's date text of a day, MM/DD/YYYY.
QString systemDateText(const QDate& date);
// Today's date text.
QString todayText();

} // namespace toolkit

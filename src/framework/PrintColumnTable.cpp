/*
 * Turns six "|"-separated lists into the fixed column table. Each list is written into the slots
 * on its own pass, so a slot takes whichever items reach it and keeps its defaults for the rest.
 * leadingNumber reads the size and width items.
 */
#include "framework/PrintColumnTable.h"

#include "filedb/Value.h"
#include "toolkit/FieldValues.h"

#include <QRegularExpression>
#include <QStringList>
#include <stdexcept>

namespace framework {

namespace {

// QString::split keeps empty parts, so "a||b" gives three items. All six lists are split before
// any slot is written, so a fourteenth item in any list throws while no slot has been written.
QStringList items(const QString& list) {
    const QStringList split = list.split(u'|');
    if (split.size() > kPrintColumnSlots)
        throw std::out_of_range("Subscript out of range");
    return split;
}

} // namespace

double leadingNumber(const QString& text) {
    // Val skips blanks, tabs and line feeds anywhere in the text.
    QString packed = text;
    // Blanks are removed before matching, so "1 2.5" reads as 12.5.
    packed.remove(QRegularExpression(QStringLiteral("[ \\t\\n\\r]")));
    static const QRegularExpression number(
        QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eEdD][+-]?\\d+)?"));
    const QRegularExpressionMatch match = number.match(packed);
    if (!match.hasMatch())
        return 0;
    QString found = match.captured(0);
    found.replace(u'd', u'e').replace(u'D', u'e');
    return found.toDouble();
}

PrintColumnTable buildPrintColumnTable(const PrintColumnLists& lists) {
    const QStringList names = items(lists.names);
    const QStringList types = items(lists.types);
    const QStringList sizes = items(lists.sizes);
    const QStringList headings = items(lists.headings);
    const QStringList widths = items(lists.widths);
    const QStringList alignments = items(lists.alignments);

    PrintColumnTable table;
    for (int i = 0; i < names.size(); ++i)
        table[i].name = names[i];
    for (int i = 0; i < types.size(); ++i) {
        PrintColumnSlot& slot = table[i];
        slot.type = types[i];
        // An item longer than one character is split. For example, "N#,##0.00" gives type "N",
        // mask "#,##0.00" and rightAt95 true. A one-letter item keeps the blank mask.
        if (slot.type.size() > 1) {
            slot.mask = slot.type.mid(1);
            slot.type = slot.type.left(1);
            slot.rightAt95 = slot.mask.contains(u'.');
        }
    }
    for (int i = 0; i < sizes.size(); ++i)
        table[i].size = leadingNumber(sizes[i]);
    for (int i = 0; i < widths.size(); ++i)
        table[i].width = filedb::Value(leadingNumber(widths[i])).toLong();
    for (int i = 0; i < headings.size(); ++i)
        table[i].heading = headings[i];
    // The list "+^|" makes slot 0 centred and, because its last item is empty, leaves slot 1 as it
    // was. Any other item clears the flag.
    for (int i = 0; i < alignments.size(); ++i) {
        // A last item without text leaves its slot as it was.
        if (i == alignments.size() - 1 && !toolkit::zqHasText(alignments[i]))
            break;
        table[i].centred =
            alignments[i] == QLatin1String("+^") || alignments[i] == QLatin1String("-^");
    }
    return table;
}

} // namespace framework

/*
 * Keeps one URTEMPLATES recordset and answers a template's code by seeking its tag in the URTTAG
 * index.
 */
#include "rights/TemplateCodeLookup.h"

#include "rights/RightsTables.h"

#include "toolkit/FieldValues.h"

namespace rights {

void TemplateCodeLookup::open(filedb::Database& database) {
    templates_ = database.openRecordset(toolkit::tables::kTemplates);
}

void TemplateCodeLookup::close() {
    if (templates_.isOpen())
        templates_.close();
}

bool TemplateCodeLookup::exists(std::int32_t templateTag) {
    templates_.setIndex(tables::kTemplatesTagIndex);
    templates_.seek(QStringLiteral("="), {filedb::Value::longValue(templateTag)});
    return !templates_.noMatch();
}

QString TemplateCodeLookup::codeOf(std::int32_t templateTag) {
    // Tag 0 answers a single space without any seek.
    if (templateTag == 0)
        return QStringLiteral(" ");
    if (!exists(templateTag))
        return toolkit::zqRepeatString(QStringLiteral("?"), 8);
    // exists has left the recordset on the matching row, so the code is read from there.
    return toolkit::zqNullCheck(templates_.fields(tables::kUrtCode)).toString();
}

} // namespace rights

/*
 * editSearchText applies one key to the typed text and then passes the result through searchValue.
 * A key is therefore refused whenever the edited text would give no search value.
 */
#include "toolkit/SearchText.h"

#include "toolkit/KeyChars.h"

#include "platform/KeyCodes.h"

#include <limits>

namespace toolkit {

std::optional<QString> editSearchText(const QString& text, int keyCode, int shift, int sizeLimit,
                                      bool numeric) {
    QString edited;
    if (keyCode == platform::vk::Back) {
        if (text.isEmpty())
            return std::nullopt;
        edited = text.left(text.size() - 1);
    } else if (keyCode == platform::vk::Space || keyCode > platform::vk::Down) {
        const QString typed = keyCode == platform::vk::Space
                                  ? QStringLiteral(" ")
                                  : zqKeyCodeChar(static_cast<std::int16_t>(keyCode),
                                                  static_cast<std::int16_t>(shift));
        if (typed.isEmpty() || text.size() >= sizeLimit)
            return std::nullopt;
        edited = text + typed;
    } else {
        return std::nullopt;
    }
    // The same check applies to Backspace, so deleting a character can also be refused when the
    // shorter text yields no value.
    if (!searchValue(edited, numeric))
        return std::nullopt;
    return edited;
}

std::optional<filedb::Value> searchValue(const QString& text, bool numeric) {
    if (!numeric)
        return filedb::Value(text);
    const double number = filedb::roundHalfEven(filedb::val(text));
    // Text "40000" gives a number past 32767, so nothing is returned; the negated test also
    // rejects a NaN.
    if (!(number >= std::numeric_limits<std::int16_t>::min() &&
          number <= std::numeric_limits<std::int16_t>::max()))
        return std::nullopt;
    return filedb::Value::integer(static_cast<std::int16_t>(number));
}

} // namespace toolkit

#include "rights/CodeSearch.h"

#include "toolkit/FieldValues.h"

#include <QAbstractButton>
#include <QLineEdit>

namespace rights {

CodeSearch::CodeSearch(QLineEdit* codeBox, QAbstractButton* searchButton, Request request,
                       Take take, QObject* parent)
    : QObject(parent), codeBox_(codeBox), request_(std::move(request)), take_(std::move(take)) {
    connect(codeBox_, &QLineEdit::textChanged, this, &CodeSearch::changed);
    connect(searchButton, &QAbstractButton::clicked, this, &CodeSearch::Search);
}

bool CodeSearch::triggers(const QString& text) const {
    return text.contains(u'?') || (bolSlashSearch && text.contains(u'/'));
}

void CodeSearch::changed(const QString& text) {
    if (triggers(text))
        Search();
}

void CodeSearch::Search() {
    if (searching_) {
        // A choice changed the box and asks for another search: it runs when this one is over.
        again_ = true;
        return;
    }
    searching_ = true;
    do {
        again_ = false;
        const QString kept = codeBox_->text();
        const QString chosen = request_();
        if (toolkit::zqHasText(chosen)) {
            take_(chosen);
        } else if (codeBox_->text() != kept) {
            codeBox_->setText(kept);
            again_ = false; // the kept text is no new request
        }
        codeBox_->setFocus();
    } while (again_);
    searching_ = false;
}

} // namespace rights

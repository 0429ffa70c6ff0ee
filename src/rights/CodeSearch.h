// The code search of an edit row: typing "?" into the code box (or "/", once the window allows
// it) opens a search window, and so does the search button beside the box. A choice fills the
// code box, a description label and a tag; no choice puts the box's text back as it was.
//
// Invariants: the search runs on every change of the box's text, typed or set by the window,
// that holds a trigger character; putting back the unchanged text is no change; a choice whose
// code holds a trigger character opens the search again, one search after the other, never one
// inside another. The search checks nothing: the box's own check does that when it is left.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QAbstractButton;
class QLineEdit;

namespace rights {

class CodeSearch : public QObject {
    Q_OBJECT
public:
    // Answers the bookmark text of the chosen record, or a blank text when nothing was chosen.
    using Request = std::function<QString()>;
    // Takes the chosen record into the code box, the description label and the tag.
    using Take = std::function<void(const QString& bookmark)>;

    CodeSearch(QLineEdit* codeBox, QAbstractButton* searchButton, Request request, Take take,
               QObject* parent);

    bool bolSlashSearch = false;

    // The search routine: the search button's click, and the trigger's.
    void Search();

    // Whether `text` opens the search.
    bool triggers(const QString& text) const;

private:
    void changed(const QString& text);

    QLineEdit* codeBox_;
    Request request_;
    Take take_;
    bool searching_ = false;
    bool again_ = false;
};

} // namespace rights

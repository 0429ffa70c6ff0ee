// The fills from a template that run in this program, one per user at a time.
//
// A fill's copy step yields to the event loop between its batches, so another window of the same
// user could start a fill, or delete one of his rights, inside that pause; the first fill would
// then copy on top of the second's rows. While a fill of a user runs, the others ask here first
// and are refused. Other programs are not seen here: their rows wait for the file's write lock.
#pragma once

#include <QString>
#include <cstdint>

namespace rights {

class FillInProgress {
public:
    // Marks the rights of `user` in the network database at `databasePath` as being filled, for
    // the life of the object.
    FillInProgress(QString databasePath, std::int32_t user);
    ~FillInProgress();
    FillInProgress(const FillInProgress&) = delete;
    FillInProgress& operator=(const FillInProgress&) = delete;

    // Whether a fill of `user`'s rights in that database runs now.
    static bool running(const QString& databasePath, std::int32_t user);

    // The refusal's text for a write that would cut into the running fill.
    static QString refusalText();

private:
    QString databasePath_;
    std::int32_t user_;
};

} // namespace rights

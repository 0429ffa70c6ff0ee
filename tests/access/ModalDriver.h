// Driving a modal dialog that the code under test opens and waits on: the test says beforehand
// what to do once the dialog is shown; the action runs inside the dialog's own event loop.
#pragma once

#include <QDialog>
#include <functional>

namespace accesstest {

// Runs `act` on the next modal dialog as soon as it is shown and active. The test fails when no
// dialog comes within a few seconds. `act` must close the dialog.
void whenModalShown(std::function<void(QDialog* dialog)> act);

// The same, for a dialog that must be of type Dialog.
template <typename Dialog> void whenModalShown(std::function<void(Dialog* dialog)> act) {
    whenModalShown([act](QDialog* dialog) { act(qobject_cast<Dialog*>(dialog)); });
}

} // namespace accesstest

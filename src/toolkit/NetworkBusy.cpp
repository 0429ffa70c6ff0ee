/*
 * Shows the busy message for a lock refusal at most once per user action, as gated by
 * lockReportDue, using fixed wording in place of the engine's.
 */
#include "NetworkBusy.h"

#include "toolkit/UserAction.h"

#include "platform/MessageBoxes.h"

namespace toolkit {

void reportNetworkBusy(const QString& title) {
    if (!lockReportDue())
        return; // the action has said so already
    platform::messageBox(QStringLiteral("The network database is busy: another user is saving "
                                        "changes.\nPlease try again in a moment."),
                         platform::BoxButtons::Ok, platform::BoxIcon::Critical, title);
}

} // namespace toolkit

#include "NetworkFolder.h"

#include "platform/Paths.h"
#include "toolkit/NetworkPath.h"

namespace shell {

// Every exception is caught and kept as the current trapped error, so this never throws; folder
// stays empty when the failure came before the value was read.
NetworkFolderReading readNetworkFolder() {
    NetworkFolderReading reading;
    try {
        reading.folder = platform::stripTrailingSeparator(toolkit::networkFolderFromLocationFile());
    } catch (...) {
        reading.failure = toolkit::currentError();
    }
    return reading;
}

} // namespace shell

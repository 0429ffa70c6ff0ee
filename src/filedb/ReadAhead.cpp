#include "ReadAhead.h"

#include "Sqlite.h"

namespace filedb::detail {

int ReadAhead::place(std::int64_t rowKey, bool forMove, Connection& c, std::uint64_t generation,
                     int index) {
    if (records_.empty())
        return -1;
    if (against_.generation != generation || against_.index != index ||
        against_.localWrites != c.localWrites()) {
        clear();
        return -1;
    }
    // Outside any read scope or transaction a move is served as read ahead, unchecked, as a
    // direct read-ahead serves it: looking at the file would cost a lock of its own per move.
    // A bookmark is always read afresh there.
    if (!c.inTransaction()) {
        if (!forMove)
            return -1;
    } else if (!against_.versionKnown || against_.dataVersion != c.dataVersion()) {
        clear();
        return -1;
    }
    for (size_t i = 0; i < records_.size(); ++i) {
        if (records_[i].key == rowKey)
            return static_cast<int>(i);
    }
    return -1;
}

void ReadAhead::fill(std::vector<Record>&& records, bool forward, bool reachesEnd, bool keyEnds,
                     const ReadAgainst& against) {
    records_ = std::move(records);
    lent_ = -1;
    reachesFirst_ = !forward && reachesEnd;
    reachesLast_ = forward && reachesEnd;
    firstKeyEnds_ = !forward && keyEnds;
    lastKeyEnds_ = forward && keyEnds;
    against_ = against;
}

} // namespace filedb::detail

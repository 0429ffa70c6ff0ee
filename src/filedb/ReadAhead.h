// A table recordset's read-ahead: the records read by its last move query together with the
// record it moved from, in index order, and what they were read against.
//
// Invariants:
//  1. While nothing has been written (PRAGMA data_version, this connection's writes) and the
//     order is unchanged, moves between the records and bookmarks set on them are served from
//     here, in either direction. Outside a transaction (no read scope), moves are served without
//     a look at the file and bookmarks never.
//  2. Records that no longer hold are dropped at the first look that finds it.
//  3. The current record's values are lent to the recordset's row, moved, never copied: at most
//     one record is lent at a time, and handing over another takes the lent one back first.
#pragma once

#include "Value.h"

#include <cstdint>
#include <vector>

namespace filedb::detail {

class Connection;

class ReadAhead {
public:
    struct Record {
        std::int64_t key;
        std::vector<Value> row;
        bool rowRead = true; // false for the record moved from: its values may be older
    };
    // What a query's records were read against.
    struct ReadAgainst {
        std::int64_t dataVersion = 0;
        bool versionKnown = false;     // read inside a transaction, at dataVersion
        std::uint64_t localWrites = 0; // the connection's own writes
        std::uint64_t generation = 0;  // the recordset's definition
        int index = -1;                // and its order
    };

    // The place of `rowKey` while the records still hold (for a move, or for a bookmark) for a
    // recordset at `generation` in the order of `index`; -1 otherwise.
    int place(std::int64_t rowKey, bool forMove, Connection& c, std::uint64_t generation,
              int index);
    int size() const { return static_cast<int>(records_.size()); }
    std::int64_t keyAt(int place) const { return records_[place].key; }
    // False for a record whose values have to be read before it can be served.
    bool rowReadAt(int place) const { return records_[place].rowRead; }

    // Hands the values of the record at `place` to the current row.
    void handTo(int place, std::vector<Value>& row) {
        if (place == lent_)
            return;
        takeBack(row);
        row = std::move(records_[place].row);
        lent_ = place;
    }
    // Takes the lent values back from the current row before the row takes others.
    void takeBack(std::vector<Value>& row) {
        if (lent_ >= 0)
            records_[lent_].row = std::move(row);
        lent_ = -1;
    }

    // Nothing lies beyond the records in the direction of a move.
    bool reachesEnd(bool forward) const { return forward ? reachesLast_ : reachesFirst_; }
    // No record with the key of the record at `place` lies beyond it in the direction of a move;
    // known only at the records' far end in that direction.
    bool keyEndsAt(int place, bool forward) const {
        return forward ? place == size() - 1 && lastKeyEnds_ : place == 0 && firstKeyEnds_;
    }

    // Takes a move query's records, in index order, in place of those held: `reachesEnd`,
    // nothing lies beyond them in the direction of the move; `keyEnds`, no record with the
    // key of the last one in that direction does.
    void fill(std::vector<Record>&& records, bool forward, bool reachesEnd, bool keyEnds,
              const ReadAgainst& against);
    // Drops the records; values lent stay with the row.
    void clear() {
        records_.clear();
        lent_ = -1;
    }

private:
    std::vector<Record> records_;
    int lent_ = -1;             // the record whose values the current row holds
    bool reachesFirst_ = false; // nothing precedes records_.front()
    bool reachesLast_ = false;  // nothing follows records_.back()
    // No record with records_.front()'s key precedes it / with records_.back()'s key follows it.
    bool firstKeyEnds_ = false;
    bool lastKeyEnds_ = false;
    ReadAgainst against_;
};

} // namespace filedb::detail

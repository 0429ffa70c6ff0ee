// The job-site tag tags of the definition update window.
#include "TagSlots.h"

namespace dbupdate {

// The first loop runs to its end before any free slot is looked at, so a tag held in a later slot
// is freed there rather than stored a second time.
TagOutcome toggleTag(TagSlotArray& tags, int tag, const QString& pathName,
                     const QString& pathText) {
    for (TagSlot& slot : tags) {
        if (slot.tag == tag) {
            slot = TagSlot{};
            return TagOutcome::Untagged;
        }
    }
    for (TagSlot& slot : tags) {
        if (slot.tag == 0) {
            slot = TagSlot{tag, pathName, pathText};
            return TagOutcome::Tagged;
        }
    }
    return TagOutcome::Full;
}

void clearTags(TagSlotArray& tags) {
    tags.fill(TagSlot{});
}

// Answers the tag number itself, not a slot position, so a row shows the same tag whichever slot
// holds it.
int rowTagOf(const TagSlotArray& tags, int tag) {
    for (const TagSlot& slot : tags)
        if (slot.tag == tag)
            return tag;
    return 0;
}

bool anyTagged(const TagSlotArray& tags) {
    for (const TagSlot& slot : tags)
        if (slot.tag != 0)
            return true;
    return false;
}

} // namespace dbupdate

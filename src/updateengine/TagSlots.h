// The job-site tags of the definition update window: 51 tags, each holding a DBTAG with the job
// site's name and folder, or 0 for a free slot.
//
// A job site is tagged while its tag number stands in a slot, so a tag belongs to the job site,
// never to a screen row. Tagging fills the lowest free slot, which is also the order the run
// takes the job sites in. A tag number of 0 reads as a free slot: such a job site can never be
// tagged (tagging it finds "its" slot among the free ones and frees it again).
#pragma once

#include "DefinitionUpdate.h"

namespace dbupdate {

using TagSlotArray = std::array<TagSlot, kTagSlots>;

enum class TagOutcome { Untagged, Tagged, Full };

// The Tag command: frees the first slot holding `tag`, else puts the job site in the first free
// slot; Full when every slot holds a job site (nothing changes then).
TagOutcome toggleTag(TagSlotArray& tags, int tag, const QString& pathName, const QString& pathText);

// Frees every slot.
void clearTags(TagSlotArray& tags);

// The row tag of a job site: `tag` when a slot holds it, else 0.
int rowTagOf(const TagSlotArray& tags, int tag);

// Any slot holds a job site.
bool anyTagged(const TagSlotArray& tags);

} // namespace dbupdate

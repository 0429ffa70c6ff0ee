// The job-site tag tags: the lowest free slot is filled, a tag is found again by its number
// wherever it stands, the 51 tags are a hard limit, and a tag number of 0 never sticks.
#include "updateengine/TagSlots.h"

#include "Printers.h"

#include <gtest/gtest.h>

namespace {

using dbupdate::TagOutcome;
using dbupdate::TagSlotArray;

// Tags fill slots 0, 1 and 2 in call order; toggling 3 again finds its slot, 1, and clears it to
// tag 0 with single-space texts.
TEST(TagSlotsTest, TagFillsTheLowestFreeSlotAndUntagFreesIt) {
    TagSlotArray tags;
    EXPECT_EQ(toggleTag(tags, 7, "SEVEN", "/S7"), TagOutcome::Tagged);
    EXPECT_EQ(toggleTag(tags, 3, "THREE", "/S3"), TagOutcome::Tagged);
    EXPECT_EQ(toggleTag(tags, 9, "NINE", "/S9"), TagOutcome::Tagged);
    EXPECT_EQ(toggleTag(tags, 3, "THREE", "/S3"), TagOutcome::Untagged);
    EXPECT_EQ(tags[1].tag, 0);
    EXPECT_EQ(tags[1].pathName, " ");
    EXPECT_EQ(tags[1].pathText, " ");

    EXPECT_EQ(toggleTag(tags, 5, "FIVE", "/S5"), TagOutcome::Tagged);
    EXPECT_EQ(tags[1].tag, 5) << "the slot freed by the untag is filled first";
    EXPECT_EQ(tags[1].pathName, "FIVE");
    EXPECT_EQ(tags[2].tag, 9);
    // rowTagOf gives the tag number when some slot holds it and 0 otherwise.
    EXPECT_EQ(rowTagOf(tags, 9), 9);
    EXPECT_EQ(rowTagOf(tags, 3), 0);
    EXPECT_TRUE(anyTagged(tags));
    clearTags(tags);
    EXPECT_FALSE(anyTagged(tags));
}

TEST(TagSlotsTest, FiftyOneSlotsAreTheLimitButATaggedSiteCanStillBeUntagged) {
    TagSlotArray tags;
    for (int tag = 1; tag <= dbupdate::kTagSlots; ++tag)
        ASSERT_EQ(toggleTag(tags, tag, "SITE", "/S"), TagOutcome::Tagged);
    EXPECT_EQ(toggleTag(tags, 52, "SITE 52", "/S52"), TagOutcome::Full);
    EXPECT_EQ(rowTagOf(tags, 52), 0);
    // Tag n sits in slot n - 1, so untagging 20 frees slot 19, which tag 52 then takes although
    // every other slot is still full.
    EXPECT_EQ(toggleTag(tags, 20, "SITE", "/S"), TagOutcome::Untagged);
    EXPECT_EQ(toggleTag(tags, 52, "SITE 52", "/S52"), TagOutcome::Tagged);
    EXPECT_EQ(tags[19].tag, 52);
}

TEST(TagSlotsTest, AJobSiteWithoutATagNumberNeverStaysTagged) {
    TagSlotArray tags;
    toggleTag(tags, 4, "FOUR", "/S4");
    EXPECT_EQ(toggleTag(tags, 0, "NONE", "/N"), TagOutcome::Untagged)
        << "a free slot holds 0, so it reads as this job site's slot";
    // Slot 0 still holds 4, and no slot keeps the 0.
    EXPECT_EQ(tags[0].tag, 4);
    EXPECT_EQ(rowTagOf(tags, 0), 0);
}

} // namespace

// The job-site database of the sample, VKTJOB.MDB: the job's materials, equipment and daily log,
// kept by the suite's field programs in each job site's folder.
//
// The reference definition describes its current layout (jobRecordsSchema). The sample's job
// sites hold it as an earlier release left it (earlierJobRecordsSchema), with a few hundred
// rows, so that a definition update of the sample has the work of a real upgrade to do:
//  - MATERIALS.MATNAME was 40 characters, now 60: widened;
//  - MATERIALS.UNIT was 12 characters, now 4, and some units are longer: cut, data may be lost;
//  - MATERIALS.QTY was Text, now Integer, and two quantities lie beyond an Integer's range:
//    the update asks before they are lost;
//  - the index EQUIPNAME of EQUIPMENT was keyed on EQUIPNAME alone, now on EQUIPNAME, EQUIPNO;
//  - DAILYLOG gains SAFETYTALK and loses FOREMAN;
//  - the table INSPECTIONS is new, and the table IMPORTED is no longer used.
#pragma once

#include "Rows.h"
#include "SchemaSpec.h"

#include <vector>

namespace sample {

const DatabaseSpec& jobRecordsSchema();
const DatabaseSpec& earlierJobRecordsSchema();

// The rows of one job site's VKTJOB.MDB, in the earlier layout; `site` (0, 1, ...) varies them.
std::vector<Row> materialRows(int site);
std::vector<Row> equipmentRows(int site);
std::vector<Row> dailyLogRows(int site);
std::vector<Row> importedRows(int site);

} // namespace sample

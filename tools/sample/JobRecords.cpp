/*
 * Builds the two layouts of the sample job-site database as static schema descriptions, and
 * generates that database's rows from a site number. The rows repeat on every run for the same
 * site and differ between sites. The current layout is what the reference definition describes;
 * the earlier layout and its rows are what a job site holds before an update. Row builders draw
 * names from small tables through pick, which wraps any index round its table.
 */
#include "JobRecords.h"

#include <QDate>
#include <QStringList>

namespace sample {

namespace {

using filedb::DataType;
using filedb::Value;

FieldSpec text(const char* name, int size) {
    return {name, DataType::Text, size};
}

// A primary index is also made unique; every other index built here is neither primary nor unique.
IndexSpec keyed(const char* name, QStringList keys, bool primary = false) {
    IndexSpec index{name, std::move(keys)};
    index.primary = primary;
    index.unique = primary;
    return index;
}

// Shared by both layouts, which differ only in the keys given for the EQUIPNAME index.
TableSpec equipmentTable(QStringList nameKeys) {
    return {"EQUIPMENT",
            {text("EQUIPNO", 10),
             text("EQUIPNAME", 40),
             text("OWNER", 20),
             {"RATE", DataType::Currency}},
            {keyed("EQUIPMENT", {"EQUIPNO"}, true), keyed("EQUIPNAME", std::move(nameKeys))}};
}

DatabaseSpec makeCurrent() {
    return {
        "VKTJOB.MDB",
        {{"MATERIALS",
          {text("MATCODE", 8), text("MATNAME", 60), text("UNIT", 4), {"QTY", DataType::Integer}},
          {keyed("MATERIALS", {"MATCODE"}, true)}},
         equipmentTable({"EQUIPNAME", "EQUIPNO"}),
         {"DAILYLOG",
          {{"LOGDATE", DataType::Date},
           text("WEATHER", 20),
           {"CREW", DataType::Integer},
           text("NOTES", 100),
           {"SAFETYTALK", DataType::Boolean}},
          {keyed("DAILYLOG", {"LOGDATE"})}},
         {"INSPECTIONS",
          {{"INSPDATE", DataType::Date}, text("INSPECTOR", 30), text("RESULT", 20)},
          {keyed("INSPECTIONS", {"INSPDATE"})}}}};
}

DatabaseSpec makeEarlier() {
    return {"VKTJOB.MDB",
            {{"MATERIALS",
              {text("MATCODE", 8), text("MATNAME", 40), text("UNIT", 12), text("QTY", 10)},
              {keyed("MATERIALS", {"MATCODE"}, true)}},
             equipmentTable({"EQUIPNAME"}),
             {"DAILYLOG",
              {{"LOGDATE", DataType::Date},
               text("WEATHER", 20),
               {"CREW", DataType::Integer},
               text("NOTES", 100),
               text("FOREMAN", 20)},
              {keyed("DAILYLOG", {"LOGDATE"})}},
             {"IMPORTED", {{"IMPORTNO", DataType::Long}, text("SOURCE", 40)}, {}}}};
}

// Wraps i round the list. With the eight units, i + site = 9 picks units[1], "BAG".
template <std::size_t N> QString pick(const char* const (&list)[N], int i) {
    return QString::fromLatin1(list[static_cast<std::size_t>(i) % N]);
}

} // namespace

// Built once on the first call and kept for the rest of the program, so callers may hold on to the
// returned reference.
const DatabaseSpec& jobRecordsSchema() {
    static const DatabaseSpec layout = makeCurrent();
    return layout;
}

const DatabaseSpec& earlierJobRecordsSchema() {
    static const DatabaseSpec layout = makeEarlier();
    return layout;
}

std::vector<Row> materialRows(int site) {
    static const char* const kinds[] = {"Portland cement",  "Rebar #4",       "Plywood 3/4 in",
                                        "Stud 2x4 8 ft",    "Drywall 1/2 in", "Gravel base",
                                        "Copper pipe 1 in", "Roofing felt",   "Anchor bolts",
                                        "Conduit 3/4 in",   "Sealant",        "Ready-mix concrete"};
    static const char* const units[] = {"EA",  "BAG",    "LF", "SHEET",
                                        "TON", "BUNDLE", "CY", "PALLET"};
    std::vector<Row> rows;
    for (int i = 0; i < 160; ++i) {
        // Written as text because QTY is Text in the earlier layout. The value stays within 1 to
        // 900: for i = 2 and site = 1, (74 + 11) % 900 + 1 = 86.
        QString quantity = QString::number((i * 37 + site * 11) % 900 + 1);
        // Two counts typed in as a lot number: beyond what an Integer holds.
        if (i == 41 || i == 118)
            quantity = QString::number(40000 + i);
        // MATCODE pads i + 1 to four digits, from M0001 to M0160. The lot number in MATNAME rises
        // every 12 rows, so i = 41 is lot 4.
        rows.push_back(
            {{"MATCODE", QStringLiteral("M%1").arg(i + 1, 4, 10, QLatin1Char('0'))},
             {"MATNAME", QStringLiteral("%1, lot %2").arg(pick(kinds, i)).arg(i / 12 + 1)},
             {"UNIT", pick(units, i + site)},
             {"QTY", quantity}});
    }
    return rows;
}

std::vector<Row> equipmentRows(int site) {
    static const char* const kinds[] = {"Excavator", "Skid steer", "Scissor lift", "Generator",
                                        "Compactor", "Crane",      "Dump truck",   "Pump"};
    static const char* const owners[] = {"OWNED", "RENTED", "SUBCONTRACTOR"};
    std::vector<Row> rows;
    for (int i = 0; i < 40; ++i) {
        // RATE runs from 45 to 165 in steps of 15 and is scaled by 10000 before Value::currency.
        // For example, i = 10 gives 60 * 10000.
        rows.push_back({{"EQUIPNO", QStringLiteral("EQ-%1").arg(i + 1, 3, 10, QLatin1Char('0'))},
                        {"EQUIPNAME", pick(kinds, i + site)},
                        {"OWNER", pick(owners, i)},
                        {"RATE", Value::currency((45 + (i % 9) * 15) * 10000LL)}});
    }
    return rows;
}

std::vector<Row> dailyLogRows(int site) {
    static const char* const weather[] = {"Clear", "Overcast", "Rain", "Wind", "Snow", "Fog"};
    static const char* const foremen[] = {"jmorrow", "kpatel", "rdubois"};
    static const char* const notes[] = {"Footings poured",   "Framing second floor",
                                        "Inspection passed", "Waiting on deliveries",
                                        "Roof sheathing",    "Site clean-up"};
    const QDate start(2024, 3, 4);
    std::vector<Row> rows;
    for (int i = 0; i < 220; ++i) {
        // Log dates follow one another day by day from the start date for 220 rows. CREW stays
        // within 4 to 16, and FOREMAN changes every 30 rows. FOREMAN exists only in the earlier
        // layout, which has no SAFETYTALK.
        rows.push_back({{"LOGDATE", Value::date(start.addDays(i))},
                        {"WEATHER", pick(weather, i * 5 + site)},
                        {"CREW", Value::integer(static_cast<std::int16_t>(4 + (i * 7) % 13))},
                        {"NOTES", pick(notes, i)},
                        {"FOREMAN", pick(foremen, i / 30 + site)}});
    }
    return rows;
}

std::vector<Row> importedRows(int site) {
    std::vector<Row> rows;
    // IMPORTNO counts from 1 to 12. SOURCE names use site + 1, so site 0 starts at import-1-1.csv.
    for (int i = 0; i < 12; ++i)
        rows.push_back({{"IMPORTNO", i + 1},
                        {"SOURCE", QStringLiteral("import-%1-%2.csv").arg(site + 1).arg(i + 1)}});
    return rows;
}

} // namespace sample

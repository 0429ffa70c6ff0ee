// The bodies of the fuzz targets. Each takes any bytes and must return without a crash, a
// sanitizer report or an exception other than the layer's own DbError, which it catches.
//
// The libFuzzer executables (built with QUORVANE_FUZZ in a clang build) call them, and the
// ordinary test suite replays the checked-in seed corpora and reproducers through them.
#pragma once

#include <QStringList>
#include <cstddef>
#include <cstdint>

namespace fuzz {

// The layer errors that the last run of a body caught and carried on from, each as its number,
// a blank and its description. Every body starts it afresh, so a replay can check that an input
// still meets the fault it was kept for.
const QStringList& caughtErrors();

// A database file of these bytes, opened and walked through the layer.
void databaseFile(const std::uint8_t* data, std::size_t size);
// A sound database whose catalogue rows are rewritten, deleted or copied as the bytes say, then
// opened and walked.
void catalogueRows(const std::uint8_t* data, std::size_t size);
// The same damage (fewer edits), then records added, edited and deleted and the definitions
// changed through the layer as the rest of the bytes say, then the file walked again.
void databaseWrites(const std::uint8_t* data, std::size_t size);
// A value of any kind converted to every type and text.
void valueConversions(const std::uint8_t* data, std::size_t size);
// A number formatted with a mask.
void numberMasks(const std::uint8_t* data, std::size_t size);
// Date texts normalised, keyed and read as dates.
void dateTexts(const std::uint8_t* data, std::size_t size);
// Key codes turned into characters and typed into a search text, which is then sought by.
void keysAndSearchText(const std::uint8_t* data, std::size_t size);
// Folder and name joined, stripped and converted from stored form.
void pathJoining(const std::uint8_t* data, std::size_t size);

} // namespace fuzz

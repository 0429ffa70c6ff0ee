// The bodies of the fuzz targets. Each takes any bytes and must return without a crash, a
// sanitizer report or an exception other than the layer's own DbError, which it catches.
//
// The libFuzzer executables (built with QUORVANE_FUZZ in a clang build) call them, and the
// ordinary test suite replays the checked-in seed corpora and reproducers through them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {

// A database file of these bytes, opened and walked through the layer.
void databaseFile(const std::uint8_t* data, std::size_t size);
// A sound database whose catalogue rows are rewritten, deleted or copied as the bytes say, then
// opened and walked.
void catalogueRows(const std::uint8_t* data, std::size_t size);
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

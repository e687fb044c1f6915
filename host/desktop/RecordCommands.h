#pragma once
// The play record on the command line: the player's summary per floor
// (--stats) and the copy a playtest player sends (--export-record).

#include <string>

#include "Model/PlayRecordData.h"

namespace desktop {

// The summary as printed: one line per floor, B12 first, then the total.
std::string statsTable(const playrecord::Data& data);
// "1:02:05" / "12:05" / "0:45".
std::string clockText(double seconds);

// Both read the record in the data folder; exit status 0, or 1 with the
// reason on standard error.
int printStats(const std::string& dataDir);
// `file` "-" writes to standard output.
int exportRecord(const std::string& dataDir, const std::string& file);

}  // namespace desktop

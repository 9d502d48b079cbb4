#pragma once
// The history of one crew in a SQLite file.

#include <memory>
#include <string>

#include "history/history_store.h"

namespace vorna {

// Opens the history file `path` as OpenHistoryStore describes. The file is
// outside input (it may come from anywhere): it is opened with SQLite's
// defensive settings, and Export runs SQLite's quick check over it first.
std::unique_ptr<HistoryStore> OpenSqliteHistoryStore(const std::string& path, HistoryAccess access);

}  // namespace vorna

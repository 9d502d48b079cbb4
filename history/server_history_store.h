#pragma once
// The office's history of many crews in a PostgreSQL database (native
// build only: see kServerHistoryAvailable).

#include <memory>
#include <string>

#include "history/history_store.h"

namespace vorna {

// Opens the history in the database that connection URI `location` names,
// as OpenHistoryStore describes: creates its schema in an empty database
// (Record), brings an older one up to date, refuses a newer one or a
// database of other tables. Throws HistoryError.
std::unique_ptr<HistoryStore> OpenServerHistoryStore(const std::string& location, HistoryAccess access);

}  // namespace vorna

// The Windows build has no PostgreSQL client: its options refuse a server
// location before anything is opened, so this is never reached with one.
#include "history/server_history_store.h"

namespace vorna {

std::unique_ptr<HistoryStore> OpenServerHistoryStore(const std::string&, HistoryAccess) {
  throw HistoryError("the office server's history is not part of the Windows build");
}

}  // namespace vorna

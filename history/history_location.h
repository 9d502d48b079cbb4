#pragma once
// Where a history lives: a SQLite file of one crew, or the office's
// PostgreSQL server named by a connection URI. The server store is part of
// the native build only (there is no client library for the Windows build).

#include <string>

namespace vorna {

#ifdef _WIN32
inline constexpr bool kServerHistoryAvailable = false;
#else
inline constexpr bool kServerHistoryAvailable = true;
#endif

// Whether `location` names a PostgreSQL server: it starts with
// "postgresql://" or "postgres://" (libpq's URI forms).
bool IsServerLocation(const std::string& location);

// `location` as it may be shown to the user: a URI's password replaced by
// "****"; a file name as it is.
std::string ShownLocation(const std::string& location);

}  // namespace vorna

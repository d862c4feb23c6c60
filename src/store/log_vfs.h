// A file layer under SQLite for the results writer: the write-ahead log's frames that a
// transaction appends (two writes of the file per page, its header and its data) are gathered
// and written with one call, the commit frame last, before the commit is made visible.
#pragma once

namespace varno::store {

// The name of the layer for sqlite3_open_v2, registered on first use over SQLite's default
// one; every file but the log goes straight to the default layer.
const char* gatheringVfs();

}  // namespace varno::store

// The gathering file layer. SQLite appends a transaction's frames to the log as a 24-byte
// frame header and the page after it, each its own write: some 200 calls of the system for a
// stand's case. Here the appends that follow one another are kept in a buffer and written
// together when the commit frame's header arrives; the commit frame's page is then written
// on its own, last, as SQLite writes it. SQLite makes a commit visible to readers (in the
// log's index) only after its commit frame is written, so every committed case is in the
// file, whole, as soon as SQLite holds it committed. Any other use of the log (a read, a
// sync, its size, a write elsewhere) first writes out what is gathered.
#include "store/log_vfs.h"

#include <sqlite3.h>

#include <cstring>

namespace varno::store {

namespace {

constexpr int kFrameHeader = 24;  // bytes of a frame's header in the log
constexpr int kLogHeader = 32;    // bytes of the log's own header, before the first frame
constexpr sqlite3_int64 kMostGathered = 8 << 20;  // bytes gathered at most before a write

struct LogFile {
  sqlite3_file base;  // first: SQLite sees a LogFile as its sqlite3_file
  sqlite3_file* real;  // the default layer's file, in the memory after this one
  char* data;          // the gathered bytes, for the log from offset `at`
  sqlite3_int64 at, size, room;
  bool afterCommit;  // the last write was a commit frame's header
};

LogFile* logOf(sqlite3_file* f) { return reinterpret_cast<LogFile*>(f); }
sqlite3_vfs* baseOf(sqlite3_vfs* v) { return static_cast<sqlite3_vfs*>(v->pAppData); }

// The default layer writes less than 128 KiB with one call: the gathered bytes go in pieces.
constexpr sqlite3_int64 kPiece = 64 << 10;

int writeOut(LogFile* g) {
  int rc = SQLITE_OK;
  for (sqlite3_int64 k = 0; k < g->size && rc == SQLITE_OK; k += kPiece) {
    const auto n = static_cast<int>(g->size - k < kPiece ? g->size - k : kPiece);
    rc = g->real->pMethods->xWrite(g->real, g->data + k, n, g->at + k);
  }
  g->size = 0;
  return rc;
}

// A frame header whose second word (the database's size after a commit) is not zero.
bool commitHeader(const void* p, int n, sqlite3_int64 off) {
  if (n != kFrameHeader || off < kLogHeader) return false;
  const auto* b = static_cast<const unsigned char*>(p);
  return (b[4] | b[5] | b[6] | b[7]) != 0;
}

int logWrite(sqlite3_file* f, const void* p, int n, sqlite3_int64 off) {
  LogFile* g = logOf(f);
  sqlite3_file* r = g->real;
  if (g->afterCommit) {
    // The commit frame's page: written as it comes, after everything before it.
    g->afterCommit = false;
    if (const int rc = writeOut(g); rc != SQLITE_OK) return rc;
    return r->pMethods->xWrite(r, p, n, off);
  }
  if (g->size > 0 && off != g->at + g->size) {
    if (const int rc = writeOut(g); rc != SQLITE_OK) return rc;
  }
  if (g->size + n > g->room) {
    sqlite3_int64 room = g->room ? g->room : 1 << 20;
    while (room < g->size + n && room < kMostGathered) room *= 2;
    char* more = room >= g->size + n
                     ? static_cast<char*>(sqlite3_realloc64(g->data, static_cast<sqlite3_uint64>(room)))
                     : nullptr;
    if (more) {
      g->data = more;
      g->room = room;
    } else {
      // Too much to gather (or no memory for it): what is gathered, then this, as they come.
      if (const int rc = writeOut(g); rc != SQLITE_OK) return rc;
      return r->pMethods->xWrite(r, p, n, off);
    }
  }
  if (g->size == 0) g->at = off;
  std::memcpy(g->data + g->size, p, static_cast<std::size_t>(n));
  g->size += n;
  if (commitHeader(p, n, off)) {
    g->afterCommit = true;
    return writeOut(g);
  }
  return SQLITE_OK;
}

int logClose(sqlite3_file* f) {
  LogFile* g = logOf(f);
  const int written = writeOut(g);
  const int rc = g->real->pMethods ? g->real->pMethods->xClose(g->real) : SQLITE_OK;
  sqlite3_free(g->data);
  g->data = nullptr;
  return written != SQLITE_OK ? written : rc;
}

// Every other method: what is gathered first, then the default layer's own.
template <auto Method, class... A>
int thenReal(sqlite3_file* f, A... a) {
  LogFile* g = logOf(f);
  if (const int rc = writeOut(g); rc != SQLITE_OK) return rc;
  return (g->real->pMethods->*Method)(g->real, a...);
}

int logShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
  LogFile* g = logOf(f);
  if (g->real->pMethods->iVersion < 2) return SQLITE_IOERR;
  return thenReal<&sqlite3_io_methods::xShmMap>(f, page, size, extend, out);
}
int logShmLock(sqlite3_file* f, int offset, int n, int flags) {
  if (logOf(f)->real->pMethods->iVersion < 2) return SQLITE_IOERR;
  return thenReal<&sqlite3_io_methods::xShmLock>(f, offset, n, flags);
}
void logShmBarrier(sqlite3_file* f) {
  sqlite3_file* r = logOf(f)->real;
  if (r->pMethods->iVersion >= 2) r->pMethods->xShmBarrier(r);
}
int logShmUnmap(sqlite3_file* f, int deleteFlag) {
  if (logOf(f)->real->pMethods->iVersion < 2) return SQLITE_OK;
  return thenReal<&sqlite3_io_methods::xShmUnmap>(f, deleteFlag);
}
int logFetch(sqlite3_file* f, sqlite3_int64 off, int n, void** out) {
  if (logOf(f)->real->pMethods->iVersion < 3) {
    *out = nullptr;
    return SQLITE_OK;
  }
  return thenReal<&sqlite3_io_methods::xFetch>(f, off, n, out);
}
int logUnfetch(sqlite3_file* f, sqlite3_int64 off, void* p) {
  sqlite3_file* r = logOf(f)->real;
  return r->pMethods->iVersion < 3 ? SQLITE_OK : r->pMethods->xUnfetch(r, off, p);
}

sqlite3_io_methods logMethods() {
  sqlite3_io_methods m{};
  m.iVersion = 3;
  m.xClose = logClose;
  m.xRead = thenReal<&sqlite3_io_methods::xRead, void*, int, sqlite3_int64>;
  m.xWrite = logWrite;
  m.xTruncate = thenReal<&sqlite3_io_methods::xTruncate, sqlite3_int64>;
  m.xSync = thenReal<&sqlite3_io_methods::xSync, int>;
  m.xFileSize = thenReal<&sqlite3_io_methods::xFileSize, sqlite3_int64*>;
  m.xLock = thenReal<&sqlite3_io_methods::xLock, int>;
  m.xUnlock = thenReal<&sqlite3_io_methods::xUnlock, int>;
  m.xCheckReservedLock = thenReal<&sqlite3_io_methods::xCheckReservedLock, int*>;
  m.xFileControl = thenReal<&sqlite3_io_methods::xFileControl, int, void*>;
  m.xSectorSize = [](sqlite3_file* f) {
    sqlite3_file* r = logOf(f)->real;
    return r->pMethods->xSectorSize(r);
  };
  m.xDeviceCharacteristics = [](sqlite3_file* f) {
    sqlite3_file* r = logOf(f)->real;
    return r->pMethods->xDeviceCharacteristics(r);
  };
  m.xShmMap = logShmMap;
  m.xShmLock = logShmLock;
  m.xShmBarrier = logShmBarrier;
  m.xShmUnmap = logShmUnmap;
  m.xFetch = logFetch;
  m.xUnfetch = logUnfetch;
  return m;
}

const sqlite3_io_methods kLogMethods = logMethods();

// The log opens with gathering; every other file is the default layer's own, in place.
int openFile(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags) {
  sqlite3_vfs* base = baseOf(vfs);
  if ((flags & SQLITE_OPEN_WAL) == 0) return base->xOpen(base, name, f, flags, outFlags);
  LogFile* g = logOf(f);
  std::memset(g, 0, sizeof *g);
  g->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + sizeof(LogFile));
  const int rc = base->xOpen(base, name, g->real, flags, outFlags);
  g->base.pMethods = rc == SQLITE_OK ? &kLogMethods : nullptr;
  return rc;
}

sqlite3_vfs makeVfs() {
  sqlite3_vfs* base = sqlite3_vfs_find(nullptr);
  sqlite3_vfs v{};
  v.iVersion = 3;
  v.szOsFile = static_cast<int>(sizeof(LogFile)) + base->szOsFile;
  v.mxPathname = base->mxPathname;
  v.zName = "varno-gathering";
  v.pAppData = base;
  v.xOpen = openFile;
  v.xDelete = [](sqlite3_vfs* s, const char* name, int syncDir) {
    return baseOf(s)->xDelete(baseOf(s), name, syncDir);
  };
  v.xAccess = [](sqlite3_vfs* s, const char* name, int flags, int* out) {
    return baseOf(s)->xAccess(baseOf(s), name, flags, out);
  };
  v.xFullPathname = [](sqlite3_vfs* s, const char* name, int n, char* out) {
    return baseOf(s)->xFullPathname(baseOf(s), name, n, out);
  };
  v.xDlOpen = [](sqlite3_vfs* s, const char* name) { return baseOf(s)->xDlOpen(baseOf(s), name); };
  v.xDlError = [](sqlite3_vfs* s, int n, char* out) { baseOf(s)->xDlError(baseOf(s), n, out); };
  v.xDlSym = [](sqlite3_vfs* s, void* h, const char* name) {
    return baseOf(s)->xDlSym(baseOf(s), h, name);
  };
  v.xDlClose = [](sqlite3_vfs* s, void* h) { baseOf(s)->xDlClose(baseOf(s), h); };
  v.xRandomness = [](sqlite3_vfs* s, int n, char* out) {
    return baseOf(s)->xRandomness(baseOf(s), n, out);
  };
  v.xSleep = [](sqlite3_vfs* s, int us) { return baseOf(s)->xSleep(baseOf(s), us); };
  v.xCurrentTime = [](sqlite3_vfs* s, double* t) { return baseOf(s)->xCurrentTime(baseOf(s), t); };
  v.xGetLastError = [](sqlite3_vfs* s, int n, char* out) {
    return baseOf(s)->xGetLastError(baseOf(s), n, out);
  };
  v.xCurrentTimeInt64 = [](sqlite3_vfs* s, sqlite3_int64* t) {
    return baseOf(s)->xCurrentTimeInt64(baseOf(s), t);
  };
  return v;
}

}  // namespace

const char* gatheringVfs() {
  static sqlite3_vfs vfs = makeVfs();
  static const bool registered = sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
  return registered ? vfs.zName : nullptr;
}

}  // namespace varno::store

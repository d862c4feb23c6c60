/*
 * Gives tests throwaway folders, a run context driven by strings, and a way to run code without
 * root's rights. A Console reads keys from one string stream and writes its screen to another,
 * while its printer is a file in its own folder; output is flushed before either is read back.
 * Tree records go through the stand's record buffer, which is filled first and then stored by
 * PUTREC.
 */
#include "test_support.h"

#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace varno::test {

TempDir::TempDir() {
  std::string tmpl = std::filesystem::temp_directory_path().string() + "/varno-test-XXXXXX";
  // mkdtemp writes the final name over the X's, so it needs a writable copy ending in a null.
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  if (mkdtemp(buf.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = buf.data();
}

TempDir::~TempDir() {
  std::error_code ec;
  // With an error code remove_all reports failure without throwing, which a destructor must not
  // do.
  std::filesystem::remove_all(path_, ec);
}

void TempDir::write(const std::string& name, const std::string& content) const {
  std::ofstream f(file(name), std::ios::binary);
  f << content;
}

std::string TempDir::read(const std::string& name) const { return readFile(file(name)); }

bool TempDir::has(const std::string& name) const { return std::filesystem::exists(file(name)); }

std::string readFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

Console::Console(const std::string& k)
    : in(k), out(scr, false), kbd(in, out), ctx(out, kbd, Settings{dir.path(), "LPT1"}) {
  ctx.settings.printerPath = dir.file("LPT1");
}

void Console::keys(const std::string& k) {
  // A script read to its end leaves the stream's end flag set, and new text would not be read
  // until it is cleared.
  in.clear();
  in.str(k);
}

std::string Console::screen(bool take) {
  out.flush();
  std::string s = scr.str();
  if (take) scr.str("");
  return s;
}

std::string Console::printer() {
  out.flush();
  return readFile(dir.file("LPT1"));
}

void Console::connectPrinter() { out.connectPrinter(ctx.settings.printerPath); }

int asPlainUser(const std::function<int()>& fn) {
  if (::geteuid() != 0) return fn();
  const passwd* pw = ::getpwnam("nobody");
  if (pw == nullptr) return -1;
  pid_t pid = ::fork();
  if (pid == 0) {
    // The group goes first, since a process that has given up root may no longer change it. Status
    // 255 is kept for a failed switch.
    if (::setresgid(pw->pw_gid, pw->pw_gid, pw->pw_gid) != 0 ||
        ::setresuid(pw->pw_uid, pw->pw_uid, pw->pw_uid) != 0 || ::geteuid() == 0)
      ::_exit(255);
    ::_exit(fn());
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status) == 255 ? -1 : WEXITSTATUS(status);
}

std::string lines(const std::string& screen) {
  std::string r;
  for (char c : screen)
    if (c != '\f') r += c;
  return r;
}

int count(const std::string& hay, const std::string& needle) {
  int n = 0;
  // Moving on by one finds overlaps: "aa" occurs twice in "aaa".
  for (std::size_t p = hay.find(needle); p != std::string::npos; p = hay.find(needle, p + 1)) ++n;
  return n;
}

std::string onScreen(const std::vector<std::string>& recs) {
  std::string s;
  for (const std::string& r : recs) {
    // "0TOTAL" gives two line ends and "TOTAL"; an empty record gives one line end.
    s += !r.empty() && r[0] == '0' ? "\n\n" : "\n";
    if (!r.empty()) s += r.substr(1);
  }
  return s;
}

void appendRecord(StandState& s, int group, int species, int status, int treeClass, float dbh,
                  float tpa, float cai, int yearCut) {
  TreeRecord& r = s.REC;
  r = TreeRecord{};
  r.ISEQ = s.NUMTRS + 1;
  r.ISG = group;
  r.ISPP = species;
  r.ISTAT = status;
  r.ITREECL = treeClass;
  r.IYRCUT = yearCut;
  r.DIABH = dbh;
  r.TREEFAC = tpa;
  r.BATREE = basalArea(dbh, tpa);
  r.CAI = cai;
  // The count rises only here, so the slot equals the ISEQ set above: with 4 records both are 5.
  PUTREC(s, ++s.NUMTRS);
}

}  // namespace varno::test

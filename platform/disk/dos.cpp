// Disk and system services on Linux as the program knew them from DOS: directory search
// with case-blind wildcard names, record files over POSIX descriptors with DOS result
// codes, the program's own path and Halt. No call here aborts or throws, except Halt.
#include "platform/disk/dos.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/console/chars.h"

namespace rw {

namespace {

// The upper case of a char as a char, for the listing's order.
char Upper(char c) { return static_cast<char>(UpperCase(static_cast<uint8_t>(c))); }

// Wildcard match without regard to case: '*' is any run of characters, '?' exactly one.
bool MatchesPattern(std::string_view pattern, std::string_view name) {
  if (pattern == "*.*") pattern = "*";  // everything, with or without an extension
  size_t p = 0, n = 0;
  size_t star = std::string_view::npos, star_n = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || SameCharAnyCase(pattern[p], name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      star_n = n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++star_n;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// A path split into the directory to look in ("." for a bare name) and the last part.
struct SplitPath {
  std::string dir;
  std::string base;
};

SplitPath Split(std::string_view path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return {".", std::string(path)};
  return {slash == 0 ? "/" : std::string(path.substr(0, slash)),
          std::string(path.substr(slash + 1))};
}

std::string Join(const std::string& dir, const std::string& base) {
  if (dir == ".") return base;
  return dir.back() == '/' ? dir + base : dir + "/" + base;
}

bool IsDirectory(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Names in a directory, sorted, without "." and ".."; false if it cannot be read.
bool ListNames(const std::string& dir, std::vector<std::string>& names) {
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return false;
  while (const dirent* e = readdir(d)) {
    const std::string_view name = e->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  closedir(d);
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const bool less_folded = std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return Upper(x) < Upper(y); });
    const bool more_folded = std::lexicographical_compare(
        b.begin(), b.end(), a.begin(), a.end(), [](char x, char y) { return Upper(x) < Upper(y); });
    return less_folded || (!more_folded && a < b);
  });
  return true;
}

// The path to use for a name: the name itself when it exists, otherwise the one entry
// of its directory that has the same name in another case, otherwise the name. Two
// entries that differ only in case are both strangers to a third spelling: picking one
// would erase or overwrite a file the user never named.
std::string Resolve(std::string_view name) {
  const std::string exact(name);
  struct stat st {};
  if (lstat(exact.c_str(), &st) == 0) return exact;
  const SplitPath parts = Split(name);
  std::vector<std::string> names;
  if (parts.base.empty() || !ListNames(parts.dir, names)) return exact;
  std::string found;
  for (const std::string& candidate : names) {
    if (!SameNameAnyCase(candidate, parts.base)) continue;
    if (!found.empty()) return exact;
    found = candidate;
  }
  return found.empty() ? exact : Join(parts.dir, found);
}

// The DOS code for a failed open, create, erase or rename of path.
int PathError(int err, const std::string& path) {
  switch (err) {
    case ENOENT:
      return IsDirectory(Split(path).dir) ? kIoFileNotFound : kIoPathNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return kIoPathNotFound;
    case EMFILE:
    case ENFILE:
      return kIoTooManyFiles;
    default:
      return kIoAccessDenied;
  }
}

uint8_t Attributes(const struct stat& st) {
  if (S_ISDIR(st.st_mode)) return kAttrDirectory;
  return static_cast<uint8_t>(kAttrArchive | ((st.st_mode & S_IWUSR) ? 0 : kAttrReadOnly));
}

void CloseIfOpen(RecordFile& f) {
  if (f.fd >= 0) close(f.fd);
  f.fd = -1;
  f.read_only = false;
}

// Bytes from the file position to the end, or -1 when the descriptor will not say.
long long BytesLeft(int fd) {
  struct stat st {};
  const off_t pos = lseek(fd, 0, SEEK_CUR);
  if (pos < 0 || fstat(fd, &st) != 0) return -1;
  return static_cast<long long>(st.st_size) - pos;
}

long long FileBytes(int fd) {
  struct stat st {};
  return fstat(fd, &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

int RecordSize(const RecordFile& f) { return std::max(f.record_size, 1); }

// Reads exactly n bytes unless the file ends or fails first; returns how many came.
size_t ReadFully(int fd, uint8_t* out, size_t n) {
  size_t got = 0;
  while (got < n) {
    const ssize_t r = read(fd, out + got, n - got);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    got += static_cast<size_t>(r);
  }
  return got;
}

// Writes n bytes within the write budget; the result code of the whole write.
int WriteBytes(Dos& d, RecordFile& f, const void* data, size_t n) {
  if (f.fd < 0) return kIoFileNotOpen;
  if (f.read_only) return kIoAccessDenied;
  size_t allowed = n;
  if (d.write_budget_bytes >= 0 && static_cast<unsigned long long>(d.write_budget_bytes) < n) {
    allowed = static_cast<size_t>(d.write_budget_bytes);
  }
  const auto* bytes = static_cast<const uint8_t*>(data);
  size_t put = 0;
  int result = kIoOk;
  while (put < allowed) {
    const ssize_t w = write(f.fd, bytes + put, allowed - put);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      // A full disk is the disk write error; anything else the device's own fault.
      const bool full = w == 0 || errno == ENOSPC || errno == EDQUOT;
      result = full ? kIoDiskWriteError : kIoDeviceWriteFault;
      break;
    }
    put += static_cast<size_t>(w);
  }
  if (d.write_budget_bytes >= 0) d.write_budget_bytes -= static_cast<long>(put);
  if (allowed < n) result = kIoDiskWriteError;
  return result;
}

// Counts a call of the step; true (with the planned code in io_result) when a failure
// is planned for this call, which then does nothing.
bool Fails(Dos& d, DiskStep step) {
  if (d.faults.empty()) return false;
  const int call = ++d.step_calls[static_cast<int>(step)];
  for (const DiskFault& f : d.faults) {
    if (f.step == step && (call == f.nth || (f.every && call > f.nth))) {
      d.io_result = f.code;
      return true;
    }
  }
  return false;
}

}  // namespace

void PlanDiskFault(Dos& d, DiskFault fault) {
  fault.nth += d.step_calls[static_cast<int>(fault.step)];
  d.faults.push_back(fault);
}

int DosVersionMajor(const Dos& d) { return d.version_major; }
int DosVersionMinor(const Dos& d) { return d.version_minor; }

void FindFirst(Dos& d, std::string_view pattern, uint8_t attr, SearchRec& s) {
  s = SearchRec{};
  s.pattern = std::string(pattern);
  s.wanted_attr = attr;
  if (Fails(d, DiskStep::Search)) return;
  const SplitPath parts = Split(pattern);
  std::vector<std::string> names;
  if (!ListNames(parts.dir, names)) {
    d.io_result = kIoPathNotFound;
    return;
  }
  for (const std::string& name : names) {
    if (!MatchesPattern(parts.base, name)) continue;
    struct stat st {};
    if (stat(Join(parts.dir, name).c_str(), &st) != 0) continue;  // a dangling link
    const bool wanted = S_ISREG(st.st_mode) || (S_ISDIR(st.st_mode) && (attr & kAttrDirectory));
    if (!wanted) continue;
    const long size = st.st_size > LONG_MAX ? LONG_MAX : static_cast<long>(st.st_size);
    s.matches.push_back(FoundFile{name, Attributes(st), size});
  }
  FindNext(d, s);
}

void FindNext(Dos& d, SearchRec& s) {
  if (s.next_match >= s.matches.size()) {
    d.io_result = kIoNoMoreFiles;
    return;
  }
  const FoundFile& found = s.matches[s.next_match++];
  s.name = found.name;
  s.attr = found.attr;
  s.size = found.size;
  d.io_result = kIoOk;
}

void FindClose(SearchRec& s) {
  s.matches.clear();
  s.next_match = 0;
}

std::string GetDir(Dos& /*d*/) {
  std::error_code ec;
  const std::filesystem::path cwd = std::filesystem::current_path(ec);
  return ec ? std::string() : cwd.string();
}

void Erase(Dos& d, std::string_view name) {
  if (Fails(d, DiskStep::Erase)) return;
  if (name.empty()) {
    d.io_result = kIoFileNotFound;
    return;
  }
  const std::string path = Resolve(name);
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) {
    d.io_result = PathError(errno, path);
  } else if (S_ISDIR(st.st_mode)) {
    d.io_result = kIoAccessDenied;
  } else {
    d.io_result = unlink(path.c_str()) == 0 ? kIoOk : PathError(errno, path);
  }
}

void Rename(Dos& d, std::string_view from, std::string_view to) {
  if (Fails(d, DiskStep::Rename)) return;
  if (from.empty() || to.empty()) {
    d.io_result = kIoFileNotFound;
    return;
  }
  const std::string source = Resolve(from);
  struct stat src {};
  if (lstat(source.c_str(), &src) != 0) {
    d.io_result = PathError(errno, source);
    return;
  }
  // Renaming onto another existing file is refused, as DOS did; a change of case only
  // is the same file.
  struct stat dst {};
  const std::string existing = Resolve(to);
  if (lstat(existing.c_str(), &dst) == 0 &&
      (dst.st_ino != src.st_ino || dst.st_dev != src.st_dev)) {
    d.io_result = kIoAccessDenied;
    return;
  }
  const std::string target(to);
  d.io_result = rename(source.c_str(), target.c_str()) == 0 ? kIoOk : PathError(errno, target);
}

int IOResult(Dos& d) {
  const int result = d.io_result;
  d.io_result = kIoOk;
  return result;
}

void Assign(RecordFile& f, std::string_view name) {
  CloseIfOpen(f);
  f.name = std::string(name);
}

void Reset(Dos& d, RecordFile& f, int record_size) {
  CloseIfOpen(f);
  f.record_size = std::max(record_size, 1);
  if (Fails(d, DiskStep::Open)) return;
  if (f.name.empty()) {
    d.io_result = kIoFileNotFound;
    return;
  }
  const std::string path = Resolve(f.name);
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    d.io_result = PathError(errno, path);
    return;
  }
  // Only regular files: a directory, a device or a pipe is never a plan file, and
  // opening a pipe would wait for a writer.
  if (!S_ISREG(st.st_mode)) {
    d.io_result = kIoAccessDenied;
    return;
  }
  f.fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (f.fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
    f.fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    f.read_only = f.fd >= 0;
  }
  d.io_result = f.fd >= 0 ? kIoOk : PathError(errno, path);
}

void Rewrite(Dos& d, RecordFile& f, int record_size) {
  CloseIfOpen(f);
  f.record_size = std::max(record_size, 1);
  if (Fails(d, DiskStep::Create)) return;
  if (f.name.empty()) {
    d.io_result = kIoPathNotFound;
    return;
  }
  const std::string path = Resolve(f.name);
  struct stat st {};
  if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    d.io_result = kIoAccessDenied;
    return;
  }
  f.fd = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  d.io_result = f.fd >= 0 ? kIoOk : PathError(errno, path);
}

void ReadRecord(Dos& d, RecordFile& f, void* record) {
  if (f.fd < 0) {
    d.io_result = kIoFileNotOpen;
    return;
  }
  if (Fails(d, DiskStep::Read)) return;
  const int size = RecordSize(f);
  if (BytesLeft(f.fd) < size) {
    d.io_result = kIoDiskReadError;
    return;
  }
  const off_t start = lseek(f.fd, 0, SEEK_CUR);
  if (ReadFully(f.fd, static_cast<uint8_t*>(record), static_cast<size_t>(size)) ==
      static_cast<size_t>(size)) {
    d.io_result = kIoOk;
  } else {
    // Bytes that were there and would not come are the device's fault; a file that
    // shrank meanwhile is merely short.
    lseek(f.fd, start, SEEK_SET);
    d.io_result = BytesLeft(f.fd) < size ? kIoDiskReadError : kIoDeviceReadFault;
  }
}

void WriteRecord(Dos& d, RecordFile& f, const void* record) {
  if (Fails(d, DiskStep::Write)) return;
  d.io_result = WriteBytes(d, f, record, static_cast<size_t>(RecordSize(f)));
}

void BlockRead(Dos& d, RecordFile& f, void* buffer, int count, int& blocks_read) {
  blocks_read = 0;
  if (f.fd < 0) {
    d.io_result = kIoFileNotOpen;
    return;
  }
  if (Fails(d, DiskStep::Read)) return;
  d.io_result = kIoOk;
  if (count <= 0) return;
  const long long size = RecordSize(f);
  const long long left = BytesLeft(f.fd);
  if (left < 0) {
    d.io_result = kIoDiskReadError;
    return;
  }
  const long long records = std::min<long long>(count, left / size);
  const size_t want = static_cast<size_t>(records * size);
  const off_t start = lseek(f.fd, 0, SEEK_CUR);
  const size_t got = ReadFully(f.fd, static_cast<uint8_t*>(buffer), want);
  blocks_read = static_cast<int>(got / static_cast<size_t>(size));
  if (got != want) {
    // The file shrank under us: keep the whole records and leave the rest unread.
    lseek(f.fd, start + static_cast<off_t>(blocks_read) * size, SEEK_SET);
  }
}

void BlockWrite(Dos& d, RecordFile& f, const void* buffer, int count) {
  if (Fails(d, DiskStep::Write)) return;
  if (f.fd >= 0 && count <= 0) {
    d.io_result = kIoOk;
    return;
  }
  const size_t bytes = static_cast<size_t>(std::max(count, 0)) * static_cast<size_t>(RecordSize(f));
  d.io_result = WriteBytes(d, f, buffer, bytes);
}

void Seek(Dos& d, RecordFile& f, long record) {
  if (f.fd < 0) {
    d.io_result = kIoFileNotOpen;
    return;
  }
  const long long bytes = FileBytes(f.fd);
  const long long size = RecordSize(f);
  if (record < 0 || bytes < 0 || record > bytes / size) {
    d.io_result = kIoDiskReadError;
    return;
  }
  d.io_result =
      lseek(f.fd, static_cast<off_t>(record * size), SEEK_SET) < 0 ? kIoDiskReadError : kIoOk;
}

bool Eof(Dos& d, RecordFile& f) {
  if (f.fd < 0) {
    d.io_result = kIoFileNotOpen;
    return true;
  }
  const long long left = BytesLeft(f.fd);
  if (left < 0) {
    d.io_result = kIoDiskReadError;
    return true;
  }
  d.io_result = kIoOk;
  return left <= 0;
}

long FileSize(Dos& d, RecordFile& f) {
  if (f.fd < 0) {
    d.io_result = kIoFileNotOpen;
    return 0;
  }
  const long long bytes = FileBytes(f.fd);
  if (bytes < 0) {
    d.io_result = kIoDiskReadError;
    return 0;
  }
  d.io_result = kIoOk;
  return static_cast<long>(bytes / RecordSize(f));
}

void Close(Dos& d, RecordFile& f) {
  if (f.fd < 0) {
    d.io_result = kIoFileNotOpen;
    return;
  }
  const int result = close(f.fd);
  f.fd = -1;
  f.read_only = false;
  d.io_result = result == 0 ? kIoOk : kIoDiskWriteError;
  // A close that fails has still let the file go.
  Fails(d, DiskStep::Close);
}

namespace {

// RenameOver of paths taken exactly as they are written.
void RenameExactlyOver(Dos& d, const std::string& source, const std::string& target) {
  if (Fails(d, DiskStep::Rename)) return;
  if (source.empty() || target.empty()) {
    d.io_result = kIoFileNotFound;
    return;
  }
  // Only a regular file is replaced: a pipe, a device or a link to one under the name is
  // no plan file, and the user was never asked about it.
  struct stat st {};
  if (stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    d.io_result = kIoAccessDenied;
    return;
  }
  d.io_result = rename(source.c_str(), target.c_str()) == 0 ? kIoOk : PathError(errno, target);
}

}  // namespace

void RenameOver(Dos& d, std::string_view from, std::string_view to) {
  RenameExactlyOver(d, from.empty() ? std::string() : Resolve(from),
                    to.empty() ? std::string() : Resolve(to));
}

void Commit(Dos& d, RecordFile& f) {
  if (f.fd < 0) {
    d.io_result = kIoFileNotOpen;
    return;
  }
  if (Fails(d, DiskStep::Commit)) return;
  // A file system that cannot sync (EINVAL) has nothing more to push out.
  d.io_result = fsync(f.fd) == 0 || errno == EINVAL ? kIoOk : kIoDiskWriteError;
}

std::string MakeTempFile(Dos& d, std::string_view beside) {
  if (Fails(d, DiskStep::Create)) return {};
  const SplitPath parts = Split(beside);
  // A leading '.' and a tail that no plan file and no other program's file has.
  const std::string stem =
      "." + parts.base.substr(0, 200) + std::string(kTempFileMark) + std::to_string(getpid()) + "-";
  // A file that is being replaced hands on its permissions (and its owners, where the
  // system lets us), so the renamed file is as private or as shared as the old one was.
  struct stat old {};
  const bool replacing = stat(std::string(beside).c_str(), &old) == 0 && S_ISREG(old.st_mode);
  for (int n = 0; n < 1000; ++n) {
    const std::string name = Join(parts.dir, stem + std::to_string(n));
    const int fd =
        open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, replacing ? 0600 : 0666);
    if (fd >= 0) {
      if (replacing) {
        // Owners that are not ours to give leave the file ours; the permissions follow.
        const int owners_kept = fchown(fd, old.st_uid, old.st_gid);
        static_cast<void>(owners_kept);
        fchmod(fd, old.st_mode & 0777);
      }
      close(fd);
      d.io_result = kIoOk;
      return name;
    }
    if (errno != EEXIST) {
      d.io_result = PathError(errno, name);
      return {};
    }
  }
  d.io_result = kIoAccessDenied;
  return {};
}

namespace {

// The process id in a name that MakeTempFile made, or 0 for any other name.
long TempFileProcess(std::string_view name) {
  const size_t mark = name.rfind(kTempFileMark);
  if (name.empty() || name.front() != '.' || mark == std::string_view::npos || mark < 2) return 0;
  const std::string_view tail = name.substr(mark + kTempFileMark.size());
  const size_t dash = tail.find('-');
  const auto digits = [](std::string_view t) {
    return !t.empty() && t.size() <= 9 &&
           std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (dash == std::string_view::npos || !digits(tail.substr(0, dash)) ||
      !digits(tail.substr(dash + 1))) {
    return 0;
  }
  return std::strtol(std::string(tail.substr(0, dash)).c_str(), nullptr, 10);
}

bool ProcessRuns(long pid) { return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM; }

}  // namespace

void RemoveStaleTempFiles(Dos& d, std::string_view beside) {
  // A save renames its file within a second; one whose process has gone and that has
  // not changed for a minute was cut off. A day without change is stale whatever the
  // process id says now, since ids come round again and a directory may be shared with
  // another machine, whose processes this one cannot see.
  constexpr long kGoneSeconds = 60;
  constexpr long kStaleSeconds = 24 * 60 * 60;
  const std::string dir = Split(beside).dir;
  std::vector<std::string> names;
  d.io_result = kIoOk;
  if (!ListNames(dir, names)) return;
  const time_t now = time(nullptr);
  for (const std::string& name : names) {
    const long pid = TempFileProcess(name);
    if (pid <= 0) continue;
    const std::string path = Join(dir, name);
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    const long age = static_cast<long>(now - st.st_mtime);
    if ((age >= kGoneSeconds && !ProcessRuns(pid)) || age >= kStaleSeconds) unlink(path.c_str());
  }
}

std::string LinkTarget(std::string_view name) {
  const std::string path(name);
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char* resolved = realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return path;
  std::string target(resolved);
  free(resolved);
  return target;
}

int ReplaceFile(Dos& d, std::string_view name, int record_size, const FileWriter& write) {
  const std::string target = LinkTarget(name);
  RemoveStaleTempFiles(d, target);
  IOResult(d);
  const std::string temp = MakeTempFile(d, target);
  int code = IOResult(d);
  if (code != kIoOk) return code;
  RecordFile f;
  Assign(f, temp);
  Rewrite(d, f, record_size);
  code = IOResult(d);
  if (code == kIoOk) code = write(d, f);
  if (code == kIoOk) {
    Commit(d, f);
    code = IOResult(d);
  }
  if (f.fd >= 0) {
    Close(d, f);
    const int closed = IOResult(d);
    if (code == kIoOk) code = closed;
  }
  // The name as the caller means it, never another file's in another case: a twin that
  // differs only in case is not the file being replaced.
  if (code == kIoOk) {
    RenameExactlyOver(d, temp, target);
    code = IOResult(d);
  }
  if (code != kIoOk) {
    Erase(d, temp);
    IOResult(d);
  }
  return code;
}

std::string ProgramPath() {
  std::string path(256, '\0');
  for (;;) {
    const ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
    if (n < 0) return {};
    if (static_cast<size_t>(n) < path.size()) {
      path.resize(static_cast<size_t>(n));
      return path;
    }
    if (path.size() >= 65536) return {};
    path.resize(path.size() * 2);
  }
}

void Halt(int code) { throw ProgramExit{code}; }

}  // namespace rw

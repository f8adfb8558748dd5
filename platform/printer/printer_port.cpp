// The printer ports (see printer_port.h). Every descriptor is non-blocking and every
// wait is a poll with the stall limit, so a printer that takes nothing or a command that
// never reads ends in a prompt, not a hang. A command's pipe keeps its read end open here
// until the command has ended: a write never meets a pipe without readers (no SIGPIPE,
// no EPIPE), and what the command left unread can be counted, so a command that ends
// early is a fault to report whatever the size of the page.
#include "platform/printer/printer_port.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace rw {

namespace {

constexpr unsigned kUsbCharMajor = 180;
constexpr size_t kChunkBytes = 16 * 1024;

using Clock = std::chrono::steady_clock;

std::string Describe(std::string_view what, int error) {
  return std::string(what) + ": " + std::strerror(error);
}

class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() { Close(); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

// A print command started in its own process group; stopped and reaped whenever it is
// let go without having finished.
class Child {
 public:
  ~Child() { Stop(); }
  bool Start(const std::string& command, int stdin_fd, int& error) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, stdin_fd, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawnattr_setflags(
        &attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    char sh[] = "sh", dash_c[] = "-c";
    std::string line = command;
    char* argv[] = {sh, dash_c, line.data(), nullptr};
    error = posix_spawn(&pid_, "/bin/sh", &actions, &attr, argv, environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) pid_ = -1;
    return error == 0;
  }
  // True once the command has ended, with its wait status; does not wait.
  bool Ended(int& status) {
    if (pid_ <= 0) return true;
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == 0 || (done < 0 && errno == EINTR)) return false;
    pid_ = -1;
    return true;
  }
  // Waits until the command ends or the deadline passes; true with its wait status.
  bool WaitUntil(Clock::time_point deadline, int& status) {
    while (pid_ > 0) {
      const pid_t done = waitpid(pid_, &status, WNOHANG);
      if (done == pid_ || (done < 0 && errno != EINTR)) {
        pid_ = -1;
        return done > 0;
      }
      if (Clock::now() >= deadline) return false;
      poll(nullptr, 0, 10);
    }
    return false;
  }
  void Stop() {
    if (pid_ <= 0) return;
    kill(-pid_, SIGTERM);
    int status = 0;
    if (!WaitUntil(Clock::now() + std::chrono::seconds(2), status) && pid_ > 0) {
      kill(-pid_, SIGKILL);
      while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
      }
      pid_ = -1;
    }
  }

 private:
  pid_t pid_ = -1;
};

// Writes bytes to a descriptor, polling while it is full; stops on an error, when it
// takes nothing for stall_ms, or when gone says the reader has ended. Returns the errno
// (ETIMEDOUT for a stall, EPIPE for a reader gone), 0 when done.
int WriteAll(int fd, std::string_view bytes, size_t& done, int stall_ms,
             const std::function<void(size_t)>& sent, const std::function<bool()>& gone = {}) {
  constexpr int kLookMs = 20;  // how often a full pipe's reader is looked at
  auto stalled_since = Clock::now();
  while (done < bytes.size()) {
    const size_t n = std::min(kChunkBytes, bytes.size() - done);
    const ssize_t wrote = ::write(fd, bytes.data() + done, n);
    if (wrote > 0) {
      done += size_t(wrote);
      stalled_since = Clock::now();
      if (sent) sent(done);
      continue;
    }
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return errno;
    if (gone && gone()) return EPIPE;
    const auto waited =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - stalled_since);
    const int left = stall_ms - int(waited.count());
    if (left <= 0) return ETIMEDOUT;
    pollfd p{fd, POLLOUT, 0};
    const int ready = poll(&p, 1, gone ? std::min(left, kLookMs) : left);
    if (ready < 0 && errno != EINTR) return errno;
  }
  return 0;
}

bool IsCharDevice(const std::string& path, struct stat* st = nullptr) {
  struct stat s {};
  if (::stat(path.c_str(), &s) != 0) return false;
  if (st != nullptr) *st = s;
  return S_ISCHR(s.st_mode);
}

// What a parallel printer's status says is wrong, or empty when it can take the page.
std::string LineProblem(uint8_t bios) {
  switch (PrinterStatusOf(bios)) {
    case kPrinterOutOfPaper:
      return "The printer is out of paper.";
    case kPrinterNotSelected:
      return "The printer is offline.";
    case kPrinterIoError:
      return "The printer reports an error.";
    default:
      return {};
  }
}

// The status lines of an open device; nullopt when it has none.
std::optional<uint8_t> DeviceLines(int fd) {
  int lines = 0;
  if (ioctl(fd, LPGETSTATUS, &lines) != 0) return std::nullopt;
  struct stat s {};
  const bool usb = fstat(fd, &s) == 0 && major(s.st_rdev) == kUsbCharMajor;
  return BiosStatusFromLines(static_cast<uint8_t>(lines), usb);
}

SendResult SendToDevice(const Destination& d, std::string_view bytes, size_t from, int stall_ms,
                        const std::function<void(size_t)>& sent) {
  SendResult r;
  r.resume_at = from;
  Fd fd(::open(d.target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd.valid()) {
    r.problem = Describe("Cannot reach the printer at " + d.target, errno);
    return r;
  }
  if (const auto bios = DeviceLines(fd.get())) {
    r.problem = LineProblem(*bios);
    if (!r.problem.empty()) return r;
  }
  // A serial line passes the bytes as they are, whatever its settings did to output.
  termios saved{};
  const bool tty = tcgetattr(fd.get(), &saved) == 0;
  if (tty) {
    termios raw = saved;
    raw.c_oflag &= ~tcflag_t(OPOST);
    tcsetattr(fd.get(), TCSANOW, &raw);
  }
  size_t done = from;
  const int error = WriteAll(fd.get(), bytes, done, stall_ms, sent);
  if (tty) tcsetattr(fd.get(), TCSADRAIN, &saved);
  r.resume_at = done;
  if (error == 0) {
    r.ok = true;
  } else if (error == ETIMEDOUT) {
    r.problem = "The printer is not taking the page.";
  } else {
    r.problem = Describe("Cannot write to " + d.target, error);
  }
  return r;
}

SendResult SendToFile(const Destination& d, std::string_view bytes, int stall_ms,
                      const std::function<void(size_t)>& sent) {
  SendResult r;
  Fd fd(::open(d.target.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK,
               0666));
  if (!fd.valid()) {
    r.problem = Describe("Cannot open " + d.target, errno);
    return r;
  }
  struct stat before {};
  const bool sized = fstat(fd.get(), &before) == 0;
  size_t done = 0;
  int error = WriteAll(fd.get(), bytes, done, stall_ms, sent);
  if (error == 0 && ::fsync(fd.get()) != 0 && errno != EINVAL && errno != EROFS) error = errno;
  if (error == 0) {
    r.ok = true;
    return r;
  }
  // Leave the file as it was, so trying again does not append half a page.
  if (sized && S_ISREG(before.st_mode) && ::ftruncate(fd.get(), before.st_size) != 0) {
    error = error == 0 ? errno : error;
  }
  r.problem = Describe("Cannot write to " + d.target, error);
  return r;
}

SendResult SendToCommand(const Destination& d, std::string_view bytes, int stall_ms,
                         const std::function<void(size_t)>& sent) {
  SendResult r;
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) {
    r.problem = Describe("Cannot start the print command", errno);
    return r;
  }
  // The read end stays open here until the command has ended (see the top of the file).
  Fd reader(ends[0]), writer(ends[1]);
  fcntl(writer.get(), F_SETFL, fcntl(writer.get(), F_GETFL) | O_NONBLOCK);
  Child child;
  int error = 0;
  if (!child.Start(d.target, reader.get(), error)) {
    r.problem = Describe("Cannot start the print command", error);
    return r;
  }
  int status = 0;
  bool ended = false;
  size_t done = 0;
  error = WriteAll(writer.get(), bytes, done, stall_ms, sent,
                   [&] { return ended = ended || child.Ended(status); });
  writer.Close();  // the end of the page
  if (error == ETIMEDOUT) {
    r.problem = "The print command is not taking the page.";
    return r;
  }
  if (error != 0 && error != EPIPE) {
    r.problem = Describe("Cannot feed the print command", error);
    return r;
  }
  if (!ended && !child.WaitUntil(Clock::now() + std::chrono::milliseconds(stall_ms), status)) {
    r.problem = "The print command has not finished.";
    return r;
  }
  int unread = 0;
  if (ioctl(reader.get(), FIONREAD, &unread) != 0) unread = 0;
  const bool took_all = done == bytes.size() && unread == 0;
  // A command that failed says why by its exit status, even when it went before it had
  // read the page.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    r.ok = took_all;
    if (!took_all) {
      r.problem = "The print command stopped before it had the page (it took " +
                  std::to_string(done - size_t(unread)) + " of " + std::to_string(bytes.size()) +
                  " bytes).";
    }
  } else if (WIFEXITED(status)) {
    r.problem =
        "The print command failed (exit status " + std::to_string(WEXITSTATUS(status)) + ").";
  } else {
    r.problem = "The print command was stopped by signal " + std::to_string(WTERMSIG(status)) + ".";
  }
  return r;
}

}  // namespace

std::string_view PortVariable(PrinterPort port) {
  switch (port) {
    case PrinterPort::Lpt2:
      return "ROOMWISE_LPT2";
    case PrinterPort::Com1:
      return "ROOMWISE_COM1";
    case PrinterPort::Com2:
      return "ROOMWISE_COM2";
    default:
      return "ROOMWISE_LPT1";
  }
}

std::optional<std::string> LookUpVariable(const EnvironmentLookup& environment,
                                          std::string_view name) {
  if (environment) return environment(name);
  if (const char* set = std::getenv(std::string(name).c_str())) return std::string(set);
  return std::nullopt;
}

PrinterOptions PrinterOptionsFrom(const EnvironmentLookup& environment) {
  const std::optional<std::string> compression =
      LookUpVariable(environment, kPclCompressionVariable);
  return {.pcl_compression = compression && !compression->empty() && *compression != "0"};
}

Destination ResolveDestination(PrinterPort port, const EnvironmentLookup& environment) {
  const std::optional<std::string> value = LookUpVariable(environment, PortVariable(port));
  Destination d;
  if (value && !value->empty()) {
    if ((*value)[0] == '|') {
      d.kind = Destination::Kind::Command;
      d.target = value->substr(1);
    } else {
      d.target = *value;
      d.kind = IsCharDevice(d.target) ? Destination::Kind::Device : Destination::Kind::File;
    }
    return d;
  }
  switch (port) {
    case PrinterPort::Lpt1:
      d.target = IsCharDevice("/dev/usb/lp0") ? "/dev/usb/lp0" : "/dev/lp0";
      break;
    case PrinterPort::Lpt2:
      d.target = "/dev/lp1";
      break;
    case PrinterPort::Com1:
      d.target = "/dev/ttyS0";
      break;
    case PrinterPort::Com2:
      d.target = "/dev/ttyS1";
      break;
  }
  return d;
}

int PrinterStatusOf(uint8_t s) {
  if ((s & 0xB8) == 0x90) return kPrinterReady;
  if (s & kBiosOutOfPaper) return kPrinterOutOfPaper;
  if (!(s & kBiosNotBusy)) return kPrinterBusy;
  if (!(s & kBiosSelected)) return kPrinterNotSelected;
  return kPrinterIoError;
}

uint8_t BiosStatusFromLines(uint8_t lines, bool usb_printer) {
  uint8_t bios = static_cast<uint8_t>((lines & 0xF8) ^ (LP_PERRORP | LP_PACK));
  if (usb_printer) bios |= kBiosNotBusy;
  return bios;
}

uint8_t DestinationStatus(const Destination& d) {
  switch (d.kind) {
    case Destination::Kind::Command:
      return kBiosReady;
    case Destination::Kind::File: {
      struct stat s {};
      if (::stat(d.target.c_str(), &s) == 0) {
        return S_ISDIR(s.st_mode) || ::access(d.target.c_str(), W_OK) != 0 ? kBiosUnreachable
                                                                           : kBiosReady;
      }
      // A file still to be made: ready when its folder takes it.
      const size_t slash = d.target.rfind('/');
      const std::string folder = slash == std::string::npos ? "."
                                 : slash == 0               ? "/"
                                                            : d.target.substr(0, slash);
      return ::access(folder.c_str(), W_OK) == 0 ? kBiosReady : kBiosUnreachable;
    }
    case Destination::Kind::Device:
      break;
  }
  Fd fd(::open(d.target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd.valid()) return kBiosUnreachable;
  return DeviceLines(fd.get()).value_or(kBiosReady);
}

SendResult SendToDestination(const Destination& d, std::string_view bytes, size_t from,
                             int stall_ms, const std::function<void(size_t)>& sent) {
  stall_ms = std::max(stall_ms, 1);
  switch (d.kind) {
    case Destination::Kind::Device:
      return SendToDevice(d, bytes, std::min(from, bytes.size()), stall_ms, sent);
    case Destination::Kind::File:
      return SendToFile(d, bytes, stall_ms, sent);
    case Destination::Kind::Command:
      return SendToCommand(d, bytes, stall_ms, sent);
  }
  return {};
}

}  // namespace rw

// A print server of the test's own (tests/support/private_cups.bash sets it up): started
// in the foreground in a temporary folder, listening on a socket there, the process's
// CUPS_SERVER pointing at it for the test's length (and HOME at the folder, so that no
// printer choice of the person running the tests counts). Printers added here copy
// each job into the folder, where the test reads it. The server is stopped by its
// process id at the end, or when the test takes it away mid-session.
#pragma once

#include <cups/cups.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/page_ink.h"
#include "tests/support/temp_dir.h"

namespace rw::test {

// Sets a variable of the process (or unsets it, for nothing) and puts it back after.
class EnvironmentVariable {
 public:
  EnvironmentVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    Set(value);
  }
  ~EnvironmentVariable() { Set(old_); }
  EnvironmentVariable(const EnvironmentVariable&) = delete;
  EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

 private:
  void Set(const std::optional<std::string>& value) {
    if (value) {
      setenv(name_, value->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  const char* name_;
  std::optional<std::string> old_;
};

// True when something accepts connections on the socket.
inline bool Listening(const std::string& socket_path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  socket_path.copy(addr.sun_path, sizeof addr.sun_path - 1);
  const bool up = connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
  close(fd);
  return up;
}

// Waits up to timeout_ms for the condition.
template <typename Condition>
bool WaitFor(Condition done, int timeout_ms) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

class PrivateCups {
 public:
  // The server's program; empty when it is not installed, and the test skips.
  static std::string ServerProgram() {
    std::string out;
    if (RunProgram({"bash", Script(), "cupsd"}, &out) != 0) return {};
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }

  PrivateCups() : server_(ServerProgram()) {
    if (server_.empty()) return;
    // The library reads CUPS_SERVER once and keeps it: have it read again.
    cupsSetServer(nullptr);
    if (RunProgram({"bash", Script(), "config", dir_.path().string()}) != 0) return;
    Start();
  }
  ~PrivateCups() {
    Stop();
    cupsSetServer(nullptr);
  }
  PrivateCups(const PrivateCups&) = delete;
  PrivateCups& operator=(const PrivateCups&) = delete;

  bool running() const { return pid_ > 0 && Listening(socket_); }
  const std::string& socket() const { return socket_; }
  const TempDir& dir() const { return dir_; }

  // A printer of the test backend, the server's default when asked.
  bool AddPrinter(const std::string& name, bool make_default = false) {
    if (Admin("lpadmin", {"-p", name, "-v", "roomwise:/", "-m", "raw", "-E"}) != 0) return false;
    return !make_default || Admin("lpadmin", {"-d", name}) == 0;
  }
  // One of the server's administration programs (cupsdisable, cupsreject ...), which
  // lie beside the server.
  int Admin(const std::string& program, std::vector<std::string> args) const {
    args.insert(args.begin(), (std::filesystem::path(server_).parent_path() / program).string());
    std::string quiet;
    return RunProgram(args, &quiet);
  }

  // Takes the server away, as a desktop whose print service stops.
  void Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }

  struct Job {
    std::string pdf, title;
  };
  // Job n (from 1) once the printer has written it, waiting up to timeout_ms.
  std::optional<Job> WaitForJob(int n, int timeout_ms = 30000) const {
    const std::string name = "jobs/job-" + std::to_string(n);
    if (!WaitFor([&] { return std::filesystem::exists(dir_ / (name + ".pdf")); }, timeout_ms)) {
      return std::nullopt;
    }
    return Job{dir_.read(name + ".pdf"), dir_.read(name + ".title")};
  }
  // How many jobs the printers have written.
  int Jobs() const {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir_ / "jobs")) {
      n += e.path().extension() == ".pdf";
    }
    return n;
  }

 private:
  static std::string Script() {
    return std::string(ROOMWISE_SOURCE_DIR) + "/tests/support/private_cups.bash";
  }

  void Start() {
    const std::string conf = (dir_ / "cupsd.conf").string();
    const std::string files = (dir_ / "cups-files.conf").string();
    const std::string log = (dir_ / "cupsd.out").string();
    pid_ = fork();
    if (pid_ == 0) {
      if (freopen(log.c_str(), "a", stdout) == nullptr || dup2(1, 2) < 0) _exit(127);
      execl(server_.c_str(), "cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(), nullptr);
      _exit(127);
    }
    if (!WaitFor([&] { return Listening(socket_); }, 20000)) Stop();
  }

  TempDir dir_;
  std::string server_;
  std::string socket_ = (dir_ / "cups.sock").string();
  EnvironmentVariable server_variable_{"CUPS_SERVER", socket_};
  EnvironmentVariable home_{"HOME", dir_.path().string()};
  EnvironmentVariable lpdest_{"LPDEST", std::nullopt};
  EnvironmentVariable printer_{"PRINTER", std::nullopt};
  pid_t pid_ = -1;
};

}  // namespace rw::test

// The print system through its library: one connection a call, to the server the
// library names (CUPS_SERVER, its client.conf, else the local one), with a bounded wait
// for every answer. Destinations come from the server itself; a stopped destination
// would quietly hold a job for ever, so it is refused here like one that takes none.
// The library ignores SIGPIPE from its first connection on, so a server that goes while
// a job is written is a failed write, never the end of the program.
#include "platform/print_system/print_system.h"

#include <cups/cups.h>

#include <algorithm>
#include <memory>

namespace rw {

namespace {

// How long the server may take to connect, or to answer a request.
constexpr int kConnectTimeoutMs = 15000;
constexpr double kAnswerTimeoutS = 30.0;
// The bytes of one write of the document.
constexpr size_t kChunk = 1 << 16;
// A job's title, cut to a length any server takes.
constexpr size_t kTitleMax = 64;

// Outside text made fit for a screen line: bounded, and control characters shown as '?'.
std::string Bounded(std::string_view text, size_t most) {
  std::string out(text.substr(0, most));
  for (char& c : out) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127) c = '?';
  }
  return out;
}

std::string LastError() {
  const char* why = cupsLastErrorString();
  return Bounded(why != nullptr && *why != '\0' ? why : "no answer", kPrintSystemReasonMax);
}

struct HttpClose {
  void operator()(http_t* http) const { httpClose(http); }
};
using Connection = std::unique_ptr<http_t, HttpClose>;

struct DestFree {
  void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
using Dest = std::unique_ptr<cups_dest_t, DestFree>;

struct InfoFree {
  void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};
using DestInfo = std::unique_ptr<cups_dinfo_t, InfoFree>;

Connection Connect() {
  int cancel = 0;
  Connection http(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                               kConnectTimeoutMs, &cancel));
  if (http) httpSetTimeout(http.get(), kAnswerTimeoutS, nullptr, nullptr);
  return http;
}

const char* Option(const cups_dest_t& dest, const char* name) {
  return cupsGetOption(name, dest.num_options, dest.options);
}

// The destination by name (empty: the default), or why there is none to use.
Dest NamedDest(http_t* http, std::string_view name, std::string& trouble) {
  if (!name.empty() && !UsableDestinationName(name)) {
    trouble = "The destination's name is not one the print system gives.";
    return nullptr;
  }
  const std::string wanted(name);
  Dest dest(cupsGetNamedDest(http, wanted.empty() ? nullptr : wanted.c_str(), nullptr));
  if (!dest) trouble = LastError();
  return dest;
}

// Why a destination as the server describes it would not print a job now.
std::optional<std::string> StateTrouble(const cups_dest_t& dest) {
  const char* state = Option(dest, "printer-state");
  if (state != nullptr && std::string_view(state) == "5") {
    const char* reasons = Option(dest, "printer-state-reasons");
    std::string why = "The destination is stopped";
    if (reasons != nullptr && std::string_view(reasons) != "none") {
      why += std::string(" (") + reasons + ")";
    }
    return Bounded(why + ".", kPrintSystemReasonMax);
  }
  const char* accepting = Option(dest, "printer-is-accepting-jobs");
  if (accepting != nullptr && std::string_view(accepting) == "false") {
    return "The destination is not accepting jobs.";
  }
  return std::nullopt;
}

bool Refused(ipp_status_t status) { return status > IPP_STATUS_OK_EVENTS_COMPLETE; }

}  // namespace

PrintDestinations ListPrintDestinations() {
  PrintDestinations out;
  const Connection http = Connect();
  if (!http) {
    out.reason = LastError();
    return out;
  }
  cups_dest_t* dests = nullptr;
  const int n = cupsGetDests2(http.get(), &dests);
  out.running = true;
  for (int i = 0; i < n; ++i) {
    const cups_dest_t& d = dests[i];
    // An instance is a set of options on a destination, not a printer of its own.
    if (d.instance != nullptr || d.name == nullptr || !UsableDestinationName(d.name)) continue;
    out.destinations.push_back({d.name, d.is_default != 0});
  }
  cupsFreeDests(n, dests);
  return out;
}

std::optional<std::string> DestinationTrouble(std::string_view name) {
  const Connection http = Connect();
  if (!http) return LastError();
  std::string trouble;
  const Dest dest = NamedDest(http.get(), name, trouble);
  if (!dest) return trouble;
  return StateTrouble(*dest);
}

std::optional<std::string> SendPdfJob(std::string_view name, std::string_view title,
                                      std::string_view pdf) {
  const Connection http = Connect();
  if (!http) return LastError();
  std::string trouble;
  const Dest dest = NamedDest(http.get(), name, trouble);
  if (!dest) return trouble;
  if (auto why = StateTrouble(*dest)) return why;
  const DestInfo info(cupsCopyDestInfo(http.get(), dest.get()));
  if (!info) return LastError();

  const std::string job_title = Bounded(title, kTitleMax);
  // The page is drawn at true size: the printer must not fit it to its paper.
  cups_option_t* options = nullptr;
  const int n = cupsAddOption("print-scaling", "none", 0, &options);
  int job = 0;
  const ipp_status_t created =
      cupsCreateDestJob(http.get(), dest.get(), info.get(), &job, job_title.c_str(), n, options);
  cupsFreeOptions(n, options);
  if (Refused(created) || job <= 0) return LastError();

  bool sent = cupsStartDestDocument(http.get(), dest.get(), info.get(), job, job_title.c_str(),
                                    CUPS_FORMAT_PDF, 0, nullptr, 1) == HTTP_STATUS_CONTINUE;
  for (size_t at = 0; sent && at < pdf.size(); at += kChunk) {
    const std::string_view chunk = pdf.substr(at, kChunk);
    sent = cupsWriteRequestData(http.get(), chunk.data(), chunk.size()) == HTTP_STATUS_CONTINUE;
  }
  std::optional<std::string> why;
  if (!sent) why = LastError();
  // Finishing also reads the server's answer when the writes failed.
  if (Refused(cupsFinishDestDocument(http.get(), dest.get(), info.get())) && !why) {
    why = LastError();
  }
  if (why) cupsCancelDestJob(http.get(), dest.get(), job);
  return why;
}

}  // namespace rw

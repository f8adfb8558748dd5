// The page's entry: the program in a browser. The plan folder and the settings live in
// the browser's storage; the settings file stands in for the program file that the
// desktop writes them into; printouts become PNG pages to download; then the program
// runs as on the desktop (run_program.h).
#include <unistd.h>

#include <cstdio>
#include <string>

#include "app/browser_plans.h"
#include "app/plan_export.h"
#include "app/run_program.h"
#include "platform/backends/web_backend.h"
#include "settings/settings_file.h"

namespace {

constexpr const char* kPlanFolder = "/plans";
constexpr const char* kSettingsFolder = "/settings";
constexpr const char* kSettingsFile = "/settings/ROOMWISE.SET";

// The printout as the export draws it on the laser printer's page at 150 dpi, offered
// as a PNG named after the plan.
void DownloadPrintout(rw::WebBackend& backend, rw::Program& p) {
  rw::ExportSettings page;
  page.format = rw::ExportFormat::Png;
  page.scaled_printout = p.print.scaled_printout;
  page.print_scale_x = p.settings.horizontal_print_scale;
  page.print_scale_y = p.settings.vertical_print_scale;
  const std::string png = rw::KeptPagePng(rw::DrawExportPage(p.plan, page));
  if (png.empty()) return;
  const std::string name = p.current_plan_name.empty() ? "PLAN" : p.current_plan_name;
  backend.OfferDownload(name + ".png", png, "image/png");
}

}  // namespace

int main() {
  if (!rw::OpenBrowserStorage({kPlanFolder, kSettingsFolder})) {
    std::fprintf(stderr, "roomwise: the browser keeps no files; plans last as long as the page\n");
  }
  if (chdir(kPlanFolder) != 0) return 1;
  // Without it the defaults hold, and saving settings says that it failed.
  if (!rw::LoadSettingsFile(kSettingsFile)) {
    std::fprintf(stderr, "roomwise: %s cannot be written\n", kSettingsFile);
  }
  rw::WebBackend backend({kPlanFolder, kSettingsFolder});
  rw::ProgramStart start;
  start.program_path = kSettingsFile;
  start.prepare = [&backend](rw::Program& p) {
    p.print.to_file = [&backend](rw::Program& q) { DownloadPrintout(backend, q); };
    backend.requests.current_plan_file = [&p] { return rw::CurrentPlanFile(p); };
    backend.requests.keep_upload = [](std::string_view name, std::string_view bytes) {
      rw::Dos d;
      return rw::KeepUploadedPlan(d, name, bytes);
    };
    backend.requests.max_upload_bytes = rw::kMaxUploadBytes;
  };
  // The window closes as the program ends; the page stays, showing the farewell.
  start.ended = [&backend](rw::Program& p) { backend.present(p.pc); };
  const int code = rw::RunOnBackend(backend, start);
  backend.Ended(code);
  return code;
}

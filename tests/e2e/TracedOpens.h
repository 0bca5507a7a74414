#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace drillbook::e2e {

// The files a strace log of openat calls (with -y) shows opened.
std::vector<std::string> OpenedFiles(const std::filesystem::path& log);

// The files a traced host may open: those inside the lesson and the folders the run gives it
// (its private folder, the programs' own folder), and what any such program needs to run:
// libraries and plug-ins, the recogniser's models, locales, fonts, Qt's, GStreamer's, PulseAudio's
// and the system's configuration, the process's own /proc and /sys entries, and the sanitizers'
// suppression files. Everything else (a system file a page names, a file beside the lesson) is not.
class TraceAllowList {
  public:
    explicit TraceAllowList(std::vector<std::filesystem::path> folders);

    bool Allows(const std::string& file) const;

  private:
    std::vector<std::string> folders_;
    std::vector<std::string> files_;
};

}  // namespace drillbook::e2e

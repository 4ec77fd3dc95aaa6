// SPDX-License-Identifier: GPL-2.0-or-later
// `tintbox convert` of a 9,999-row page to a PNG picture, through the real
// program: its time from start to end, its processor time, and its peak
// resident memory, beside the same page converted to XBin (the program, the
// file and the page with no picture), whose difference is what the picture
// itself takes.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Figures.h"
#include "Process.h"

namespace tintbox::bench {

namespace {

constexpr int PictureRows = 9999;
constexpr int PictureColumns = 80;
constexpr int Runs = 5;

constexpr double TimeGoalSeconds = 0.7;
// The program with the page and its file come to about 7 MB; the picture
// adds a fixed few.
constexpr double PeakGoalMB = 12.0;
constexpr double PictureShareGoalMB = 4.0;

constexpr const char* TimeName = "convert to PNG, 9,999 rows: time";
constexpr const char* PeakName = "convert to PNG, 9,999 rows: peak memory";
constexpr const char* ShareName = "convert to PNG: memory past convert to XBin";

// A page that looks like drawn art to the compressor: runs of shading,
// blocks, lines and letters in runs of colours, a row often the one above
// with a few changes, and blank stretches. As binary text: character and
// attribute for every cell, 80 to a row.
std::string ArtLikeBinaryText() {
  constexpr std::array<uint8_t, 16> glyphs = {0xB0, 0xB1, 0xB2, 0xDB, 0xDC, 0xDF, 0xDD, 0xDE,
                                             0xC4, 0xCD, 0xB3, 0xBA, 'a',  'r',  't',  '.'};
  uint32_t seed = 12345;
  auto next = [&seed](uint32_t below) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % below;
  };
  std::string bytes;
  bytes.reserve(static_cast<size_t>(PictureRows) * PictureColumns * 2);
  std::string row(PictureColumns * 2, '\0');
  for (int y = 0; y < PictureRows; ++y) {
    const bool fresh = y == 0 || next(3) == 0;
    int x = 0;
    while (x < PictureColumns) {
      const int run = 1 + static_cast<int>(next(12));
      const bool blank = next(5) < 2;
      const uint8_t glyph = blank ? ' ' : glyphs[next(glyphs.size())];
      const uint8_t attribute = blank ? 0x07 : static_cast<uint8_t>(next(8) << 4 | next(16));
      const bool change = fresh || next(6) == 0;
      for (int i = 0; i < run && x < PictureColumns; ++i, ++x)
        if (change) {
          row[static_cast<size_t>(x) * 2] = static_cast<char>(glyph);
          row[static_cast<size_t>(x) * 2 + 1] = static_cast<char>(attribute);
        }
    }
    bytes += row;
  }
  return bytes;
}

struct ConvertRun {
  double seconds = 0;
  double cpuSeconds = 0;
  long peakKB = 0;
  bool ok = false;
};

// One `tintbox convert IN OUT` in the directory, its standard error thrown
// away, started through the small launcher so that its peak memory is its own.
ConvertRun RunConvert(const std::string& dir, const std::string& in, const std::string& out) {
  ConvertRun result;
  const std::string launcher = ProgramPath("tintbox_peak_of");
  const std::string program = ProgramPath("tintbox");
  int report[2];
  if (pipe(report) != 0) return result;
  const Clock::time_point start = Clock::now();
  const pid_t pid = fork();
  if (pid < 0) {
    close(report[0]);
    close(report[1]);
    return result;
  }
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, STDERR_FILENO);
    dup2(report[1], STDOUT_FILENO);
    close(report[0]);
    close(report[1]);
    execl(launcher.c_str(), launcher.c_str(), program.c_str(), "convert", in.c_str(), out.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(report[1]);
  std::string line;
  char chunk[128];
  for (ssize_t n; (n = read(report[0], chunk, sizeof chunk)) != 0;)
    if (n > 0) line.append(chunk, static_cast<size_t>(n));
    else if (errno != EINTR) break;
  close(report[0]);
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return result;
  result.seconds = Milliseconds(Clock::now() - start) / 1000.0;
  long peakKB = 0, userUs = 0, systemUs = 0;
  int programStatus = 0;
  if (std::sscanf(line.c_str(), "%ld %ld %ld %d", &peakKB, &userUs, &systemUs, &programStatus) != 4)
    return result;
  result.cpuSeconds = static_cast<double>(userUs + systemUs) / 1e6;
  result.peakKB = peakKB;
  result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && WIFEXITED(programStatus) &&
              WEXITSTATUS(programStatus) == 0;
  return result;
}

// The width and height a PNG file's header gives, or 0 and 0.
std::pair<uint32_t, uint32_t> PngSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::array<unsigned char, 24> head{};
  if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return {0, 0};
  auto word = [&head](size_t at) {
    return static_cast<uint32_t>(head[at]) << 24 | static_cast<uint32_t>(head[at + 1]) << 16 |
           static_cast<uint32_t>(head[at + 2]) << 8 | head[at + 3];
  };
  return {word(16), word(20)};
}

}  // namespace

void MeasurePictureConvert() {
  auto missAll = [](const std::string& why) {
    AddMissing("convert", TimeName, GoalKind::AtMost, 0, TimeGoalSeconds, "s", why);
    AddMissing("convert", PeakName, GoalKind::AtMost, 0, PeakGoalMB, "MB", why);
    AddMissing("convert", ShareName, GoalKind::AtMost, 0, PictureShareGoalMB, "MB", why);
  };
  char pattern[] = "/tmp/tintbox-bench-png-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return missAll("no scratch directory");
  const std::string dir = pattern;
  std::ofstream(dir + "/TALL.BIN", std::ios::binary) << ArtLikeBinaryText();

  std::vector<double> seconds, cpu, peaks, plainPeaks;
  bool ok = true;
  for (int i = 0; i < Runs && ok; ++i) {
    const ConvertRun picture = RunConvert(dir, "TALL.BIN", "TALL.PNG");
    const ConvertRun plain = RunConvert(dir, "TALL.BIN", "TALL.XB");
    ok = picture.ok && plain.ok;
    seconds.push_back(picture.seconds);
    cpu.push_back(picture.cpuSeconds);
    peaks.push_back(static_cast<double>(picture.peakKB) / 1024.0);
    plainPeaks.push_back(static_cast<double>(plain.peakKB) / 1024.0);
  }
  const auto [width, height] = PngSize(dir + "/TALL.PNG");
  std::error_code error;
  const auto pictureBytes = std::filesystem::file_size(dir + "/TALL.PNG", error);
  std::filesystem::remove_all(dir, error);
  if (!ok) return missAll("tintbox convert failed");
  const bool whole = width == PictureColumns * 9 && height == PictureRows * 16;
  if (!whole) return missAll("the picture is " + std::to_string(width) + "x" + std::to_string(height));

  char text[160];
  std::snprintf(text, sizeof text, "median of %d; processor %.3f s; runs %.3f..%.3f s; %.1f MB file", Runs,
                Median(cpu), *std::min_element(seconds.begin(), seconds.end()),
                *std::max_element(seconds.begin(), seconds.end()), static_cast<double>(pictureBytes) / 1e6);
  AddFigure(Figure{"convert", TimeName, Median(seconds), "s", GoalKind::AtMost, 0, TimeGoalSeconds, text});
  const double peak = *std::max_element(peaks.begin(), peaks.end());
  AddFigure(Figure{"convert", PeakName, peak, "MB", GoalKind::AtMost, 0, PeakGoalMB, "largest of the runs' maxrss"});
  const double plainPeak = *std::max_element(plainPeaks.begin(), plainPeaks.end());
  std::snprintf(text, sizeof text, "%.1f MB for the same page to XBin", plainPeak);
  AddFigure(Figure{"convert", ShareName, peak - plainPeak, "MB", GoalKind::AtMost, 0, PictureShareGoalMB, text});
}

const MeasureGroup RegisterPictureConvert(68, "convert", MeasurePictureConvert);

}  // namespace tintbox::bench

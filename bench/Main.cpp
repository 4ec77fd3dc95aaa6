// SPDX-License-Identifier: GPL-2.0-or-later
// The benchmark program: runs every case and prints one table of figures and
// goals. Exits with 1 when any goal is missed, so `make bench` fails.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "Figures.h"

namespace tintbox::bench {

namespace {

std::vector<Figure>& Figures() {
  static std::vector<Figure> figures;
  return figures;
}

std::string FormatValue(double v) {
  char text[48];
  if (std::fabs(v) >= 10000) {
    // thousands grouped: 1,280,000
    std::snprintf(text, sizeof text, "%.0f", v);
    std::string digits = text, grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
      if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
      grouped += digits[i];
    }
    return grouped;
  } else if (std::fabs(v) >= 100) {
    std::snprintf(text, sizeof text, "%.0f", v);
  } else {
    std::snprintf(text, sizeof text, "%.3f", v);
  }
  return text;
}

// Collects the key-cost runs; prints nothing, the table does. Each case runs
// several times; the table shows the median, the detail the spread, because
// other work on the machine only ever slows a run down.
class CollectingReporter : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override { return true; }

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration) continue;
      std::string name = run.run_name.function_name;
      Case& c = Find(name);
      if (run.error_occurred) {
        c.error = run.error_message;
        continue;
      }
      c.unit = run.counters.count("pages/s") ? "pages/s" : "keys/s";
      c.rates.push_back(Counter(run, c.unit.c_str()));
      c.operations.push_back(Counter(run, "ops/s"));
      c.goal = Counter(run, "goal");
      c.label = run.report_label;
    }
  }

  void Finalize() override {
    for (Case& c : cases_) {
      if (!c.error.empty() || c.rates.empty()) {
        AddMissing("keys", c.name, c.goal > 0 ? GoalKind::AtLeast : GoalKind::None, c.goal, 0, c.unit, c.error);
        continue;
      }
      Figure f;
      f.section = "keys";
      f.name = c.name;
      f.value = Median(c.rates);
      f.unit = c.unit;
      if (c.goal > 0) {
        f.goal = GoalKind::AtLeast;
        f.low = c.goal;
      }
      auto [low, high] = std::minmax_element(c.rates.begin(), c.rates.end());
      char text[160];
      std::snprintf(text, sizeof text, "%.1f us per %s; %zu runs %s..%s", 1e6 / Median(c.operations), c.label.c_str(),
                    c.rates.size(), FormatValue(*low).c_str(), FormatValue(*high).c_str());
      f.note = text;
      AddFigure(f);
    }
  }

 private:
  struct Case {
    std::string name;
    std::vector<double> rates;
    std::vector<double> operations;
    double goal = 0;
    std::string label;
    std::string error;
    std::string unit = "keys/s";
  };

  Case& Find(const std::string& name) {
    for (Case& c : cases_)
      if (c.name == name) return c;
    cases_.push_back(Case{name, {}, {}, 0, {}, {}, "keys/s"});
    return cases_.back();
  }

  static double Counter(const Run& run, const char* name) {
    auto it = run.counters.find(name);
    return it == run.counters.end() ? 0 : static_cast<double>(it->second);
  }

  std::vector<Case> cases_;
};

std::string FormatGoal(const Figure& f) {
  switch (f.goal) {
    case GoalKind::None:
      return "-";
    case GoalKind::AtLeast:
      return ">= " + FormatValue(f.low);
    case GoalKind::AtMost:
      return "<= " + FormatValue(f.high);
    case GoalKind::Between:
      return FormatValue(f.low) + " .. " + FormatValue(f.high);
  }
  return "-";
}

void PrintTable() {
  std::printf("\n%-10s %-40s %12s %-8s %-14s %-6s %s\n", "group", "case", "value", "unit", "goal", "result", "detail");
  std::printf("%s\n", std::string(120, '-').c_str());
  for (const Figure& f : Figures()) {
    const char* result = f.missing ? "MISSING" : f.goal == GoalKind::None ? "" : GoalMet(f) ? "ok" : "MISSED";
    std::string value = f.missing ? "-" : FormatValue(f.value);
    std::printf("%-10s %-40s %12s %-8s %-14s %-6s %s\n", f.section.c_str(), f.name.c_str(), value.c_str(),
                f.unit.c_str(), FormatGoal(f).c_str(), result, f.note.c_str());
  }
}

}  // namespace

void AddFigure(const Figure& figure) { Figures().push_back(figure); }

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void AddMissing(const std::string& section, const std::string& name, GoalKind goal, double low, double high,
                const std::string& unit, const std::string& reason) {
  Figure f;
  f.section = section;
  f.name = name;
  f.goal = goal;
  f.low = low;
  f.high = high;
  f.unit = unit;
  f.note = reason;
  f.missing = true;
  Figures().push_back(f);
}

void AddAtMost(const std::string& section, const std::string& name, double value, const std::string& unit, double high,
               const std::string& note) {
  Figure f;
  f.section = section;
  f.name = name;
  f.value = value;
  f.unit = unit;
  f.goal = GoalKind::AtMost;
  f.high = high;
  f.note = note;
  Figures().push_back(f);
}

const std::vector<Figure>& AllFigures() { return Figures(); }

namespace {
struct Group {
  int order;
  const char* name;
  void (*measure)();
};

std::vector<Group>& Groups() {
  static std::vector<Group> groups;
  return groups;
}
}  // namespace

MeasureGroup::MeasureGroup(int order, const char* name, void (*measure)()) {
  Groups().push_back(Group{order, name, measure});
}

void RunMeasureGroups(const char* only) {
  std::vector<Group> groups = Groups();
  std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) { return a.order < b.order; });
  for (const Group& group : groups)
    if (only == nullptr || std::strcmp(only, group.name) == 0) group.measure();
}

bool GoalMet(const Figure& f) {
  if (f.missing) return f.goal == GoalKind::None;
  switch (f.goal) {
    case GoalKind::None:
      return true;
    case GoalKind::AtLeast:
      return f.value >= f.low;
    case GoalKind::AtMost:
      return f.value <= f.high;
    case GoalKind::Between:
      return f.value >= f.low && f.value <= f.high;
  }
  return false;
}

}  // namespace tintbox::bench

int main(int argc, char** argv) {
  using namespace tintbox::bench;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  // TINTBOX_BENCH_ONLY=output (or keys, history, timing, tall, footprint, window) runs one group.
  const char* only = std::getenv("TINTBOX_BENCH_ONLY");
  auto wanted = [only](const char* group) { return only == nullptr || std::strcmp(only, group) == 0; };
  CollectingReporter reporter;
  if (wanted("keys")) benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  RunMeasureGroups(only);

  PrintTable();
  int missed = 0;
  for (const Figure& f : AllFigures())
    if (!GoalMet(f)) ++missed;
  if (missed > 0) {
    std::printf("\n%d goal%s missed\n", missed, missed == 1 ? "" : "s");
    return 1;
  }
  std::printf("\nevery goal met\n");
  return 0;
}

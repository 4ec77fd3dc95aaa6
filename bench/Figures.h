// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The figures of the benchmark table: every measured value with its goal.
// Each measuring file adds its figures; main prints them all in one table and
// fails when a goal is missed.
#include <string>
#include <vector>

namespace tintbox::bench {

enum class GoalKind {
  None,     // recorded, no goal
  AtLeast,  // value >= low
  AtMost,   // value <= high
  Between,  // low <= value <= high
};

struct Figure {
  std::string section;  // "keys", "history", "output", "timing", "footprint", "convert"
  std::string name;
  double value = 0;
  std::string unit;
  GoalKind goal = GoalKind::None;
  double low = 0;
  double high = 0;
  std::string note;      // extra detail printed after the figure
  bool missing = false;  // the case could not be measured; counts as a miss
};

void AddFigure(const Figure& figure);
// A case that could not run, with the reason; it fails the goal it has.
void AddMissing(const std::string& section, const std::string& name, GoalKind goal, double low, double high,
                const std::string& unit, const std::string& reason);
// The middle of the values (of the two middle ones, for an even count).
double Median(std::vector<double> values);
// A figure with a goal it must stay at or under.
void AddAtMost(const std::string& section, const std::string& name, double value, const std::string& unit, double high,
               const std::string& note);
const std::vector<Figure>& AllFigures();
bool GoalMet(const Figure& figure);

// The measuring groups. Each file registers its group with a place in the
// table and the name that TINTBOX_BENCH_ONLY selects it by; main runs them in
// that order. The key-cost cases are Google Benchmark functions registered in
// KeyCost.cpp; their results are turned into figures by main. Each benchmark
// program runs the groups that are linked into it.
struct MeasureGroup {
  MeasureGroup(int order, const char* name, void (*measure)());
};
// Runs every linked group, or only those of one name.
void RunMeasureGroups(const char* only);

void MeasureTerminalKeyCost();
void MeasureDecoderThroughput();
void MeasureHistory();
void MeasureOutputEconomy();
void MeasureTimingFidelity();
void MeasureTimingSeen();
void MeasureFootprint();
void MeasureTallFootprint();
// Loading, saving and scrolling a 9,999-row page.
void MeasureTallPages();
// Wide pages: memory, loading and saving, one-column moves of the view.
void MeasureWidePages();
void MeasurePasteFlood();
// `tintbox convert` of a 9,999-row page to PNG: time and memory.
void MeasurePictureConvert();
// Drawing together: a stroke's latency, the server under load, CPU per key.
void MeasureJoint();

}  // namespace tintbox::bench

// Groups whose code is not in the program yet.
#include "Figures.h"

namespace tintbox::bench {
void MeasureOutputEconomy() {}
void MeasureTimingFidelity() {}
}  // namespace tintbox::bench

// Groups whose code is not in the program yet.
#include "Figures.h"

namespace tintbox::bench {
void MeasureOutputEconomy() {}
}  // namespace tintbox::bench

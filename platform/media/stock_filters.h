// Registers the graph manager and the stock filters in the built-in class table. Call once at
// start-up (repeated calls do nothing) before creating any of them by class id.
#pragma once

namespace media {

void registerStockFilters();

}  // namespace media

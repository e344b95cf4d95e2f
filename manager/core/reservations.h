#pragma once
// QMXResrv.mni: the two reservation tables (16 view numbers each, 255 = free slot).
#include <array>
#include <cstdint>
#include <string>

namespace win {
class ProfileDocument;
}

namespace mgr {

constexpr std::uint8_t kFreeSlot = 255;

struct ReservationTables {
  // Table 0: reserved recordings on visible screens; table 1: on hidden recorders.
  std::array<std::array<std::uint8_t, 16>, 2> table;
  ReservationTables() {
    for (auto& t : table) t.fill(kFreeSlot);
  }
};

ReservationTables ReadReservations(const win::ProfileDocument& doc);
// The file is written anew with both sections; false when it could not be written.
bool SaveReservations(const std::string& path, const ReservationTables& tables);

}  // namespace mgr

#include "manager/core/reservation_book.h"

#include "debug/udp_debug_printf.h"

namespace mgr {
namespace {
bool Valid(int view, int table) { return (table == 0 || table == 1) && view >= 0 && view < kFreeSlot; }
}  // namespace

ReservationBook::Result ReservationBook::Add(int view, int table) {
  if (!Valid(view, table)) return Result::Full;
  for (auto& slot : tables_.table[table]) {
    if (slot == kFreeSlot) {
      slot = static_cast<std::uint8_t>(view);
      return Save();
    }
  }
  return Result::Full;
}

ReservationBook::Result ReservationBook::Drop(int view, int table) {
  if (!Valid(view, table)) return Result::Done;
  for (auto& slot : tables_.table[table]) {
    if (slot == view) {
      slot = kFreeSlot;
      return Save();
    }
  }
  return Result::Done;
}

bool ReservationBook::Holds(int view, int table) const {
  if (!Valid(view, table)) return false;
  for (auto slot : tables_.table[table])
    if (slot == view) return true;
  return false;
}

ReservationBook::Result ReservationBook::Save() {
  if (SaveReservations(path_, tables_)) return Result::Done;
  UdpDebugPrintf("Reservations not saved to %s", path_.c_str());
  return Result::NotSaved;
}

}  // namespace mgr

#include "manager/core/reservations.h"

#include "win/profile_store.h"

namespace mgr {
namespace {
constexpr const char* kSections[2] = {"PREVIEW Reserve Index", "K73M Reserve Index"};
}

ReservationTables ReadReservations(const win::ProfileDocument& doc) {
  ReservationTables t;
  // A missing or damaged table leaves the caller's bytes alone: every slot stays free.
  for (int i = 0; i < 2; ++i) (void)doc.GetStruct(kSections[i], "INDEX", t.table[i].data(), 16);
  return t;
}

bool SaveReservations(const std::string& path, const ReservationTables& tables) {
  win::ProfileEditor editor(path);
  if (!editor.ok()) return false;
  editor.doc() = {};
  for (int i = 0; i < 2; ++i) {
    if (!editor.doc().SetStruct(kSections[i], "INDEX", tables.table[i].data(), 16)) return false;
  }
  return editor.Commit();
}

}  // namespace mgr

#pragma once
// The two reservation tables of a running manager and their file: every change is written
// at once (atomically, both tables), and a write that fails is reported, never silent.
#include <string>

#include "manager/core/reservations.h"

namespace mgr {

constexpr int kVisibleTable = 0;   // reservations on visible screens
constexpr int kRecorderTable = 1;  // reservations on hidden recorders

class ReservationBook {
 public:
  ReservationBook(ReservationTables& tables, std::string path) : tables_(tables), path_(std::move(path)) {}

  enum class Result { Done, Full, NotSaved };
  // The view number into the table's first free slot.
  Result Add(int view, int table);
  // Frees the first slot of the table holding the view; Done also when none held it.
  Result Drop(int view, int table);
  bool Holds(int view, int table) const;
  Result Save();

  const ReservationTables& tables() const { return tables_; }
  const std::string& path() const { return path_; }

 private:
  ReservationTables& tables_;
  std::string path_;
};

}  // namespace mgr

#pragma once
// The recording browser's work without its windows: listing one day's recordings below the
// storage path into the tree (tiny takes deleted, indexes prepared and rebuilt), the three
// filter lists, deleting a recording with its index, and the days of a month that hold
// recordings. Paths keep the Windows form ("D:\save\2024\01\05\...avi"); the file layer
// converts them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "calendar_date.h"
#include "recording_name.h"
#include "recording_tree.h"

namespace viewer {

class CParser;
struct TakeLook;
class TakeLookers;

// A drop-down list of the browser: entry 0 is "All".
struct FilterList {
  std::vector<std::string> entries;
  int choice = 0;
  bool onlyAll() const { return entries.size() <= 1; }
};

// Takes of this size or less are deleted when a listing meets them.
inline constexpr std::uint64_t kTinyRecordingBytes = 70000;

class RecordingBrowser {
 public:
  struct Hooks {
    // Runs waiting messages between files; false when the program is closing (the listing
    // stops and leaves the close for the main loop).
    std::function<bool()> pump;
    // Rebuilds an index that PrepareIndex started (the index scan dialog); without it the
    // rebuild runs here.
    std::function<void(std::shared_ptr<CParser>)> rebuild;
  };

  explicit RecordingBrowser(std::string allText = "All");
  ~RecordingBrowser();
  RecordingBrowser(const RecordingBrowser&) = delete;
  RecordingBrowser& operator=(const RecordingBrowser&) = delete;
  void setHooks(Hooks hooks) { hooks_ = std::move(hooks); }

  // Lists the day of `date` below `storage` (the day folder, else the month folder); the
  // filter lists go back to "All". 1 when a folder exists. A fill asked for while one runs
  // (from a pumped message) makes the running one start again with the newer request.
  int Fill(const std::string& storage, const CCalendarDate& date);
  // Lists the current date again with the filters as they are.
  void Refill();
  // The filter lists' choices (index into their entries).
  void SelectHost(int choice);
  void SelectChannel(int choice);
  void SelectTime(int choice);

  const RecordingTree& tree() const { return tree_; }
  const FilterList& hostList() const { return hosts_; }
  const FilterList& channelList() const { return channels_; }
  const FilterList& timeList() const { return times_; }
  const std::string& storage() const { return storage_; }
  const std::string& currentFolder() const { return folder_; }
  const CCalendarDate& date() const { return date_; }
  // Goes up by one whenever the tree's contents change, so its window knows to show them again.
  std::uint64_t generation() const { return generation_; }

  std::string GetPath(const RecordingTree::Ref& ref) const;
  RecordingTree::Ref FindItem(const std::string& path) const { return tree_.find(path); }

  struct DeleteOutcome {
    bool deleted = false;                              // the recording is gone and its item with it
    int levelsRemoved = 0;                             // 1 recording, 2 also its channel, 3 also its host
    std::uint32_t recordingError = 0, indexError = 0;  // Windows error numbers, 0 for none
  };
  // Deletes the recording and its index (a take without index too); the file layer refuses
  // a file a writer still holds.
  DeleteOutcome DeleteRecording(const RecordingTree::Ref& ref);

  struct ListingCounts {
    int listed = 0, shown = 0, tinyDeleted = 0, rebuilt = 0;
  };
  const ListingCounts& lastCounts() const { return counts_; }

 private:
  enum class Request { None, Fill, Refill };
  void run(Request request);
  bool fillOnce();
  bool listFolder();
  void resetList(FilterList& list) const;
  // Threads that look at a listing's takes at once (this one among them), from this many takes.
  static constexpr std::size_t kLookThreads = 6;
  static constexpr std::size_t kLookAlone = 128;
  bool lookAtTakes(const std::shared_ptr<TakeLook>& look);
  void listedOne(const std::string& folder, const std::string& name, const RecordingName& parsedName,
                 std::uint64_t size, bool indexDue);

  std::string all_;
  Hooks hooks_;
  RecordingTree tree_;
  FilterList hosts_, channels_, times_;
  std::string storage_, folder_;
  CCalendarDate date_;
  std::uint64_t generation_ = 0;
  ListingCounts counts_;
  bool busy_ = false;
  Request pending_ = Request::None;
  std::string pendingStorage_;
  CCalendarDate pendingDate_;
  bool stopped_ = false;
  std::unique_ptr<TakeLookers> lookers_;
};

// The index beside a recording: the path up to its last "." plus ".idx".
std::string indexPathOf(const std::string& recordingPath);

// Bit d-1 for each day d of the month that holds a recording below storage: ".avi" names in
// the month folder by their start day, day folders by their name's last two digits when they
// hold an ".avi". Only days 1..the month's length count.
std::uint32_t daysWithRecordings(const std::string& storage, int year, int month);

// "%s\%d\%02d\%.2d" and "%s\%d\%02d\" of the storage path.
std::string dayFolderOf(const std::string& storage, const CCalendarDate& date);
std::string monthFolderOf(const std::string& storage, const CCalendarDate& date);

}  // namespace viewer

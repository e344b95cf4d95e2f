// The keyboard filter's decisions, key by key as a held key arrives: repeated key-downs
// marked as repeats, then one key-up.
#include <gtest/gtest.h>

#include <vector>

#include "manager/core/key_map.h"

namespace mgr {
namespace {

struct Key {
  bool down;
  unsigned vk;
  bool repeat;
};

std::vector<KeyDecision> Feed(KeyMap& map, const std::vector<Key>& keys, int dialogs = 0) {
  std::vector<KeyDecision> out;
  for (const Key& k : keys) out.push_back(map.OnKey(k.down, k.vk, k.repeat, dialogs, true));
  return out;
}

int Count(const std::vector<KeyDecision>& d, KeyAction a) {
  int n = 0;
  for (auto& x : d) n += x.action == a;
  return n;
}

TEST(KeyMap, HeldF2TakesOneSnapshotOnItsRelease) {
  KeyMap map;
  const auto d = Feed(map, {{true, kVkF2, false}, {true, kVkF2, true}, {true, kVkF2, true}, {false, kVkF2, false}});
  EXPECT_EQ(Count(d, KeyAction::Snapshot), 1);
  EXPECT_EQ(d.back().action, KeyAction::Snapshot);
  EXPECT_EQ(d.back().controlId, 1073);
  EXPECT_EQ(d.front().action, KeyAction::Pass);  // its key-down goes on normally
}

TEST(KeyMap, HeldArrowPressesItsButtonOnceAndReleasesItOnce) {
  struct Row {
    unsigned vk;
    int id;
  };
  for (const Row r : {Row{kVkPrior, 1049}, Row{kVkNext, 1051}, Row{kVkHome, 1041}, Row{kVkEnd, 1042},
                      Row{kVkLeft, 1044}, Row{kVkUp, 1043}, Row{kVkRight, 1045}, Row{kVkDown, 1046}}) {
    KeyMap map;
    const auto d = Feed(map, {{true, r.vk, false}, {true, r.vk, true}, {true, r.vk, true}, {false, r.vk, false}});
    EXPECT_EQ(d[0].action, KeyAction::ButtonDown);
    EXPECT_EQ(d[0].controlId, r.id);
    EXPECT_EQ(Count(d, KeyAction::ButtonDown), 1);
    EXPECT_EQ(Count(d, KeyAction::Swallow), 2);  // the repeats: consumed, nothing sent
    EXPECT_EQ(d[3].action, KeyAction::ButtonUp);
  }
  // A repeat that arrives without its flag (another key between) is still no second press.
  KeyMap map;
  const auto d = Feed(map, {{true, kVkLeft, false}, {true, kVkLeft, false}, {false, kVkLeft, false}});
  EXPECT_EQ(Count(d, KeyAction::ButtonDown), 1);
}

TEST(KeyMap, AnOpenDialogGetsEveryKeyAndEnterIsSwallowedOtherwise) {
  KeyMap map;
  EXPECT_EQ(map.OnKey(true, kVkPrior, false, 1, true).action, KeyAction::Pass);
  EXPECT_EQ(map.OnKey(false, kVkF2, false, 2, true).action, KeyAction::Pass);
  EXPECT_EQ(map.OnKey(true, kVkUp, false, 0, false).action, KeyAction::Pass);  // no main window
  EXPECT_EQ(map.OnKey(true, kVkReturn, false, 0, true).action, KeyAction::Swallow);
  EXPECT_EQ(map.OnKey(false, kVkReturn, false, 0, true).action, KeyAction::Swallow);
  EXPECT_EQ(map.OnKey(true, 'A', false, 0, true).action, KeyAction::Pass);
  EXPECT_TRUE(EscapeLeavesFullScreen(true, kVkEscape, true));
  EXPECT_FALSE(EscapeLeavesFullScreen(false, kVkEscape, true));
  EXPECT_FALSE(EscapeLeavesFullScreen(true, kVkEscape, false));
}

}  // namespace
}  // namespace mgr

#pragma once
// One entry of a CMenuXP: command id, text, icon and kind. The menu owns the items appended to
// it and recognises them among the entries' data by the signature.
#include <cstdint>
#include <string>

#include "ui/bitmap.h"

namespace mgr {

class CMenuXPItem {
 public:
  static constexpr std::uint32_t kSignature = 0x0505A0A0;
  static constexpr int kDefaultSize = 16;

  // A plain entry; sideBar makes the turned title of a side bar (size: its width), button an
  // icon-only entry whose icon fills the whole entry.
  CMenuXPItem(int id, std::string text, ui::Bitmap icon = {}, int size = kDefaultSize, bool sideBar = false,
              bool button = false)
      : m_id(id),
        m_sideBar(sideBar),
        m_button(button),
        m_text(std::move(text)),
        m_icon(std::move(icon)),
        m_size(size) {}
  virtual ~CMenuXPItem() = default;
  CMenuXPItem(const CMenuXPItem&) = delete;
  CMenuXPItem& operator=(const CMenuXPItem&) = delete;

  std::uint32_t m_signature = kSignature;
  int m_id = 0;
  bool m_separator = false;
  bool m_sideBar = false;
  bool m_button = false;
  std::string m_text;
  ui::Bitmap m_icon;  // none: null
  int m_size = kDefaultSize;

 protected:
  struct SeparatorTag {};
  explicit CMenuXPItem(SeparatorTag) : m_separator(true) {}
};

class CMenuXPSeparator : public CMenuXPItem {
 public:
  CMenuXPSeparator() : CMenuXPItem(SeparatorTag{}) {}
};

}  // namespace mgr

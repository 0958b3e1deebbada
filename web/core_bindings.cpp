// The calculation core for a web page: one set of the fifteen field texts, kept in the module's
// memory, and C functions over UTF-16 buffers that core.js calls. Texts cross as raw UTF-16 code
// units, so that any text a field can hold (lone surrogates and NUL included) comes back as it
// went in. Every rule stays in the core; nothing here computes.
#include <array>
#include <cstddef>
#include <string>
#include <utility>

#include "core/calculator.h"
#include "core/script.h"
#include "core/summary.h"

namespace {

core::InMemoryFields fields;
std::u16string incoming;  // a text being handed in by the page
std::u16string outgoing;  // the last text handed out to the page

struct Tab {
  void (*recalc)(core::CalculatorFields&);
  std::u16string (*summary)(const core::CalculatorFields&, core::Script);
};
// In the order of the main window's tabs: 计算折扣, 计算原价, 计算现价, 计算利润.
constexpr std::array<Tab, 4> kTabs = {{
    {core::RecalcDiscount, core::DiscountSummary},
    {core::RecalcOriginalPrice, core::OriginalPriceSummary},
    {core::RecalcCurrentPrice, core::CurrentPriceSummary},
    {core::RecalcProfit, core::ProfitSummary},
}};

bool IsField(int index) {
  return index >= 0 && static_cast<std::size_t>(index) < core::kFieldCount;
}
bool IsTab(int tab) {
  return tab >= 0 && static_cast<std::size_t>(tab) < kTabs.size();
}
// core::Script's values, as the page numbers them: 0 Simplified, 1 Taiwan, 2 Hong Kong.
core::Script ScriptOf(int script) {
  return script == 1   ? core::Script::kTaiwan
         : script == 2 ? core::Script::kHongKong
                       : core::Script::kSimplified;
}

const char16_t* HandOut(std::u16string text) {
  outgoing = std::move(text);
  return outgoing.data();
}

}  // namespace

extern "C" {

// Room for a text of `length` code units, which the page writes before shop_set_field.
char16_t* shop_incoming(std::size_t length) {
  incoming.resize(length);
  return incoming.data();
}

// Field `index` (core::Field order) takes the text last written into shop_incoming's room.
void shop_set_field(int index) {
  if (IsField(index)) fields.Write(static_cast<core::Field>(index), incoming);
  incoming = std::u16string();
}

// The texts handed out: each function below returns the first code unit, and
// shop_outgoing_length the count, valid until the next call.
std::size_t shop_outgoing_length() {
  return outgoing.size();
}

const char16_t* shop_get_field(int index) {
  return HandOut(IsField(index) ? fields.Read(static_cast<core::Field>(index)) : u"");
}

void shop_recalc(int tab) {
  if (IsTab(tab)) kTabs[tab].recalc(fields);
}

const char16_t* shop_summary(int tab, int script) {
  return HandOut(IsTab(tab) ? kTabs[tab].summary(fields, ScriptOf(script)) : u"");
}

const char16_t* shop_shown_summary(int tab, int script) {
  return HandOut(
      IsTab(tab) ? kTabs[tab].summary(core::ShortenedForDisplay(fields), ScriptOf(script)) : u"");
}

// The script (as ScriptOf numbers it) for the language tag last written into shop_incoming's
// room; a code unit beyond ASCII stands for no letter.
int shop_script_for_language() {
  std::string tag;
  for (char16_t unit : incoming) tag += unit < 0x80 ? static_cast<char>(unit) : '?';
  incoming = std::u16string();
  return static_cast<int>(core::ScriptForLanguage(tag));
}

}  // extern "C"

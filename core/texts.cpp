#include "core/texts.h"

#include <array>

namespace core {
namespace {

// The table as translations/texts.tsv has it, in Text order, written by the build; Taiwan and Hong
// Kong write a full-width colon with no space after it, and a full-width space between clauses,
// where the Simplified texts keep the ASCII ones as designed.
#include "core_texts_table.inc"

}  // namespace

std::span<const ScriptedText, kTextCount> AllTexts() {
  return kTexts;
}

}  // namespace core

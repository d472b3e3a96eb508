#include "host/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace urduspell::host {
namespace {

std::vector<std::u16string> Words(std::u16string_view text) {
  WordSplitter splitter;
  std::vector<std::u16string> words;
  for (const WordSpan& span : splitter.Split(text)) {
    words.emplace_back(text.substr(span.begin, span.end - span.begin));
  }
  return words;
}

// A suggestion replaces the span it is for, so a span must hold the word and nothing the library
// does not read: no number or Latin word glued to it, while its marks and joiners stay.
TEST(WordSplitterTest, SpansHoldTheWordAndNothingElse) {
  struct Case {
    std::u16string text;
    std::vector<std::u16string> words;
  };
  const std::vector<Case> cases = {
      {u"یہ کتاب، اردو۔ہے", {u"یہ", u"کتاب", u"اردو", u"ہے"}},
      {u"۱۲۳کتاب کتاب123 testکتاب کتابtest", {u"کتاب", u"کتاب", u"کتاب", u"کتاب"}},
      {u"۱۹۴۷ءمیں ۲۰۲۴ء", {u"ءمیں", u"ء"}},
      {u"کتاب۱۲۳اردو کتاب.اردو کتاب'اردو کتاب_اردو",
       {u"کتاب", u"اردو", u"کتاب", u"اردو", u"کتاب", u"اردو", u"کتاب", u"اردو"}},
      {u"ک\u064Fتاب\u064E2 \u200Cکتاب\u200C", {u"ک\u064Fتاب\u064E", u"کتاب\u200C"}},
      {u"کتaاب", {u"کتaاب"}},  // inside the word, the library's business
      {u"Hello 123 ۱۲۳ 12.5", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Words(c.text), c.words) << ToUtf8(c.text);
  }
}

}  // namespace
}  // namespace urduspell::host

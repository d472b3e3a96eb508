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
      {u"\u0640کتاب\u0640 ۔\u0640", {u"کتاب\u0640"}},  // a kashida stays with its letter
      {u"کتaاب", {u"کتaاب"}},  // inside the word, the library's business
      // One digit between letters is a key hit while typing the word; more is a number.
      {u"کتا3ب کتا\u064E۳ب کتاب12اردو 3کتاب3", {u"کتا3ب", u"کتا\u064E۳ب", u"کتاب", u"اردو", u"کتاب"}},
      {u"Hello 123 ۱۲۳ 12.5", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Words(c.text), c.words) << ToUtf8(c.text);
  }
}

// A plain word is what the splitter finds whole, so a host's word may skip the splitter.
TEST(WordSplitterTest, PlainWordsAreWhatTheSplitterFindsWhole) {
  const std::vector<std::pair<std::u16string, bool>> cases = {
      {u"کتاب", true},
      {u"ک\u064Fتاب\u064E\u200C", true},
      {u"کتا\u0640\u0640ب\u200F", true},
      {u"\u064Eکتاب", false},
      {u"\u200Cکتاب", false},
      {u"۱۲۳کتاب", false},
      {u"کتاب.اردو", false},
      {u"کتاب test", false},
      {u"کتab", false},
      {u"", false},
  };
  for (const auto& [text, plain] : cases) {
    EXPECT_EQ(IsPlainWord(text), plain) << ToUtf8(text);
    if (plain) {
      EXPECT_EQ(Words(text), std::vector<std::u16string>{text}) << ToUtf8(text);
    }
  }
}

// Lines end at LF, CR LF or a CR alone; a text that ends in a line end has no empty last line.
TEST(ForEachLineTest, EveryLineEndCounts) {
  const struct {
    std::u16string text;
    std::vector<std::u16string> lines;
    std::vector<std::size_t> offsets;
  } cases[] = {
      {u"a\nb\n", {u"a", u"b"}, {0, 2}},
      {u"a\r\nb", {u"a", u"b"}, {0, 3}},
      {u"a\rb\r", {u"a", u"b"}, {0, 2}},
      {u"a\r\rb", {u"a", u"", u"b"}, {0, 2, 3}},
      {u"a\r\n\r\n\nb\r", {u"a", u"", u"", u"b"}, {0, 3, 5, 6}},
      {u"\r", {u""}, {0}},
      {u"", {}, {}},
  };
  for (const auto& c : cases) {
    std::vector<std::u16string> lines;
    std::vector<std::size_t> offsets;
    ForEachLine(c.text, [&](std::u16string_view line, std::size_t offset) {
      lines.emplace_back(line);
      offsets.push_back(offset);
    });
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(offsets, c.offsets);
  }
}

}  // namespace
}  // namespace urduspell::host

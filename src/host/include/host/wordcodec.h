// Words between a front-end and the library: the library takes a word as at most 40 bytes of
// UTF-16LE and writes each suggestion into a 40-byte buffer the same way. Also the strict UTF-8
// conversions of front-ends that must refuse malformed text rather than repair it (Enchant).
#ifndef URDUSPELL_HOST_WORDCODEC_H_
#define URDUSPELL_HOST_WORDCODEC_H_

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "host/text.h"  // kMaxWordUnits

namespace urduspell::host {

// The size of the word argument and of each suggestion buffer.
inline constexpr std::size_t kWordBytes = 40;

// Marks and joiners that decorate Urdu words without being letters: the Arabic harakat, the
// superscript alef, Quranic annotation signs, the tatweel, general combining diacritics and the
// zero-width characters. The library passes over them.
bool IsDecoration(char16_t unit);

// Well-formed UTF-8 to UTF-16 (supplementary characters become surrogate pairs); nullopt for
// malformed input (overlong forms, surrogates, values past U+10FFFF, cut sequences).
std::optional<std::u16string> Utf8ToUtf16(std::string_view text);

// UTF-16 to UTF-8; nullopt when the text holds an unpaired surrogate.
std::optional<std::string> Utf16ToUtf8(std::u16string_view text);

// Joins a letter and a combining hamza or maddah that together spell one letter of the word list
// (alef and maddah, farsi yeh and hamza, ...) into that letter. Text often spells these letters
// in two code units; the engine would drop the mark and see another word.
void ComposeLetters(std::u16string& word);

// The form in which words are compared, as the library compares them: ComposeLetters applied and
// the decorations left out, so that a zabar or a kashida does not make another word. Returns
// `word` itself when it holds no decoration, else `buffer` filled with that form.
std::u16string_view ComparisonKey(std::u16string_view word, std::u16string& buffer);

// The word as the library should see it, or nullopt when it cannot be given to the library whole:
//  - code units whose low byte is 0 (U+0600, U+0700, U+2000, ...) would end the word early; none
//    is a letter of an Urdu alphabet, and the engine drops non-letters anyway, so they are left
//    out;
//  - a letter and a combining hamza or maddah become one letter (ComposeLetters);
//  - a word of more than 20 code units would be cut to its first 20; combining marks and
//    zero-width joiners (never letters of the alphabet, dropped by the engine as well) are left out
//    first, and only a word that is still too long is refused.
std::optional<std::u16string> PrepareForLibrary(std::u16string_view word);

// The 40-byte word argument for a prepared word: UTF-16LE, then zero bytes.
std::array<unsigned char, kWordBytes + 2> EncodeWord(std::u16string_view prepared);

// The suggestion in a 40-byte buffer written by the library: code units up to the first 0 unit.
std::u16string DecodeSuggestion(const std::array<char, kWordBytes>& buffer);

}  // namespace urduspell::host

#endif  // URDUSPELL_HOST_WORDCODEC_H_

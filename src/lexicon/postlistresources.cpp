// File formats: docs/formats.md, "Posting-list files".
#include "lexicon/postlistresources.h"

#include <new>

#include "config/configmanager.h"
#include "errors/errors.h"
#include "io/coding.h"
#include "io/filemove.h"
#include "io/filereader.h"
#include "io/filewriter.h"
#include "lexicon/hashtable.h"
#include "lexicon/unichar2indexmap.h"

namespace urduspell {

namespace {

constexpr const char* kModule = "postlistresources";
constexpr const char* kBigramName = "Bigram Matrix Index";
constexpr const char* kUnigramName = "Unigram List Index";
// Each posting-list id takes four bytes on disk, and kMaxListLength is the largest count the
// 16-bit length field of an IndexRecord can hold.
constexpr int kIdSize = 4;
constexpr std::size_t kMaxListLength = 0xFFFF;

// Writes bytes in pieces the writer's 32-bit size can take.
void WriteAll(FileWriter& writer, const std::vector<unsigned char>& bytes) {
  // 2^30 bytes fits the writer's int32 size. A 2.5 GiB buffer goes out as 1 GiB, 1 GiB and 0.5
  // GiB, and an empty one writes nothing.
  constexpr std::size_t kChunk = 1 << 30;
  for (std::size_t at = 0; at < bytes.size(); at += kChunk) {
    const std::size_t n = std::min(kChunk, bytes.size() - at);
    writer.WriteBlock(bytes.data() + at, static_cast<std::int32_t>(n));
  }
}

// Offsets of the non-empty lists, one after the other in record order. A record counts at most
// 65,535 ids; a longer list could not be read whole through it (its longest words would go
// missing from every suggestion without a sign), so a word list that makes one is refused.
void AssignOffsets(const std::vector<std::vector<std::int32_t>>& lists,
                   std::vector<IndexRecord>& index) {
  // Offsets are byte positions in the posting-list file, where SaveLists writes the lists back to
  // back with nothing for empty ones. List sizes 2, 0 and 3 give record 0 offset 0 and length 2,
  // leave record 1 as it was, and give record 2 offset 8 and length 3.
  std::uint32_t offset = 0;
  for (std::size_t k = 0; k < lists.size(); ++k) {
    const std::size_t n = lists[k].size();
    if (n == 0) continue;
    if (n > kMaxListLength) {
      throw TRELVAException(kModule, __LINE__, kErrPrecondition,
                            "Posting list of " + std::to_string(n) +
                                " words is longer than an index record can count (65535).");
    }
    index[k].offset = static_cast<std::int32_t>(offset);
    index[k].length = static_cast<std::uint16_t>(n);
    offset += static_cast<std::uint32_t>(kIdSize * n);
  }
}

}  // namespace

// The offset fills the first four bytes and the length the next two; DecodeFrom reads the same
// layout back.
void IndexRecord::EncodeTo(unsigned char* dst) const {
  EncodeFixed32(dst, static_cast<std::uint32_t>(offset));
  EncodeFixed16(dst + 4, length);
}

// The offset is decoded as signed, so a negative stored offset stays negative and ReadPostingList
// refuses it.
IndexRecord IndexRecord::DecodeFrom(const unsigned char* src) {
  return IndexRecord{DecodeSigned32(src), DecodeFixed16(src + 4)};
}

// Swapping with an empty vector frees the capacity as well, which clear() would keep.
void PostListResources::Clear() {
  std::vector<List>().swap(bigramLists_);
  std::vector<List>().swap(unigramLists_);
  std::vector<IndexRecord>().swap(bigramMatrixIndex_);
  std::vector<IndexRecord>().swap(unigramListIndex_);
}

// A word of three or more characters adds its id to the bigram cell of each adjacent character
// pair. A word of three or fewer adds it to the unigram list of each character, so three-letter
// words land in both. Cell (a, b) sits at a * s + b. The word "abca" adds its id to cells ab, bc
// and ca. A pair or character seen twice in one word adds the id twice. Ids are appended in
// increasing order.
bool PostListResources::BuildPostingLists(const HashTable& hashTable,
                                          const UniChar2IndexMap& charMap) {
  Clear();
  alphabetSize_ = charMap.GetSize();
  // Checked before s*s is computed and allocated, so an oversized alphabet throws before any large
  // assign.
  RefuseOversizedAlphabet();
  // A zero or negative alphabet size leaves all four vectors empty, so every character index is
  // skipped.
  const std::size_t s = alphabetSize_ > 0 ? static_cast<std::size_t>(alphabetSize_) : 0;
  bigramMatrixIndex_.assign(s * s, IndexRecord{});
  bigramLists_.assign(s * s, List{});
  unigramListIndex_.assign(s, IndexRecord{});
  unigramLists_.assign(s, List{});

  const std::uint32_t words = hashTable.GetNodeCount();
  for (std::uint32_t i = 0; i < words; ++i) {
    const std::int32_t id = static_cast<std::int32_t>(i);
    const HashNode* node = hashTable.NodeAt(id);
    // The first missing node ends the scan, and no later id is listed.
    if (node == nullptr) break;
    const std::u16string& word = node->word;
    const std::size_t length = word.size();
    if (length >= 3) {
      for (std::size_t p = 0; p + 1 < length; ++p) {
        const std::uint16_t a = charMap.GetIndex(word[p]);
        const std::uint16_t b = charMap.GetIndex(word[p + 1]);
        if (a < s && b < s) bigramLists_[a * s + b].push_back(id);
      }
    }
    if (length <= 3) {
      for (char16_t c : word) {
        const std::uint16_t a = charMap.GetIndex(c);
        if (a < s) unigramLists_[a].push_back(id);
      }
    }
  }
  // Offsets need every list's final size, so they are assigned only after all words are listed.
  AssignOffsets(bigramLists_, bigramMatrixIndex_);
  AssignOffsets(unigramLists_, unigramListIndex_);
  return true;
}

// SaveUnigramLists frees both list sets after writing, so the bigram lists must be saved first.
// The other order would write empty bigram lists under a full index. Failures come from SaveLists
// raising, not from the returned value.
bool PostListResources::SavePostingLists(const ConfigManager& config) {
  SaveBigramLists(config.bigramMatrixFilePath, config.bigramPLFilePath);
  SaveUnigramLists(config.unigramListsFilePath, config.unigramPLFilePath);
  return true;
}

bool PostListResources::SaveBigramLists(const std::string& indexPath,
                                        const std::string& listPath) {
  SaveLists(bigramMatrixIndex_, bigramLists_, indexPath, listPath);
  return true;
}

bool PostListResources::SaveUnigramLists(const std::string& indexPath,
                                         const std::string& listPath) {
  SaveLists(unigramListIndex_, unigramLists_, indexPath, listPath);
  // The lists have been written: from now on only the indexes stay in memory.
  std::vector<List>().swap(bigramLists_);
  std::vector<List>().swap(unigramLists_);
  return true;
}

// Each file is written whole or not at all (ReplacingFile); one that cannot be is an error, and
// the file that was there stays as it was for whoever reads it.
void PostListResources::SaveLists(const std::vector<IndexRecord>& index,
                                  const std::vector<List>& lists, const std::string& indexPath,
                                  const std::string& listPath) {
  ReplacingFile indexFile(indexPath);
  if (!indexFile.Open(FileMode::Unicode)) RaiseNotWritten(kModule, __LINE__, indexPath);
  std::vector<unsigned char> records(index.size() * IndexRecord::kStoredSize);
  for (std::size_t k = 0; k < index.size(); ++k) {
    index[k].EncodeTo(records.data() + k * IndexRecord::kStoredSize);
  }
  WriteAll(indexFile.Writer(), records);
  if (!indexFile.Commit()) RaiseNotWritten(kModule, __LINE__, indexPath);

  ReplacingFile listFile(listPath);
  if (!listFile.Open(FileMode::Unicode)) RaiseNotWritten(kModule, __LINE__, listPath);
  // One buffer is reused and resized for each list. An empty list writes zero bytes, as
  // AssignOffsets expects, so each list starts exactly at its record's offset.
  std::vector<unsigned char> ids;
  for (const List& list : lists) {
    ids.resize(list.size() * kIdSize);
    for (std::size_t i = 0; i < list.size(); ++i) {
      EncodeFixed32(ids.data() + i * kIdSize, static_cast<std::uint32_t>(list[i]));
    }
    WriteAll(listFile.Writer(), ids);
  }
  if (!listFile.Commit()) RaiseNotWritten(kModule, __LINE__, listPath);
}

bool PostListResources::LoadPostingListIndexes(const ConfigManager& config) {
  LoadBigramMatrixIndex(config.bigramMatrixFilePath);
  LoadUnigramListIndex(config.unigramListsFilePath);
  return true;
}

// Without an alphabet size this returns false and leaves the index as it was, whereas
// LoadUnigramListIndex throws. LoadPostingListIndexes ignores both return values.
bool PostListResources::LoadBigramMatrixIndex(const std::string& indexPath) {
  if (alphabetSize_ <= 0) return false;
  // The old index is dropped before the size check, so a refused alphabet leaves no bigram index
  // behind.
  std::vector<IndexRecord>().swap(bigramMatrixIndex_);
  RefuseOversizedAlphabet();
  const std::size_t s = static_cast<std::size_t>(alphabetSize_);
  LoadIndex(indexPath, bigramMatrixIndex_, s * s, kBigramName);
  return true;
}

bool PostListResources::LoadUnigramListIndex(const std::string& indexPath) {
  if (alphabetSize_ <= 0) {
    throw TRELVAException(kModule, __LINE__, kErrPrecondition, "Alphabet size not set");
  }
  LoadIndex(indexPath, unigramListIndex_, static_cast<std::size_t>(alphabetSize_), kUnigramName);
  return true;
}

// The message names the bigram index whichever caller asks, since its s*s records are what an
// oversized alphabet could not hold.
void PostListResources::RefuseOversizedAlphabet() const {
  if (alphabetSize_ > kMaxAlphabetSize) {
    throw MemoryAllocationException(kModule, __LINE__, kErrMemory,
                                    "Could not allocate memory for '" + std::string(kBigramName) + "'.");
  }
}

// Reads `records` index records, one row of S records per read. A damaged file leaves the
// index absent, so no record of it can ever point into a posting-list file.
void PostListResources::LoadIndex(const std::string& indexPath, std::vector<IndexRecord>& index,
                                  std::size_t records, const char* name) {
  // Both callers ask for a multiple of S records (S*S or S), so the row loop ends exactly at
  // records; the unigram index is read as a single row.
  const std::size_t rowRecords = static_cast<std::size_t>(alphabetSize_);
  const std::size_t rowBytes = rowRecords * IndexRecord::kStoredSize;
  try {
    std::vector<IndexRecord>().swap(index);
    // Checked first so that assign is never asked for more elements than a vector can hold. The
    // bad_alloc lands in the handler below.
    if (records > index.max_size()) throw std::bad_alloc();  // S*S beyond any address space
    index.assign(records, IndexRecord{});
    FileReader fr;
    fr.Open(indexPath, FileMode::Unicode);
    // A file too short for the alphabet is a failed read, not records made of leftover bytes.
    if (static_cast<std::size_t>(fr.GetSize()) < 2 + records * IndexRecord::kStoredSize) {
      throw IOException(kModule, __LINE__, kErrRead, "End of file encountered.");
    }
    std::vector<unsigned char> buffer(rowBytes);
    for (std::size_t first = 0; first < records; first += rowRecords) {
      std::int32_t got = 0;
      fr.ReadBlock(buffer.data(), static_cast<std::int32_t>(rowBytes), &got);
      // A short read of any row fails the whole load instead of keeping the rows already decoded.
      if (static_cast<std::size_t>(got) != rowBytes) {
        throw IOException(kModule, __LINE__, kErrRead, "End of file encountered.");
      }
      for (std::size_t k = 0; k < rowRecords; ++k) {
        index[first + k] = IndexRecord::DecodeFrom(buffer.data() + k * IndexRecord::kStoredSize);
      }
    }
    fr.Close();
  } catch (const std::bad_alloc&) {
    // Both handlers empty the index, so BigramRecord and UnigramRecord see a size mismatch and
    // return default records.
    std::vector<IndexRecord>().swap(index);
    throw MemoryAllocationException(kModule, __LINE__, kErrMemory,
                                    "Could not allocate memory for '" + std::string(name) + "'.");
  } catch (IOException& ex) {
    std::vector<IndexRecord>().swap(index);
    RelayWithContext(ex, kModule, __LINE__,
                     " " + std::string(name) + " file could not be opened or read sucessfully.");
    throw;
  }
}

// An index that is unloaded or whose size does not match the alphabet yields a default-constructed
// record instead of an index outside the vector.
IndexRecord PostListResources::BigramRecord(std::uint16_t a, std::uint16_t b) const {
  const std::size_t s = static_cast<std::size_t>(alphabetSize_);
  if (a >= s || b >= s || bigramMatrixIndex_.size() != s * s) return IndexRecord{};
  return bigramMatrixIndex_[a * s + b];
}

IndexRecord PostListResources::UnigramRecord(std::uint16_t a) const {
  const std::size_t s = static_cast<std::size_t>(alphabetSize_);
  if (a >= s || unigramListIndex_.size() != s) return IndexRecord{};
  return unigramListIndex_[a];
}

void PostListResources::ReadPostingList(FileReader& reader, std::int64_t fileBytes,
                                        const IndexRecord& record, PostingListBuffer& list) {
  // Released first, so every early return below leaves the buffer as Release left it.
  list.Release();
  if (record.length == 0 || record.offset < 0) return;
  const std::int64_t bytes = static_cast<std::int64_t>(record.length) * kIdSize;
  // Length 3 at offset 100 needs 12 bytes, so fileBytes must be at least 112. A range past the end
  // is skipped, not read.
  if (record.offset + bytes > fileBytes) return;
  list.ids.reset(new std::int32_t[record.length]);
  unsigned char* raw = reinterpret_cast<unsigned char*>(list.ids.get());
  std::int32_t got = 0;
  reader.ReadBlockAt(raw, record.offset, static_cast<std::int32_t>(bytes), &got);
  // A short read gives fewer ids, and the division drops a trailing partial id.
  list.count = got / kIdSize;
  // Decoding happens in place: id i overwrites only bytes 4i to 4i+3, which it has just read, so
  // later raw ids stay untouched.
  for (std::int32_t i = 0; i < list.count; ++i) list.ids[i] = DecodeSigned32(raw + i * kIdSize);
}

}  // namespace urduspell

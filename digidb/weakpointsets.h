// The digipeaters a weak point cuts off: a set of digipeater numbers of one
// network, one bit each, kept in list order.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace kestrel {

class DigiSet {
 public:
  DigiSet() = default;
  // An empty set for the numbers 0..digi_count.
  explicit DigiSet(int digi_count) : words_(Words(digi_count), 0) {}
  // The set whose bit n % 64 of words[n / 64] is set for each member n.
  explicit DigiSet(std::vector<std::uint64_t> words) : words_(std::move(words)) {
    for (std::uint64_t word : words_) count_ += static_cast<std::size_t>(std::popcount(word));
  }
  // The number of words a set for the numbers 0..digi_count holds.
  static std::size_t Words(int digi_count) { return static_cast<std::size_t>(digi_count) / 64 + 1; }

  void Add(int n) {
    std::uint64_t& word = words_[static_cast<std::size_t>(n) / 64];
    const std::uint64_t bit = std::uint64_t{1} << (n % 64);
    count_ += (word & bit) == 0 ? 1 : 0;
    word |= bit;
  }
  bool Contains(int n) const {
    const std::size_t w = static_cast<std::size_t>(n) / 64;
    return w < words_.size() && (words_[w] >> (n % 64) & 1) != 0;
  }
  std::size_t Size() const { return count_; }
  bool Empty() const { return count_ == 0; }

  // Whether every member of `other` (of the same network) is one of these.
  bool Includes(const DigiSet& other) const {
    if (other.count_ > count_) return false;
    for (std::size_t w = 0; w < other.words_.size(); ++w) {
      if ((other.words_[w] & ~words_[w]) != 0) return false;
    }
    return true;
  }

  // Calls fn(n) for each member, ascending, until fn returns false.
  template <typename Fn>
  void ForEach(Fn fn) const {
    for (std::size_t w = 0; w < words_.size(); ++w) {
      for (std::uint64_t bits = words_[w]; bits != 0; bits &= bits - 1) {
        if (!fn(static_cast<int>(w * 64) + std::countr_zero(bits))) return;
      }
    }
  }

  // The lowest member; 0 for an empty set.
  int First() const {
    int first = 0;
    ForEach([&](int n) {
      first = n;
      return false;
    });
    return first;
  }

  // The members ascending, or those of them that are not members of `other`.
  std::vector<int> Members() const { return Without(DigiSet()); }
  std::vector<int> Without(const DigiSet& other) const {
    std::vector<int> out;
    out.reserve(count_ - std::min(count_, other.count_));
    ForEach([&](int n) {
      if (!other.Contains(n)) out.push_back(n);
      return true;
    });
    return out;
  }

 private:
  std::vector<std::uint64_t> words_;
  std::size_t count_ = 0;
};

}  // namespace kestrel

// The recorders tests read (text draws, sound events, surface conflicts,
// debugger lines, message boxes, name dialogs). They keep nothing unless a
// test switched them on (Config::recorders); when on, each keeps its newest
// kRecorderLimit entries in a ring, a record costing the same however long
// the run.
#pragma once

#include <atomic>
#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <utility>
#include <vector>

namespace plat {

// Keeps a bounded history of records behind one process-wide on/off flag. The flag and the rings
// are separate: push_back does not look at the flag, so code that records has to ask RecordersOn
// first. A ring grows by appending until it reaches its capacity, then replaces its oldest entry
// in place. Readers use logical positions, 0 being the oldest, which operator[] maps to slots; at,
// front, back and the iterators all go through it.
inline constexpr size_t kRecorderLimit = 65536;

namespace detail {
inline std::atomic<bool> g_recordersOn{false};
}  // namespace detail

// Relaxed order is enough for a lone flag, but it publishes no other data between threads, and the
// rings take no lock of their own.
inline bool RecordersOn() { return detail::g_recordersOn.load(std::memory_order_relaxed); }
inline void SetRecordersOn(bool on) { detail::g_recordersOn.store(on, std::memory_order_relaxed); }

// The newest `capacity` entries, oldest first; a full ring overwrites its
// oldest entry.
template <class T>
class Recorder {
 public:
  // A capacity of 0 becomes 1, so the modulo and the slot write in push_back stay valid.
  explicit Recorder(size_t capacity = kRecorderLimit) : capacity_(capacity ? capacity : 1) {}

  void push_back(T item) {
    if (items_.size() < capacity_) {
      items_.push_back(std::move(item));
      return;
    }
    items_[oldest_] = std::move(item);
    // With capacity 3, pushing A, B, C, D puts D in slot 0 and moves oldest_ to 1, so the order
    // reads B, C, D.
    oldest_ = (oldest_ + 1) % capacity_;
  }
  void clear() {
    items_.clear();
    // Needed because refilling appends from slot 0 again; a leftover 1 would make [0] read the
    // second of two new entries.
    oldest_ = 0;
  }

  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  size_t capacity() const { return capacity_; }
  // Needs a non-empty recorder, as the modulo divides by size; an index past the end wraps round
  // instead of failing. While the ring fills, oldest_ is 0 and the mapping is the identity.
  const T& operator[](size_t i) const { return items_[(oldest_ + i) % items_.size()]; }
  const T& at(size_t i) const {
    if (i >= items_.size()) throw std::out_of_range("recorder index");
    return (*this)[i];
  }
  const T& front() const { return (*this)[0]; }
  const T& back() const { return (*this)[items_.size() - 1]; }

  // Holds a logical position, not a slot: after a push into a full ring, the same iterator reads
  // the next newer entry.
  class const_iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = const T*;
    using reference = const T&;

    const_iterator() = default;
    const_iterator(const Recorder* r, size_t i) : r_(r), i_(i) {}
    reference operator*() const { return (*r_)[i_]; }
    pointer operator->() const { return &(*r_)[i_]; }
    reference operator[](difference_type n) const { return (*r_)[size_t(difference_type(i_) + n)]; }
    const_iterator& operator++() {
      ++i_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator t = *this;
      ++i_;
      return t;
    }
    const_iterator& operator--() {
      --i_;
      return *this;
    }
    const_iterator operator--(int) {
      const_iterator t = *this;
      --i_;
      return t;
    }
    const_iterator& operator+=(difference_type n) {
      i_ = size_t(difference_type(i_) + n);
      return *this;
    }
    const_iterator& operator-=(difference_type n) { return *this += -n; }
    friend const_iterator operator+(const_iterator a, difference_type n) { return a += n; }
    friend const_iterator operator+(difference_type n, const_iterator a) { return a += n; }
    friend const_iterator operator-(const_iterator a, difference_type n) { return a -= n; }
    friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
      return difference_type(a.i_) - difference_type(b.i_);
    }
    // Comparisons look at positions alone, so both iterators must come from the same recorder.
    friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.i_ == b.i_; }
    friend bool operator!=(const const_iterator& a, const const_iterator& b) { return a.i_ != b.i_; }
    friend bool operator<(const const_iterator& a, const const_iterator& b) { return a.i_ < b.i_; }
    friend bool operator>(const const_iterator& a, const const_iterator& b) { return a.i_ > b.i_; }
    friend bool operator<=(const const_iterator& a, const const_iterator& b) { return a.i_ <= b.i_; }
    friend bool operator>=(const const_iterator& a, const const_iterator& b) { return a.i_ >= b.i_; }

   private:
    const Recorder* r_ = nullptr;
    size_t i_ = 0;
  };
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, items_.size()}; }

 private:
  size_t capacity_;
  std::vector<T> items_;
  size_t oldest_ = 0;  // where the oldest entry is once the ring is full
};

}  // namespace plat

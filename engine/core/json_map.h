// The object type of engine::Json: members keep the order they were added in (records are written
// in declaration order), and lookups by key stay constant-time for large objects, so reading an
// object of n keys is linear in n rather than quadratic.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine::detail {

template <class Key, class T, class IgnoredLess = std::less<Key>,
          class Allocator = std::allocator<std::pair<const Key, T>>>
class JsonObjectMap : public std::vector<std::pair<const Key, T>, Allocator> {
  public:
    using key_type = Key;
    using mapped_type = T;
    using Container = std::vector<std::pair<const Key, T>, Allocator>;
    using iterator = typename Container::iterator;
    using const_iterator = typename Container::const_iterator;
    using size_type = typename Container::size_type;
    using value_type = typename Container::value_type;
    // Transparent, so the JSON type may look keys up without making a string first.
    using key_compare = std::equal_to<>;

    JsonObjectMap() = default;
    explicit JsonObjectMap(const Allocator& alloc) : Container(alloc) {}
    template <class It>
    JsonObjectMap(It first, It last, const Allocator& alloc = Allocator()) : Container(alloc) {
        insert(first, last);
    }
    JsonObjectMap(std::initializer_list<value_type> init, const Allocator& alloc = Allocator())
        : Container(alloc) {
        insert(init.begin(), init.end());
    }
    // A copy rebuilds its index when it first needs one.
    JsonObjectMap(const JsonObjectMap& o) : Container(o) {}
    JsonObjectMap(JsonObjectMap&& o) noexcept : Container(std::move(o)), index_(std::move(o.index_)) {
        o.index_.clear();
    }
    JsonObjectMap& operator=(const JsonObjectMap& o) {
        if (this != &o) {
            Container::operator=(o);
            index_.clear();
        }
        return *this;
    }
    JsonObjectMap& operator=(JsonObjectMap&& o) noexcept {
        if (this != &o) {
            Container::operator=(std::move(o));
            index_ = std::move(o.index_);
            o.index_.clear();
        }
        return *this;
    }
    ~JsonObjectMap() = default;

    template <class K, class... Args>
    std::pair<iterator, bool> emplace(K&& key, Args&&... args) {
        const std::string_view k(key);
        if (size_type at = Locate(k); at != npos)
            return {this->begin() + static_cast<std::ptrdiff_t>(at), false};
        Container::emplace_back(std::piecewise_construct, std::forward_as_tuple(std::forward<K>(key)),
                                std::forward_as_tuple(std::forward<Args>(args)...));
        Appended();
        return {std::prev(this->end()), true};
    }

    template <class K>
    T& operator[](K&& key) {
        return emplace(std::forward<K>(key)).first->second;
    }
    const T& operator[](std::string_view key) const { return at(key); }

    T& at(std::string_view key) {
        auto it = find(key);
        if (it == this->end()) throw std::out_of_range("key not found");
        return it->second;
    }
    const T& at(std::string_view key) const {
        auto it = find(key);
        if (it == this->end()) throw std::out_of_range("key not found");
        return it->second;
    }

    size_type count(std::string_view key) const { return Locate(key) == npos ? 0 : 1; }
    bool contains(std::string_view key) const { return Locate(key) != npos; }

    iterator find(std::string_view key) {
        size_type i = Locate(key);
        return i == npos ? this->end() : this->begin() + static_cast<std::ptrdiff_t>(i);
    }
    const_iterator find(std::string_view key) const {
        size_type i = Locate(key);
        return i == npos ? this->end() : this->begin() + static_cast<std::ptrdiff_t>(i);
    }

    size_type erase(std::string_view key) {
        size_type i = Locate(key);
        if (i == npos) return 0;
        erase(this->begin() + static_cast<std::ptrdiff_t>(i));
        return 1;
    }
    iterator erase(iterator pos) { return erase(pos, std::next(pos)); }
    // Keys are const, so the tail is moved down by destroying and re-making each element.
    iterator erase(iterator first, iterator last) {
        if (first == last) return first;
        const auto removed = std::distance(first, last);
        const auto offset = std::distance(this->begin(), first);
        for (auto it = first; std::next(it, removed) != this->end(); ++it) {
            it->~value_type();
            new (&*it) value_type{std::move(*std::next(it, removed))};
        }
        Container::resize(this->size() - static_cast<size_type>(removed));
        index_.clear();
        return this->begin() + offset;
    }
    void clear() noexcept {
        Container::clear();
        index_.clear();
    }

    std::pair<iterator, bool> insert(value_type&& value) {
        return emplace(value.first, std::move(value.second));
    }
    std::pair<iterator, bool> insert(const value_type& value) { return emplace(value.first, value.second); }
    template <class It>
    void insert(It first, It last) {
        for (; first != last; ++first) insert(*first);
    }

  private:
    static constexpr size_type npos = static_cast<size_type>(-1);
    // Small objects are scanned; the index is made once an object grows past this.
    static constexpr size_type kIndexFrom = 16;

    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    using Index = std::unordered_map<std::string, size_type, Hash, std::equal_to<>>;

    size_type Scan(std::string_view key) const {
        for (size_type i = 0; i < this->size(); ++i) {
            if (std::string_view(Container::operator[](i).first) == key) return i;
        }
        return npos;
    }

    // Brings the index up to every element; entries made before an erase were dropped with it.
    void Catch() const {
        for (size_type i = index_.size(); i < this->size(); ++i)
            index_.try_emplace(std::string(Container::operator[](i).first), i);
    }

    size_type Locate(std::string_view key) const {
        if (this->size() <= kIndexFrom) return Scan(key);
        if (index_.size() > this->size()) index_.clear();
        Catch();
        auto it = index_.find(key);
        if (it == index_.end()) return npos;
        const size_type i = it->second;
        // Checked against the element, so a stale index can never give a wrong member.
        if (i >= this->size() || std::string_view(Container::operator[](i).first) != key) {
            index_.clear();
            return Scan(key);
        }
        return i;
    }

    void Appended() {
        if (!index_.empty() || this->size() > kIndexFrom) Catch();
    }

    mutable Index index_;
};

}  // namespace engine::detail

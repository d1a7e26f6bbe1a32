// A dictionary from each key to a set of distinct values. A key is present only while its set is
// non-empty. It is an ordinary hash map of sets as well; GetValues hands out the live set, which
// callers must not keep across changes.
#pragma once

#include <functional>
#include <unordered_map>
#include <unordered_set>

namespace KivButton {

template <class TKey, class TValue, class Hash = std::hash<TValue>, class Equal = std::equal_to<TValue>>
class MultiValueDictionary : public std::unordered_map<TKey, std::unordered_set<TValue, Hash, Equal>> {
  public:
    using ValueSet = std::unordered_set<TValue, Hash, Equal>;
    using Base = std::unordered_map<TKey, ValueSet>;
    using Base::Base;

    void Add(const TKey& key, const TValue& value) { (*this)[key].insert(value); }

    bool ContainsValue(const TKey& key, const TValue& value) const {
        auto it = this->find(key);
        return it != this->end() && it->second.count(value) > 0;
    }

    void Remove(const TKey& key, const TValue& value) {
        auto it = this->find(key);
        if (it == this->end()) return;
        it->second.erase(value);
        if (it->second.empty()) this->erase(it);
    }

    template <class Pred>
    void RemoveWhere(const TKey& key, Pred predicate) {
        auto it = this->find(key);
        if (it == this->end()) return;
        std::erase_if(it->second, predicate);
        if (it->second.empty()) this->erase(it);
    }

    // Adds every value of `other`; merging a dictionary with itself changes nothing.
    void Merge(const MultiValueDictionary* other) {
        if (!other || other == this) return;
        for (const auto& [key, values] : *other) {
            for (const TValue& v : values) Add(key, v);
        }
    }

    // The key's live set; for a missing key an empty set (not stored) when `returnEmptySet`,
    // otherwise null.
    const ValueSet* GetValues(const TKey& key, bool returnEmptySet) const {
        auto it = this->find(key);
        if (it != this->end()) return &it->second;
        static const ValueSet kEmpty;
        return returnEmptySet ? &kEmpty : nullptr;
    }
    const ValueSet* GetValues(const TKey& key) const { return GetValues(key, false); }
};

}  // namespace KivButton

#pragma once
#include <algorithm>
#include <vector>

namespace engine {

// The two keys around `time` in keys sorted by their `time` member, and how far between them
// it lies (0 ... 1). Before the first key and after the last, both are that key. No key: null.
template <typename Key>
struct KeySpan {
    const Key* a = nullptr;
    const Key* b = nullptr;
    float u = 0;
};

template <typename Key>
KeySpan<Key> FindKeySpan(const std::vector<Key>& keys, float time) {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return {&keys.front(), &keys.front(), 0};
    if (time >= keys.back().time) return {&keys.back(), &keys.back(), 0};
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Key& k) { return t < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    const float span = b.time - a.time;
    return {&a, &b, span > 0 ? (time - a.time) / span : 1.0f};
}

}  // namespace engine

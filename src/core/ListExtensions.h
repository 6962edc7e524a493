#pragma once

#include <cstdint>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

// List helpers over one shared generator, seeded from the clock once per run.
class ListExtensions {
public:
    ListExtensions() = delete;

    // A new list with the same elements in random order; the argument is left as it is.
    template <class T>
    static std::vector<T> Shuffle(const std::vector<T>& list);
    // Throws std::invalid_argument naming "list" when there is no list.
    template <class T>
    static std::vector<T> Shuffle(const std::vector<T>* list);

    // One element chosen uniformly; throws std::invalid_argument("List is empty.") on an empty list.
    template <class T>
    static const T& GetRandomElement(const std::vector<T>& list);
    // Throws std::invalid_argument naming "list" when there is no list.
    template <class T>
    static const T& GetRandomElement(const std::vector<T>* list);

    // Reseeds the shared generator (tests).
    static void SetSeed(uint32_t seed);

private:
    // Uniform integer in [0, count - 1].
    static int Draw(int count);
    [[noreturn]] static void ThrowNoList();
};

template <class T>
std::vector<T> ListExtensions::Shuffle(const std::vector<T>& list) {
    std::vector<T> copy = list;
    int n = static_cast<int>(copy.size());
    // Fisher-Yates from the back; k may pick the element itself.
    while (n > 1) {
        int k = Draw(n);
        --n;
        std::swap(copy[n], copy[k]);
    }
    return copy;
}

template <class T>
std::vector<T> ListExtensions::Shuffle(const std::vector<T>* list) {
    if (!list) ThrowNoList();
    return Shuffle(*list);
}

template <class T>
const T& ListExtensions::GetRandomElement(const std::vector<T>& list) {
    if (list.empty()) throw std::invalid_argument("List is empty.");
    return list[static_cast<size_t>(Draw(static_cast<int>(list.size())))];
}

template <class T>
const T& ListExtensions::GetRandomElement(const std::vector<T>* list) {
    if (!list) ThrowNoList();
    return GetRandomElement(*list);
}

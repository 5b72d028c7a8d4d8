#pragma once

#include <iterator>

// Small operations on lists. Those that compare take a raw pointer for a list of handles.
namespace engine {

template <class List>
int Count(const List& list) {
    return static_cast<int>(std::size(list));
}

template <class List>
bool IsIndexOf(const List& list, int index) {
    return index >= 0 && index < Count(list);
}

/// The position of the first equal element, or -1.
template <class List, class T>
int IndexOf(const List& list, const T& value) {
    int index = 0;
    for (const auto& element : list) {
        if (element == value) return index;
        ++index;
    }
    return -1;
}

template <class List, class T>
bool Contains(const List& list, const T& value) {
    return IndexOf(list, value) >= 0;
}

/// Removes the first equal element and tells whether there was one.
template <class List, class T>
bool RemoveFirst(List& list, const T& value) {
    const int index = IndexOf(list, value);
    if (index >= 0) list.erase(std::next(list.begin(), index));
    return index >= 0;
}

/// A copy to walk while callbacks may change the list itself.
template <class List>
List Snapshot(const List& list) {
    return list;
}

}  // namespace engine

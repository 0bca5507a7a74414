#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "support/Errors.h"

namespace drillbook {

// Element `index` of a content list; an index outside the list fails with SubscriptError, which
// the background panel's trap answers apart from other failures.
template <typename T>
const T& Element(const std::vector<T>& list, long index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) throw SubscriptError();
    return list[static_cast<std::size_t>(index)];
}

// Element `index` of a content list, or nullptr when the list has no such element.
template <typename T>
const T* ElementOrNull(const std::vector<T>& list, long index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return &list[static_cast<std::size_t>(index)];
}

// Entry `index` of a question's sound or speech-string list. These lists may be shorter than
// the answers; an entry that is not there counts as empty text.
inline std::string EntryOrEmpty(const std::vector<std::string>& list, long index) {
    const std::string* entry = ElementOrNull(list, index);
    return entry ? *entry : std::string();
}

}  // namespace drillbook

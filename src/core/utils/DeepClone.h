#pragma once

#include "engine/assets/RecordText.h"

namespace halvorn::ExtensionMethods {

/// A copy made by writing the record out and reading it back: it has what Describe lists, and shares nothing.
template <class T>
T DeepClone(T& record) {
    T copy{};
    RecordText::Read(RecordText::Write(record), copy);
    return copy;
}

} // namespace halvorn::ExtensionMethods

// Comparing whole parts of the state record in tests.
#pragma once

#include <cstring>
#include <type_traits>

// Whether two sub-records of the state hold the same values, compared whole
// so that a field added later is compared too. They are made of 4-byte ints
// and floats only, so no padding bytes can differ.
template <typename Record> bool sameRecord(const Record &a, const Record &b) {
    static_assert(std::is_trivially_copyable_v<Record>, "compared byte by byte");
    return std::memcmp(&a, &b, sizeof(Record)) == 0;
}

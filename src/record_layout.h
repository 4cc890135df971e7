// The layout of one student line of input.txt, in one place: the capacity
// of each field, and from them where each field begins when every field
// before it is full. The reader, the student table and the tests take their
// numbers from here.
#pragma once

#include <cstddef>

namespace report {

inline constexpr std::size_t ROSTER_SIZE = 4;
inline constexpr std::size_t MARK_COUNT = 5;

inline constexpr std::size_t FULL_NAME_CAPACITY = 22;
inline constexpr std::size_t SEX_CAPACITY = 1;
inline constexpr std::size_t SCHOOL_CAPACITY = 6;
inline constexpr std::size_t RESIDENCE_CAPACITY = 6;
inline constexpr std::size_t GRANT_CAPACITY = 1;
inline constexpr std::size_t BIRTH_DATE_CAPACITY = 13;
inline constexpr std::size_t ENTRY_POINTS_CAPACITY = 3;

// The six fields before the marks, in the order of the line, and their
// capacities: the name, the sex, the school, the residence, the
// scholarship and the date of birth.
inline constexpr std::size_t LINE_FIELDS = 6;
inline constexpr std::size_t LINE_FIELD_CAPACITIES[LINE_FIELDS] = {
    FULL_NAME_CAPACITY, SEX_CAPACITY,   SCHOOL_CAPACITY,
    RESIDENCE_CAPACITY, GRANT_CAPACITY, BIRTH_DATE_CAPACITY,
};

// Offsets in the line, counted from 0.
inline constexpr std::size_t FULL_NAME_OFFSET = 0;
inline constexpr std::size_t SEX_OFFSET = FULL_NAME_OFFSET + FULL_NAME_CAPACITY;
inline constexpr std::size_t SCHOOL_OFFSET = SEX_OFFSET + SEX_CAPACITY;
inline constexpr std::size_t RESIDENCE_OFFSET = SCHOOL_OFFSET + SCHOOL_CAPACITY;
inline constexpr std::size_t GRANT_OFFSET = RESIDENCE_OFFSET + RESIDENCE_CAPACITY;
inline constexpr std::size_t BIRTH_DATE_OFFSET = GRANT_OFFSET + GRANT_CAPACITY;
// The marks follow, separated by blanks; then the entry points.
inline constexpr std::size_t FIRST_MARK_OFFSET = BIRTH_DATE_OFFSET + BIRTH_DATE_CAPACITY;
static_assert(FIRST_MARK_OFFSET == 49);

}  // namespace report

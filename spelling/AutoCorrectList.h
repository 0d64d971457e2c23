#pragma once

#include <array>

// The built-in auto-correct list: a common misspelling and what it is corrected to. A
// blank inside a pair belongs to it ("their are" becomes "there are").
struct AutoCorrectPair
{
    const char* from;
    const char* to;
};

inline constexpr int AutoCorrectPairCount = 243;
extern const std::array<AutoCorrectPair, AutoCorrectPairCount> AutoCorrectPairs;

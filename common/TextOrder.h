#pragma once

#include <QString>

// The one order of every sorted list and text column of the program: by character
// codes with case ignored, never by the collation of a locale, so that a list reads the
// same on every machine and a stored list keeps its order from one run to the next.
// Texts that differ only in case still have a fixed order (capitals first), so sorting
// is repeatable.
namespace TextOrder {

// Negative, zero or positive as a comes before, with, or after b.
int compare(const QString& a, const QString& b);
inline bool less(const QString& a, const QString& b)
{
    return compare(a, b) < 0;
}

} // namespace TextOrder

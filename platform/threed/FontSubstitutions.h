#pragma once

// Maps the Windows font families that screens and documents name onto the metric-
// compatible Liberation families, so that text keeps the width it was laid out for:
// Times New Roman to Liberation Serif; Arial and MS Sans Serif to Liberation Sans;
// Courier New and Courier to Liberation Mono. Each Windows name becomes another name of
// its Liberation family in Qt's own list of families, so it is found at the first look,
// as the family itself is, and the font database knows it (QFontDatabase::hasFamily).
// Called once at start-up, before the first window; a second call adds nothing. Where a
// Liberation family is not installed its Windows name is left to fontconfig's own choice.
void installFontSubstitutions();

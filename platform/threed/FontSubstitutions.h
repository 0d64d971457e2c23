#pragma once

// Maps the Windows font families that screens and documents name onto the metric-
// compatible Liberation families, so that text keeps the width it was laid out for:
// Times New Roman to Liberation Serif; Arial and MS Sans Serif to Liberation Sans;
// Courier New and Courier to Liberation Mono. Called once at start-up, before the
// first window; a second call adds nothing.
void installFontSubstitutions();

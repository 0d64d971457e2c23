#pragma once

#include "common/Seams.h"

#include <QString>

#include <optional>

// The shipped templates ("Insert Template", "New Worksheet"): which one belongs to the
// document on show, which of the user's documents it would replace, and when the user
// is asked first.
namespace Templates {

struct Choice
{
    int number = 0;       // t of Misc<t>.Fl1
    QString templateFile; // Misc<t>.Fl1
    // The user's document the template would replace; empty where the question is always
    // asked (the sample area, whose document is not the user's).
    QString probeFile;
    bool worksheet = false;
};

// The template number of a specification's policy: N + 14 for 0 to 41, N + 18 for 43
// and 44, 63 for 46; none for the two group overviews 42 and 45.
std::optional<int> policyTemplate(int specNumber);

// The template of the document on show: the policy of specNumber in areas 2 to 6, the
// disaster recovery plan in area 8, the sample policy in area 9, worksheet
// worksheetIndex in area 7. None elsewhere.
std::optional<Choice> forDocument(int area, int specNumber, int worksheetIndex);

// What the probe of the user's document found.
struct Probe
{
    bool exists = false;   // the file is there
    bool loaded = false;   // it could be read
    bool content = false;  // it holds more than white space
};

// Whether the template may replace the box only after the user said Yes. A worksheet
// that exists is asked about even when empty; another document when it has content; a
// document that exists but cannot be read is never replaced without asking, since what
// it holds is unknown.
bool mustAsk(const Choice& choice, const Probe& probe);

// The question before the template replaces the document. worksheetTitle is the
// worksheet button's title (its tooltip); area picks the plan's or the policy's wording.
Prompt question(const Choice& choice, int area, const QString& worksheetTitle);

} // namespace Templates

#pragma once

#include "InfoScreenFrame.h"

// The HITECH Rule screen: shipped documents by topic, without printing.
class HITECHform1 : public InfoScreenFrame
{
    Q_OBJECT
public:
    HITECHform1(const ProgramFolder& folder, const Seams& seams, ScreenNavigation& navigation);
};

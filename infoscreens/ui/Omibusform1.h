#pragma once

#include "InfoScreenFrame.h"

// The Omnibus Rule screen: shipped documents by topic, without printing.
class Omibusform1 : public InfoScreenFrame
{
    Q_OBJECT
public:
    Omibusform1(const ProgramFolder& folder, const Seams& seams, ScreenNavigation& navigation);
};

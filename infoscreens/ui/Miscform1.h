#pragma once

#include "InfoScreenFrame.h"

// The Miscellaneous screen: program information, templates and web links, with printing.
class Miscform1 : public InfoScreenFrame
{
    Q_OBJECT
public:
    Miscform1(const ProgramFolder& folder, const Seams& seams, ScreenNavigation& navigation);

private:
    void escapeKey() override;
};

/*
 * One shared instance for the run; reset replaces it with defaults.
 */
#include "Hinfo1.h"

namespace {
Hinfo1 g_hinfo;
}

Hinfo1& HINFO1()
{
    return g_hinfo;
}

void ResetHinfo1()
{
    g_hinfo = Hinfo1();
}

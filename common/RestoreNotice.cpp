/*
 * Gives the one program-wide notice, built on its first use.
 */
#include "RestoreNotice.h"

RestoreNotice& RestoreNotice::instance()
{
    static RestoreNotice notice;
    return notice;
}

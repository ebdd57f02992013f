/*
 * Picks the answer for a dismissed message box; the three button sets that hold Cancel share the
 * default branch.
 */
#include "platform/host/Host.h"

namespace orvane {

MsgAnswer Host::closedAnswer(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::OK: return MsgAnswer::OK;
    case MsgButtons::YesNo: return MsgAnswer::No;
    case MsgButtons::AbortRetryIgnore: return MsgAnswer::Abort;
    default: return MsgAnswer::Cancel;
    }
}

} // namespace orvane

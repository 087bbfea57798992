/*
 * Hands out the do-nothing status sink and progress for work with no front end.
 */
#include "platform/Progress.h"

namespace tolvane {

StatusSink& NoStatus() {
    static NullStatusSink sink;
    return sink;
}

Progress& NoProgress() {
    static NullProgress progress;
    return progress;
}

} // namespace tolvane

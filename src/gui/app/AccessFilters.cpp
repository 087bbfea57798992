/*
 * Copies the six access filters both ways between a dialog's check boxes and a workspace. A table
 * of member pointers ties box i to the flag at position i.
 */
#include "app/AccessFilters.h"

#include <QCheckBox>

#include "model/WorkSpaceObj.h"

namespace tolvane::gui {

namespace {

// This order must match the order of the boxes. Swapping two entries swaps which flag each of
// those boxes shows and sets.
constexpr std::array<int CWorkSpaceObj::*, 6> kFilters = {
    &CWorkSpaceObj::m_bDocProtectedFunctions, &CWorkSpaceObj::m_bDocPublicFunctions,
    &CWorkSpaceObj::m_bDocPrivateFunctions,   &CWorkSpaceObj::m_bDocProtectedVariables,
    &CWorkSpaceObj::m_bDocPublicVariables,    &CWorkSpaceObj::m_bDocPrivateVariables,
};

} // namespace

void ShowAccessFilters(const AccessFilterBoxes& boxes, const CWorkSpaceObj& ws) {
    for (size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setChecked(ws.*kFilters[i]);
}

void TakeAccessFilters(const AccessFilterBoxes& boxes, CWorkSpaceObj& ws) {
    for (size_t i = 0; i < boxes.size(); ++i)
        ws.*kFilters[i] = boxes[i]->isChecked();
}

} // namespace tolvane::gui

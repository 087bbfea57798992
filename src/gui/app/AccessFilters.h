#pragma once
// The six access filters of a build (which members get pages), as the dialogs that offer
// them show them: check boxes for functions protected, public, private, then variables
// protected, public, private.
#include <array>

class QCheckBox;

namespace tolvane {
class CWorkSpaceObj;
}

namespace tolvane::gui {

using AccessFilterBoxes = std::array<QCheckBox*, 6>;

void ShowAccessFilters(const AccessFilterBoxes& boxes, const CWorkSpaceObj& ws);
void TakeAccessFilters(const AccessFilterBoxes& boxes, CWorkSpaceObj& ws);

} // namespace tolvane::gui

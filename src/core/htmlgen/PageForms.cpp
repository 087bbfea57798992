#include "htmlgen/PageForms.h"

#include "htmlgen/ChartPage.h"
#include "htmlgen/PagesEng.h"
#include "model/Codes.h"

namespace tolvane {

const CPageForms& PageFormsFor(int language) {
    static const CPageForms english{WriteIndexPageEng, WriteHierarchyChartPage, BuildClassPagesEng};
    // The Chinese forms are added here as they are written.
    (void)language;
    return english;
}

} // namespace tolvane

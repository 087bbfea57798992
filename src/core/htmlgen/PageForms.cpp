#include "htmlgen/PageForms.h"

#include "htmlgen/ChartPage.h"
#include "htmlgen/PagesChs.h"
#include "htmlgen/PagesEng.h"
#include "htmlgen/PagesGb5.h"
#include "platform/Codes.h"

namespace tolvane {

const CPageForms& PageFormsFor(int language) {
    static const CPageForms english{WriteIndexPageEng, WriteHierarchyChartPage, BuildClassPagesEng};
    static const CPageForms simplified{WriteIndexPageChs, WriteHierarchyChartPage,
                                       BuildClassPagesChs};
    static const CPageForms traditional{WriteIndexPageGb5, WriteHierarchyChartPage,
                                        BuildClassPagesGb5};
    // The Chinese texts are converted here, before any page is built, so that a text that
    // does not fit its code page stops the build at its start.
    switch (language) {
    case LANGUAGE_ENG:
        return english;
    case LANGUAGE_GB5:
        PrepareTraditionalTexts();
        return traditional;
    default:
        PrepareSimplifiedTexts();
        return simplified;
    }
}

} // namespace tolvane

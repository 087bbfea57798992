// Any bytes as a documentation comment and as a header read with documentation comments on:
// the parser, the comment index and the page markup must neither crash nor hang.
#include <cstddef>
#include <cstdint>
#include <string>

#include "htmlgen/DocCommentHtml.h"
#include "scanner/DocComment.h"
#include "scanner/DocCommentIndex.h"
#include "scanner/HeaderScanner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tolvane;
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Every input is parsed twice, once with doubleByte false and once with it true.
    for (bool doubleByte : {false, true}) {
        const CDocComment doc = ParseDocComment(text, doubleByte);
        // The link lookup gives "x.htm" when the name's length is a multiple of 3 and an empty
        // string otherwise, so both found and missing targets occur across inputs.
        const CDocHtml html(doubleByte, [](std::string_view name) {
            return name.size() % 3 == 0 ? std::string("x.htm") : std::string();
        });
        std::string out = html.Blocks(doc.m_brief) + html.Blocks(doc.m_details) +
                          html.Run(doc.m_returns) + html.SeeAlso(doc.m_seeAlso, "<p>", "</p>");
        for (const auto* list : {&doc.m_lstParams, &doc.m_lstThrows, &doc.m_lstRetvals})
            for (const CDocEntry& e : *list)
                out += html.Inline(e.m_strName) + html.Blocks(e.m_text);
        for (const CDocLabelled& l : doc.m_lstLabelled)
            out += html.Blocks(l.m_text);
        out += DocPlainText(doc.m_brief, doubleByte);
    }
    const CDocCommentIndex index(text);
    // The step is 1 + size/64, so a long input is probed at roughly 64 places. For 640 bytes the
    // step is 11, giving positions 0, 11, 22 and so on. at + 8 may run past the end of the text.
    for (size_t at = 0; at < text.size(); at += 1 + text.size() / 64) {
        index.CommentOf(at, at + 8);
        index.CodeStartAfter(at);
    }
    CWorkSpaceObj ws;
    // Turns documentation comments on, so that the scanner reads the header through the comment
    // path.
    ws.m_bDocComments = 1;
    ScanHeaderText(ws, "Fuzz.h", text);
    return 0;
}

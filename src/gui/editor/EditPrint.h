#pragma once
// Printing of a source text: the editing component lays the lines out page by page, and a
// line that carries a bookmark ends its page, so the next line starts a new one.
#include <vector>

class QsciScintilla;
class QsciPrinter;

namespace tolvane::gui {

// Prints the whole text on `printer` and returns the text position each page starts at.
// `breakMask` names the markers that act as page breaks.
std::vector<long> PrintDocument(QsciScintilla& edit, QsciPrinter& printer, unsigned breakMask);

// The printer of the program: Page Setup changes it, Print and Print Preview use it.
QsciPrinter& ThePrinter();

} // namespace tolvane::gui

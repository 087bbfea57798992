#include "editor/EditPrint.h"

#include <QCoreApplication>
#include <QPainter>
#include <Qsci/qsciprinter.h>
#include <Qsci/qsciscintilla.h>

namespace tolvane::gui {

namespace {
using SB = QsciScintillaBase;
} // namespace

namespace {
QsciPrinter* g_pPrinter = nullptr;
void DeletePrinter() {
    delete g_pPrinter;
    g_pPrinter = nullptr;
}
} // namespace

QsciPrinter& ThePrinter() {
    // Goes with the application object, before the printing system is torn down.
    if (!g_pPrinter) {
        g_pPrinter = new QsciPrinter;
        qAddPostRoutine(DeletePrinter);
    }
    return *g_pPrinter;
}

std::vector<long> PrintDocument(QsciScintilla& edit, QsciPrinter& printer, unsigned breakMask) {
    std::vector<long> starts;
    const long length = edit.SendScintilla(SB::SCI_GETLENGTH);
    if (length == 0)
        return starts;
    // The text falls into runs that each end with a bookmarked line (or the last line).
    // Each run is formatted up to the end of its last line, which the layout prints whole.
    std::vector<std::pair<long, long>> runs; // (format limit, where the next run starts)
    for (int line = edit.markerFindNext(0, breakMask); line >= 0 && line + 1 < edit.lines();
         line = edit.markerFindNext(line + 1, breakMask))
        runs.emplace_back(
            edit.SendScintilla(SB::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line)),
            edit.SendScintilla(SB::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line + 1)));
    runs.emplace_back(length, length);

    QPainter painter(&printer);
    if (!painter.isActive())
        return starts;
    edit.SendScintilla(SB::SCI_SETPRINTWRAPMODE, static_cast<unsigned long>(SB::SC_WRAP_WORD));
    const QRect page(0, 0, painter.device()->width(), painter.device()->height());
    long pos = 0;
    int pageNr = 1;
    for (const auto& [limit, runEnd] : runs) {
        while (pos < runEnd) {
            if (!starts.empty())
                printer.newPage();
            starts.push_back(pos);
            QRect area = page;
            printer.formatPage(painter, true, area, pageNr++);
            long next = edit.SendScintilla(SB::SCI_FORMATRANGE, 1UL, &painter, area, pos, limit);
            if (next <= pos) // nothing fits: stop rather than loop
                return starts;
            pos = next;
        }
    }
    return starts;
}

} // namespace tolvane::gui

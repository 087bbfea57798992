/*
 * Shows, in a dialog that is not modal, the build notes that clangscan::ReadProblemNote
 * recognises: one row per header with its error count, the errors the note keeps as child rows,
 * and a summary line above them. TakeClangNotes moves those same notes out of a mixed list
 * beforehand.
 */
#include "build/ClangNotesDlg.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/Desktop.h"
#include "scanner/clang/ClangNotes.h"

namespace tolvane::gui {

CClangNotesDlg::CClangNotesDlg(const std::vector<std::string>& notes, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(tr("Clang Notes"));
    setModal(false);
    m_pTotal = new QLabel(this);
    m_pList = new QTreeWidget(this);
    m_pList->setColumnCount(2);
    m_pList->setHeaderLabels({tr("Header"), tr("Errors")});
    m_pList->setRootIsDecorated(true);
    m_pList->setUniformRowHeights(true);
    size_t errors = 0;
    int headers = 0;
    for (const std::string& note : notes) {
        auto parts = clangscan::ReadProblemNote(note);
        // Notes it does not recognise are skipped and counted nowhere.
        if (!parts)
            continue;
        ++headers;
        errors += parts->errors;
        auto* row = new QTreeWidgetItem(m_pList);
        row->setText(0, FromPath(parts->path));
        row->setText(1, QString::number(parts->errors));
        row->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        row->setToolTip(0, FromPath(parts->path));
        // The errors the note keeps, one a line; "..." stands for the rest.
        for (const QString& error : FromPath(parts->errorsShown).split(QStringLiteral("; ")))
            (new QTreeWidgetItem(row))->setText(0, error);
    }
    // Singular or plural by count: one header with five errors reads "1 header (5 errors in all)".
    m_pTotal->setText(tr("Clang could not read %1 whole (%2 in all); their pages hold what "
                         "it read. Open a header to see its first errors.")
                          .arg(headers == 1 ? tr("1 header") : tr("%1 headers").arg(headers),
                               errors == 1 ? tr("1 error") : tr("%1 errors").arg(errors)));
    m_pTotal->setWordWrap(true);
    m_pList->header()->setStretchLastSection(false);
    m_pList->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_pList->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close hides this dialog instead of ending a modal loop.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pTotal);
    layout->addWidget(m_pList);
    layout->addWidget(buttons);
    resize(640, 360);
}

std::vector<std::string> TakeClangNotes(std::vector<std::string>& notes) {
    std::vector<std::string> clang, rest;
    // Each note is moved whole to one of the two lists. notes keeps the unrecognised ones in their
    // first order; the moved-from strings are dropped.
    for (std::string& note : notes)
        (clangscan::ReadProblemNote(note) ? clang : rest).push_back(std::move(note));
    notes = std::move(rest);
    return clang;
}

} // namespace tolvane::gui

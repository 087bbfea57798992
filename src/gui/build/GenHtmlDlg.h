#pragma once
// The options of one documentation build: language, title, the six access filters,
// "Rewrite All", the chart image type and the search page.
#include <QDialog>
#include <string>

#include "app/AccessFilters.h"
#include "scanner/ScannerChoice.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tolvane {
class CWorkSpaceObj;
}

namespace tolvane::gui {

class GenHtmlDlg : public QDialog {
    Q_OBJECT
public:
    explicit GenHtmlDlg(QWidget* parent = nullptr);

    // Fills the controls from the workspace; rewrite-all always starts cleared.
    void FromWorkSpace(const CWorkSpaceObj& ws);
    // Stores language, title and the six filters; sets the modified flag and the image type.
    void ToWorkSpace(CWorkSpaceObj& ws) const;
    // OK: refuses a typed title the chosen language's code page cannot hold, and, for clang,
    // a macro that is not NAME or NAME=VALUE or a compile_commands.json it cannot read.
    void accept() override;
    // The header scanner of the build: the textual one, or clang with its include folders
    // (one per line), C++ standard, macros (one per line) and compile_commands.json.
    void FromScannerChoice(const CScannerChoice& choice);
    CScannerChoice ScannerChoice() const;

    int m_nLanguage = 0;
    int m_nImageType = 1;
    int m_bRewriteAll = 0;
    std::string m_strTitle;

    QCheckBox* m_pFuncProtected;
    QCheckBox* m_pFuncPublic;
    QCheckBox* m_pFuncPrivate;
    QCheckBox* m_pVarProtected;
    QCheckBox* m_pVarPublic;
    QCheckBox* m_pVarPrivate;
    AccessFilterBoxes FilterBoxes() const {
        return {m_pFuncProtected, m_pFuncPublic, m_pFuncPrivate,
                m_pVarProtected,  m_pVarPublic,  m_pVarPrivate};
    }
    QLineEdit* m_pTitle;
    QCheckBox* m_pRewriteAll;
    // The search page and documentation comments; the caller shows and keeps the project's
    // choices (its options file).
    QCheckBox* m_pSearchPage;
    QCheckBox* m_pDocComments;
    QComboBox* m_pImageType;
    QComboBox* m_pLanguage;
    QComboBox* m_pScanner;
    QPlainTextEdit* m_pIncludeFolders;
    QPushButton* m_pAddIncludeFolder; // a folder chosen in a browser, added as a line
    QComboBox* m_pStandard;
    QPlainTextEdit* m_pDefines;
    QLineEdit* m_pCompileCommands;
    QPushButton* m_pBrowseCompileCommands;
};

} // namespace tolvane::gui

#pragma once
// Tip of the Day. Every line of the tip file is a tip; lines are read in pieces of at most
// 511 characters, so a longer line gives several tips. Numbers wrap around at both ends.
#include <QDialog>
#include <string>
#include <vector>

class QCheckBox;

namespace tolvane::gui {

// The tips of a file, as read in 511-character pieces, line ends removed; nullopt-like
// `ok` false when the file cannot be opened.
std::vector<std::string> ReadTipPieces(const QString& path, bool* ok);

class CTipFrame;

class COurOwnTipDlg : public QDialog {
    Q_OBJECT
public:
    COurOwnTipDlg(const QString& tipFile, int firstTip, int showAtStartup,
                  QWidget* parent = nullptr);

    // Loads tip n (0 or less: the last; above the count: the first).
    void LoadTip(int n);
    void NextTip() { LoadTip(m_nCurrentTip + 1); }
    void PreviousTip() { LoadTip(m_nCurrentTip - 1); }
    const QString& TipText() const { return m_strTip; }

    QString m_strFile;
    int m_nCurrentTip = 0;
    int m_bShowAtStartup = 1;
    int m_nTipCount = -1;

private:
    std::vector<std::string> m_lstTips;
    QString m_strTip;
    CTipFrame* m_pFrame;
    QCheckBox* m_pCheck;
};

} // namespace tolvane::gui

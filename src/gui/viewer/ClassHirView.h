#pragma once
// The picture viewer: a document holding one picture and a scrolling view that centres it,
// zooms it (50 steps up, 50 down), prints it and saves it again as a bitmap.
#include <QAbstractScrollArea>
#include <memory>

#include "app/DocWindow.h"
#include "viewer/Picture.h"

namespace tolvane::gui {

// Where and how large the picture is drawn in a client area of cw x ch.
struct PicturePlacement {
    int x0 = 0, y0 = 0;
    int width = 0, height = 0; // the drawn size, also the scroll range
};
PicturePlacement PlacePicture(int cw, int ch, int pw, int ph, int zoom);

// " %4d x %4d (%dKb) " for the status bar.
QString PictureStatusText(int width, int height, qint64 bytes);

class CClassHitDoc {
public:
    CPicture m_picture;
    QString m_strPendingPath; // still to be loaded by the view; empty when nothing is pending
    QString m_strPathName;
};

class CClassHirView : public CDocWindow {
    Q_OBJECT
public:
    static constexpr int kMaxZoom = 50;
    static constexpr int kMinZoom = -50;

    explicit CClassHirView(const QString& path, QWidget* parent = nullptr);
    ~CClassHirView() override;

    QString Title() const override;
    QString Path() const override { return m_doc.m_strPathName; }
    bool HandleCommand(int id) override;
    std::optional<bool> IsCommandEnabled(int id) const override;

    // Starts loading a pending picture; the file is read and decoded on a worker thread, so
    // a large chart never holds the window.
    void LoadPending();
    bool IsLoading() const { return m_pLoad != nullptr; }
    // The document's "update all views".
    void UpdateAllViews();
    void ZoomIn();
    void ZoomOut();
    // The open and save commands with their file already chosen.
    void OpenPicture(const QString& path);
    bool SavePictureAs(const QString& path, const QString& suffix);

    CClassHitDoc& Document() { return m_doc; }
    QAbstractScrollArea* Area() const { return m_pArea; }
    PicturePlacement Placement() const;
    QString StatusText() const;

    int m_nZoom = 0;
    bool m_bFirstDraw = true;
    int m_nScrollStep = 200;
    QString m_strTitle;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;

private:
    friend class CPictureArea;
    void UpdateScrollRange();
    void ShowStatus();
    void Print(bool preview);

    struct LoadJob;
    void OnLoaded(const LoadJob* job, CPictureData data);

    CClassHitDoc m_doc;
    QAbstractScrollArea* m_pArea;
    std::shared_ptr<LoadJob> m_pLoad;
};

} // namespace tolvane::gui

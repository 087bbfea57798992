#pragma once
// A picture loaded from a file: every format the image plugins of Qt read (BMP, GIF, ICO,
// JPEG, PNG and more), its size in pixels and the size of the file it came from. Failures
// are reported in a message box with the caption "CPicture Error".
#include <QByteArray>
#include <QImage>
#include <QString>

class QPainter;

namespace tolvane::gui {

inline constexpr const char* kPictureErrorCaption = "CPicture Error";
inline constexpr const char* kPictureNoMemoryText = "Can not allocate enough memory\t";

// A picture file read and decoded, without any window: safe on a worker thread.
struct CPictureData {
    QImage image;
    QByteArray format;
    qint64 size = 0;
    QString openError; // the file could not be read: the system's reason
    bool noMemory = false;
};
CPictureData DecodePictureFile(const QString& path);
CPictureData DecodePictureBytes(const QByteArray& bytes);

class CPicture {
public:
    // Takes a decoded file over, reporting what went wrong; false when it holds no picture.
    bool Adopt(CPictureData data);
    // Reads the file whole and decodes it; false (picture empty) when it cannot be read
    // or decoded.
    bool Load(const QString& path);
    bool LoadFromBuffer(const QByteArray& bytes);
    // Renders into the rectangle; only the part inside `exposed` (when given) is drawn.
    bool Draw(QPainter& p, const QRect& rect, const QRect& exposed = QRect()) const;
    // Renders at (x, y) with each side `zoom` times its size.
    bool DrawScaled(QPainter& p, int x, int y, int zoom, const QRect& exposed = QRect()) const;
    // Writes the picture as a BMP file (as an ICO file when it came from one).
    bool SaveAsBitmap(const QString& path) const;
    void Free();

    bool IsEmpty() const { return m_image.isNull(); }
    const QImage& Image() const { return m_image; }

    int m_nWidth = 0;
    int m_nHeight = 0;
    qint64 m_nSize = 0; // bytes of the file it was loaded from

private:
    QImage m_image;
    QByteArray m_strFormat; // "bmp", "ico", "jpeg", ...
};

} // namespace tolvane::gui

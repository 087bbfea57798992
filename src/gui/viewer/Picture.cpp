/*
 * Decodes a picture from a file or a byte buffer with Qt's image readers, keeps it in CPicture
 * with its pixel size, file size and format, draws it and writes it back out. Decoding is kept
 * apart from showing: DecodePictureFile and DecodePictureBytes fill a CPictureData and open no
 * window, and Adopt turns its error fields into message boxes and takes the image over. Load and
 * LoadFromBuffer chain the two. Draw and DrawScaled map the visible part of the target rectangle
 * back to picture pixels, so only that part is painted.
 */
#include "viewer/Picture.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include "app/MessageBox.h"

namespace tolvane::gui {

namespace {

// The largest picture we decode, in megabytes of pixels (a 7,540 x 11,370 chart fits).
constexpr int kAllocationLimitMb = 1024;

void PictureError(const QString& text) {
    // The active window may be none; the box then has no parent.
    ShowMessageBox(QApplication::activeWindow(), text, QString::fromLatin1(kPictureErrorCaption),
                   MB_OK | MB_ICONSTOP);
}

// The part of `target` inside `exposed`, and the matching part of the picture.
bool VisiblePart(const QRect& target, const QRect& exposed, const QSize& picture, QRect& dst,
                 QRectF& src) {
    // A null `exposed` means the whole target is drawn.
    dst = exposed.isNull() ? target : target.intersected(exposed);
    // Testing `target` here also keeps its width and height non-zero for the divisions below.
    if (dst.isEmpty() || target.isEmpty())
        return false;
    // Picture pixels per target pixel. Take a 200 x 100 picture in a target of (10,10,400,200)
    // with exposed (110,10,100,50): dst is (110,10,100,50), sx = sy = 0.5, and src is
    // (50,0,50,25).
    const qreal sx = qreal(picture.width()) / target.width();
    const qreal sy = qreal(picture.height()) / target.height();
    src = QRectF((dst.left() - target.left()) * sx, (dst.top() - target.top()) * sy,
                 dst.width() * sx, dst.height() * sy);
    return true;
}

} // namespace

void CPicture::Free() {
    m_image = QImage();
    m_nWidth = m_nHeight = 0;
    m_strFormat.clear();
}

CPictureData DecodePictureFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        CPictureData data;
        data.openError = f.errorString();
        return data;
    }
    // The whole file is read so that files and buffers share one decoding path.
    QByteArray bytes = f.readAll();
    f.close();
    return DecodePictureBytes(bytes);
}

CPictureData DecodePictureBytes(const QByteArray& bytes) {
    CPictureData data;
    // The byte count is kept even when decoding fails, and Adopt stores it either way.
    data.size = bytes.size();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(kAllocationLimitMb);
    // size() reads only the header. When it is invalid the check below is skipped and the reader's
    // own allocation limit applies.
    const QSize size = reader.size();
    if (size.isValid() &&
        qint64(size.width()) * size.height() * 4 > qint64(kAllocationLimitMb) * 1024 * 1024) {
        data.noMemory = true;
        return data;
    }
    // The format is taken before read(), from the header.
    data.format = reader.format();
    data.image = reader.read();
    return data;
}

bool CPicture::Adopt(CPictureData data) {
    // Free comes first, so every failed return leaves the picture empty with only m_nSize set.
    Free();
    m_nSize = data.size;
    if (!data.openError.isEmpty()) {
        PictureError(data.openError);
        return false;
    }
    if (data.noMemory) {
        PictureError(QString::fromLatin1(kPictureNoMemoryText));
        return false;
    }
    // Undecodable data leaves the picture empty without a message.
    if (data.image.isNull())
        return false;
    m_image = std::move(data.image);
    m_strFormat = data.format;
    m_nWidth = m_image.width();
    m_nHeight = m_image.height();
    return true;
}

bool CPicture::Load(const QString& path) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    CPictureData data = DecodePictureFile(path);
    // The cursor is restored before Adopt, so error boxes do not show a wait cursor.
    QApplication::restoreOverrideCursor();
    return Adopt(std::move(data));
}

bool CPicture::LoadFromBuffer(const QByteArray& bytes) {
    return Adopt(DecodePictureBytes(bytes));
}

bool CPicture::Draw(QPainter& p, const QRect& rect, const QRect& exposed) const {
    if (m_image.isNull())
        return false;
    QRect dst;
    QRectF src;
    // True is returned even when nothing is visible; false only means there is no picture.
    if (VisiblePart(rect, exposed, m_image.size(), dst, src))
        p.drawImage(QRectF(dst), m_image, src);
    return true;
}

bool CPicture::DrawScaled(QPainter& p, int x, int y, int zoom, const QRect& exposed) const {
    if (m_image.isNull())
        return false;
    // The target grows by whole multiples: a 100 x 50 picture at zoom 3 fills a 300 x 150
    // rectangle at (x, y).
    return Draw(p, QRect(x, y, m_nWidth * zoom, m_nHeight * zoom), exposed);
}

bool CPicture::SaveAsBitmap(const QString& path) const {
    if (m_image.isNull())
        return false;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        PictureError(f.errorString());
        return false;
    }
    // An icon stays an icon; every other picture becomes a bitmap, whatever the suffix.
    QImageWriter writer(&f, m_strFormat == "ico" ? QByteArray("ico") : QByteArray("bmp"));
    if (!writer.write(m_image)) {
        PictureError(writer.errorString());
        return false;
    }
    return true;
}

} // namespace tolvane::gui

/*
 * Builds the gallery window through the uic-generated setupUi, and gives its picture box a drawn
 * image encoded as PNG bytes. The box is found by object name; if it is missing, nothing happens.
 */
#include "gallery.h"

#include <QPainter>

#include "controls/picture_box.h"
#include "picture_fixtures.h"
#include "ui_gallery.h"

namespace gallery {

std::unique_ptr<QWidget> loadGallery() {
    auto window = std::make_unique<QWidget>();
    Ui::Gallery().setupUi(window.get());
    return window;
}

namespace {

// A case-like drawing: a dark tower with a window, over a transparent-to-opaque margin.
QImage samplePicture() {
    QImage image(230, 210, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    for (int x = 0; x < 40; ++x)
        painter.fillRect(x, 0, 1, image.height(), QColor(0, 90, 200, x * 6));
    painter.fillRect(40, 10, 120, 190, QColor(40, 40, 48));
    painter.fillRect(50, 20, 100, 40, QColor(120, 200, 255, 180));
    painter.setBrush(QColor(0, 200, 120));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPoint(100, 150), 22, 22);
    return image;
}

}  // namespace

void showSamplePicture(QWidget& gallery) {
    auto* box = gallery.findChild<controls::PictureBox*>(QString::fromUtf8(u8"图片框机箱图片"));
    // The picture reaches the box as encoded PNG bytes, not as a QImage.
    if (box) box->setPicture(fixtures::encodeWithQt(samplePicture(), "png"));
}

}  // namespace gallery

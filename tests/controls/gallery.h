// The gallery window (gallery.ui): one control of every kind, loaded by ControlLoader.
#pragma once

#include <QWidget>
#include <memory>

namespace gallery {

// Null when the file cannot be read or loaded.
std::unique_ptr<QWidget> loadGallery(const QString& path = QStringLiteral(CONTROLS_GALLERY_UI));

// Gives the gallery's picture box a picture: a PNG larger than the box, with a translucent edge.
void showSamplePicture(QWidget& gallery);

}  // namespace gallery

// The gallery window (gallery.ui, compiled with uic): one control of every kind.
#pragma once

#include <QWidget>
#include <memory>

namespace gallery {

std::unique_ptr<QWidget> loadGallery();

// Gives the gallery's picture box a picture: a PNG larger than the box, with a translucent edge.
void showSamplePicture(QWidget& gallery);

}  // namespace gallery

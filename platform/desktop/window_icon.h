// The window's icon: the menu entry's 128x128 icon as the asset generator
// draws it, built into the executable so the window shows it wherever the
// game is installed. Empty (size 0) in a build that draws no icon.
#pragma once

#include <cstddef>

extern const unsigned char kWindowIconPng[];
extern const std::size_t kWindowIconPngSize;

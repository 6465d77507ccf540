// The application icon of the desktop menu entry: the girl's face with a
// crown on a soft pink tile, drawn as vectors so every size stays crisp.
#pragma once

#include <filesystem>
#include <string>

namespace assetgen {

// The sizes a freedesktop hicolor theme expects of an application icon.
inline constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256, 512};

// Writes DIR/<s>x<s>/apps/quellora.png for every size; false with `err` set
// on the first failure.
bool writeAppIcons(const std::filesystem::path& dir, std::string& err);

}  // namespace assetgen

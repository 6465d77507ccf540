// The application icon of the desktop menu entry and of the web page's
// manifest: the girl's face with a crown on a soft pink tile, drawn as
// vectors so every size stays crisp.
#pragma once

#include <filesystem>
#include <string>

namespace assetgen {

// The sizes a freedesktop hicolor theme expects of an application icon.
inline constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256, 512};

// The sizes a web app manifest's launchers ask for.
inline constexpr int kWebIconSizes[] = {192, 512};
// A maskable icon's face is shrunk by this much, so that all of it lies in
// the central circle of 40% of the size's radius that every mask keeps.
inline constexpr double kMaskableScale = 0.78;

// Writes DIR/<s>x<s>/apps/quellora.png for every size; false with `err` set
// on the first failure.
bool writeAppIcons(const std::filesystem::path& dir, std::string& err);

// Writes DIR/icon-<s>.png (the rounded tile on transparency) and
// DIR/icon-maskable-<s>.png (edge to edge, the face in the safe circle) for
// every web size; false with `err` set on the first failure.
bool writeWebIcons(const std::filesystem::path& dir, std::string& err);

}  // namespace assetgen

// Sprite frames by name, read from sheet descriptions.
//
// Sheet description: an XML property list
//
//   <plist version="1.0">
//   <dict>
//     <key>frames</key>
//     <dict>
//       <key>Button1.png</key>                  one entry per frame
//       <dict>
//         <key>frame</key><string>{{x,y},{w,h}}</string>
//         <key>offset</key><string>{ox,oy}</string>
//         <key>sourceSize</key><string>{sw,sh}</string>
//       </dict>
//       ...
//     </dict>
//     <key>metadata</key>
//     <dict>
//       <key>textureFileName</key><string>listTexture1.png</string>
//       <key>size</key><string>{W,H}</string>
//     </dict>
//   </dict>
//   </plist>
//
// frame: the trimmed rectangle in the sheet picture, integer pixels, origin
//   top-left, y down.
// sourceSize: the untrimmed canvas, which becomes the sprite's content size.
// offset: centre of the trimmed rectangle minus centre of the canvas, in
//   pixels, x right and y up.
// Frames are never rotated. The sheet picture is a straight-alpha PNG found
// by bare name and loaded through the texture cache. A frame whose
// rectangle leaves the sheet picture is skipped with a log line. When the
// picture cannot be loaded, the frames are kept without one (their sprites
// have their sizes and draw nothing), after one log line.
#include "graphics/sprite_frame_cache.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <pugixml.hpp>

#include "base/log.h"
#include "graphics/texture_cache.h"
#include "io/file_utils.h"

namespace qe {

namespace {

// The value element following <key>name</key> inside a <dict>.
pugi::xml_node dictValue(pugi::xml_node dict, const char* name) {
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key"))
        if (std::strcmp(k.child_value(), name) == 0) return k.next_sibling();
    return {};
}

// %f also reads "nan" and "inf"; such a frame would reach the renderer's
// integer conversions, so it counts as malformed.
bool finite(std::initializer_list<float> values) {
    for (float v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

// "{a,b}" with optional blanks.
bool parsePair(const char* s, float& a, float& b) {
    char tail = 0;
    return std::sscanf(s, " { %f , %f } %c", &a, &b, &tail) == 2 && finite({a, b});
}

// "{{x,y},{w,h}}".
bool parseRect(const char* s, Rect& r) {
    char tail = 0;
    return std::sscanf(s, " { { %f , %f } , { %f , %f } } %c", &r.origin.x, &r.origin.y,
                       &r.size.width, &r.size.height, &tail) == 4 &&
           finite({r.origin.x, r.origin.y, r.size.width, r.size.height});
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::instance() { return singleton<SpriteFrameCache>(); }

bool SpriteFrameCache::parseSheet(const void* data, std::size_t size, const std::string& name,
                                  Sheet& out) {
    out = Sheet{};
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(data, size);
    pugi::xml_node root = doc.child("plist").child("dict");
    if (!parsed || !root) {
        logError("sprite sheet " + shownPath(name) + ": not a property list (" +
                 std::string(parsed ? "no top-level dict" : parsed.description()) + ")");
        return false;
    }
    pugi::xml_node frames = dictValue(root, "frames");
    pugi::xml_node meta = dictValue(root, "metadata");
    out.textureName = dictValue(meta, "textureFileName").child_value();
    if (std::strcmp(frames.name(), "dict") != 0 || out.textureName.empty()) {
        logError("sprite sheet " + shownPath(name) + ": no frames or no textureFileName");
        return false;
    }
    for (pugi::xml_node k = frames.child("key"); k; k = k.next_sibling("key")) {
        Sheet::Frame f;
        f.name = k.child_value();
        pugi::xml_node entry = k.next_sibling();
        if (std::strcmp(entry.name(), "dict") != 0 ||
            !parseRect(dictValue(entry, "frame").child_value(), f.rect) ||
            !parsePair(dictValue(entry, "offset").child_value(), f.offset.x, f.offset.y) ||
            !parsePair(dictValue(entry, "sourceSize").child_value(), f.source.width,
                       f.source.height)) {
            logError("sprite sheet " + shownPath(name) + ": frame " + shownPath(f.name) +
                     " is malformed");
            continue;
        }
        out.frames.push_back(std::move(f));
    }
    return true;
}

int SpriteFrameCache::addSpriteFrames(const Sheet& sheet, Texture2D* texture,
                                      const std::string& name) {
    // Without a picture there is nothing to lie outside of.
    constexpr float kNone = std::numeric_limits<float>::infinity();
    const float tw = texture ? float(texture->pixelsWide()) : kNone;
    const float th = texture ? float(texture->pixelsHigh()) : kNone;
    int added = 0;
    for (const Sheet::Frame& f : sheet.frames) {
        const Rect& rect = f.rect;
        if (rect.minX() < 0 || rect.minY() < 0 || rect.size.width <= 0 || rect.size.height <= 0 ||
            rect.maxX() > tw || rect.maxY() > th || f.source.width < 0 || f.source.height < 0) {
            logError("sprite sheet " + shownPath(name) + ": frame " + shownPath(f.name) +
                     " lies outside its picture");
            continue;
        }
        frames_[f.name] = SpriteFrame::create(texture, rect, f.offset, f.source);
        ++added;
    }
    return added;
}

int SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistName) {
    FileUtils& files = FileUtils::instance();
    const std::string path = files.fullPathForFilename(plistName);
    if (path.empty()) return 0;  // the lookup logged "missing asset"
    auto bytes = files.readFile(path, kMaxSheetBytes);
    if (!bytes) return 0;  // the reader said why
    Sheet sheet;
    if (!parseSheet(bytes->data(), bytes->size(), plistName, sheet)) return 0;
    Texture2D* texture = TextureCache::instance().addImage(sheet.textureName);
    if (!texture) {
        // The description still gives each frame's size: the frames are
        // kept without a picture, so a button made of one shows nothing but
        // keeps its touch area, and the game can be played on.
        const int kept = addSpriteFrames(sheet, nullptr, plistName);
        logError("sprite sheet " + shownPath(plistName) + ": its picture " +
                 shownPath(sheet.textureName) + " could not be loaded; its " +
                 std::to_string(kept) + " frames keep their sizes and show nothing");
        return kept;
    }
    return addSpriteFrames(sheet, texture, plistName);
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    if (it != frames_.end()) return it->second.get();
    logWarning("missing asset: " + shownPath(name));
    return nullptr;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame) frames_[name] = frame;
}

void SpriteFrameCache::removeAll() { frames_.clear(); }

}  // namespace qe

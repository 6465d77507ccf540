// Sprite frames by name, fed by sheet descriptions. Sheet layout (XML
// property list) is documented in sprite_frame_cache.cpp.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/singleton.h"
#include "graphics/sprite_frame.h"

namespace qe {

class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();
    SpriteFrameCache(const SpriteFrameCache&) = delete;
    SpriteFrameCache& operator=(const SpriteFrameCache&) = delete;
    // Reads the sheet description found by bare name and its texture (from
    // the texture cache). Returns the number of frames added; 0 and a log
    // line on a missing or broken description. A picture that cannot be
    // loaded costs a log line and leaves the frames without a texture.
    int addSpriteFramesWithFile(const std::string& plistName);
    // Null and one "missing asset: NAME" line when unknown.
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // A sheet description as read, before its picture is known.
    struct Sheet {
        struct Frame {
            std::string name;
            Rect rect;
            Vec2 offset;
            Size source;
        };
        std::string textureName;
        std::vector<Frame> frames;  // well-formed entries; malformed ones logged
    };
    // Reads a description from bytes; false (and a log line naming `name`)
    // when it is not one.
    static bool parseSheet(const void* data, std::size_t size, const std::string& name, Sheet& out);
    // A description larger than this is refused unread: ours hold a few
    // hundred frames in some 50 KB, this is room for over ten thousand.
    static constexpr std::size_t kMaxSheetBytes = std::size_t(4) << 20;
    // Adds the frames that lie inside `texture` (any frame of a sane size
    // when it is null); the others are logged.
    int addSpriteFrames(const Sheet& sheet, Texture2D* texture, const std::string& name);
    void removeAll();
    std::size_t size() const { return frames_.size(); }

private:
    friend SpriteFrameCache& singleton<SpriteFrameCache>();
    SpriteFrameCache() = default;
    std::map<std::string, RefPtr<SpriteFrame>> frames_;
};

}  // namespace qe

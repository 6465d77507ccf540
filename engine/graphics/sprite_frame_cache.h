// Sprite frames by name, fed by sheet descriptions. Sheet layout (XML
// property list) is documented in sprite_frame_cache.cpp.
#pragma once

#include <map>
#include <string>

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
    // line on a missing or broken file.
    int addSpriteFramesWithFile(const std::string& plistName);
    // Null and one "missing asset: NAME" line when unknown.
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    void removeAll();
    std::size_t size() const { return frames_.size(); }

private:
    friend SpriteFrameCache& singleton<SpriteFrameCache>();
    SpriteFrameCache() = default;
    std::map<std::string, RefPtr<SpriteFrame>> frames_;
};

}  // namespace qe

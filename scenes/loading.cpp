#include "scenes/loading.h"

#include <algorithm>
#include <string_view>

#include "app/layout.h"
#include "app/navigation.h"
#include "app/prepared_pictures.h"
#include "scenes/main_scene.h"

using namespace qe;

// The array's size is kLoadCount, the number the timer waits for. A name too many does not
// compile; a name too few leaves a null pointer that init would hand to the cache, so change both
// together.
const char* const loading::kPictures[loading::kLoadCount] = {"listTexture1.png",
                                                             "listTexture2.png",
                                                             "background_dress.png",
                                                             "girl_dress.png",
                                                             "neiyi.png",
                                                             "neiyi1.png",
                                                             "neiyi2.png",
                                                             "background_mask.png",
                                                             "face_mask.png",
                                                             "queBan.png",
                                                             "renwu_mask.png",
                                                             "toujin.png",
                                                             "kingBackGround1.png",
                                                             "kingBackGround2.png",
                                                             "background_begin.png",
                                                             "guanzi_main.png",
                                                             "guanZi1.png",
                                                             "guanZi2.png",
                                                             "background_makeover.png",
                                                             "face.png",
                                                             "lian.png",
                                                             "meimao.png",
                                                             "yanbai.png",
                                                             "zui.png",
                                                             "beijing.png",
                                                             "hei.png",
                                                             "zhuomian.png",
                                                             "streetBottom.png",
                                                             "streettop.png"};

RefPtr<Scene> loading::scene() { return sceneWith<loading>(); }
RefPtr<loading> loading::create() { return createLayer<loading>(); }

bool loading::init() {
    if (!Layer::init()) return false;
    m_nLoadedCount = 0;

    // The loads start first: the workers decode the large pictures while
    // this thread decodes the splash. The cache keeps the layer alive
    // through the capture until each load has reported back.
    RefPtr<loading> self(this);
    // Each picture's copy at the art scale it is drawn at is made on the
    // loading threads too, before a screen needs it: the jars are drawn at
    // the width's scale, the two list sheets by frames (no whole copy), the
    // rest is full-height art.
    const Size win = Director::instance().getWinSize();
    for (const char* name : kPictures) {
        const std::string_view n = name;
        const double scale = n.rfind("listTexture", 0) == 0             ? 0.0
                             : n == "guanZi1.png" || n == "guanZi2.png" ? double(artScaleW(win))
                                                                        : double(artScaleH(win));
        TextureCache::instance().addImageAsync(name, [self, scale, name](Texture2D* tex) {
            if (tex && scale > 0) TextureCache::instance().prepareScaled(tex, scale);
            self->loadCallBack(name, tex);
        });
    }

    auto splash = Sprite::create("Default@2x.png");
    splash->setPosition(win.width * 0.5f, win.height * 0.5f);
    Size pic = splash->getContentSize();
    if (pic.width > 0 && pic.height > 0)
        splash->setScale(std::max(win.width / pic.width, win.height / pic.height));
    addChild(splash.get());

    schedule(
        "updateStepNumber", [this](float dt) { updateStepNumber(dt); }, 0.1f);
    return true;
}

void loading::loadCallBack(const char* name, Texture2D* texture) {
    ++m_nLoadedCount;
    if (!texture) m_failedPictures.push_back(name);
}

void loading::updateStepNumber(float) {
    if (m_nLoadedCount != kLoadCount) return;
    SpriteFrameCache::instance().addSpriteFramesWithFile("listTexture1.plist");
    SpriteFrameCache::instance().addSpriteFramesWithFile("listTexture2.plist");
    // What the screens after this one load for themselves, in the gaps
    // between frames from here on.
    preparePicturesAhead(Director::instance().getWinSize());
    if (!m_failedPictures.empty()) {
        // The loaders said why for each file; this says what it means. A
        // file is named by its place in the art folder.
        const FileUtils& files = FileUtils::instance();
        const std::string root = files.assetRoot() + "/";
        constexpr std::size_t kNamed = 6;
        std::string names;
        for (std::size_t i = 0; i < m_failedPictures.size() && i < kNamed; ++i) {
            const std::string& name = m_failedPictures[i];
            std::string path = files.findSilently(name);
            if (path.compare(0, root.size(), root) == 0) path.erase(0, root.size());
            names +=
                (i ? ", " : "") + (path.empty() ? shownPath(name) + " (missing)" : shownPath(path));
        }
        if (m_failedPictures.size() > kNamed)
            names += " and " + std::to_string(m_failedPictures.size() - kNamed) + " other pictures";
        logError("loading: the art is damaged: " + names + " could not be loaded; " +
                 "reinstall the game to repair its art folder " + shownPath(files.assetRoot()));
    }
    gotoMenu();
}

void loading::gotoMenu() { Director::instance().replaceScene(MainScene::scene().get()); }

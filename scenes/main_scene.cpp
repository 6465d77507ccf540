/*
 * Builds the title screen and leads from it to the street. init() starts the music and the opening
 * fade, places the pictures and the start button, and then ButtonAction() sets the title and the
 * button moving. From there the scene only reacts: the start button closes the curtain and
 * replaces the scene, and the back key raises the exit question.
 */
#include "scenes/main_scene.h"

#include "app/game_state.h"
#include "app/host_bridge.h"
#include "app/layout.h"
#include "app/navigation.h"
#include "scenes/curtain.h"
#include "scenes/street.h"
#include "scenes/title_layout.h"

using namespace qe;
namespace L = title_layout;

RefPtr<Scene> MainScene::scene() { return sceneWith<MainScene>(); }
RefPtr<MainScene> MainScene::create() { return createLayer<MainScene>(); }

bool MainScene::init() {
    if (!Layer::init()) return false;
    Size win = Director::instance().getWinSize();
    const float W = win.width, H = win.height;
    const float design = artScaleW(win);

    setKeypadEnabled(true);

    auto& audio = AudioEngine::instance();
    // The track is started even when the voice state asks for silence and is paused right after,
    // so a later resume has this screen's music to go on with.
    audio.playBackgroundMusic("street.mp3", true);
    if (m_nVoiceState == 1) audio.pauseBackgroundMusic();

    m_pCurtain = openCurtain(this, [this] { changeMusic(); }).get();

    // Street::init() reads this shared id: coming from the title, it lets the street drift by
    // instead of stopping at a shop.
    m_nStageId = kStageTitle;

    auto normal = Sprite::createWithSpriteFrameName("start_begin.png");
    auto selected = Sprite::createWithSpriteFrameName("start_begin.png");
    selected->setOpacity(100);
    auto startItem = MenuItemSprite::create(normal.get(), selected.get(),
                                            [this](Ref* sender) { menuCloseCallback(sender); });
    m_pStartItem = startItem.get();
    m_pStartItem->setAnchorPoint({0.5f, 0.5f});
    // The offsets are fractions of the window counted from its centre; an offset of 0.1 in a
    // window 1000 wide gives x = 600.
    m_pStartItem->setPosition(float(W * 0.5 + W * L::kStartDX), float(H * 0.5 + H * L::kStartDY));
    m_pStartItem->setScale(design);
    auto menu = Menu::createWithItems({m_pStartItem});
    // With the menu at the origin, the item's position reads as window coordinates.
    menu->setPosition(0, 0);
    addChild(menu.get(), L::kZStartMenu);

    auto background = Sprite::create("background_begin.png");
    background->setPosition(W * 0.5f, H * 0.5f);
    // The background is fitted by the window's height, while the title and the jars go by its
    // width.
    background->setScale(artScaleH(win));
    addChild(background.get(), L::kZBackground);

    auto title = Sprite::createWithSpriteFrameName("title_begin.png");
    m_pTitle = title.get();
    m_pTitle->setPosition(float(W * 0.5 + W * L::kTitleDX), float(H * 0.5 + H * L::kTitleDY));
    m_pTitle->setScale(design);
    addChild(m_pTitle, L::kZTitle);

    auto leftJar = Sprite::create("guanZi1.png");
    // Anchored at the middle of its lower edge, the jar stands on the bottom of the window at
    // whatever scale.
    leftJar->setAnchorPoint({0.5f, 0.f});
    leftJar->setPosition(W * 0.5f, 0);
    leftJar->setScale(design);
    addChild(leftJar.get(), L::kZLeftJar);

    auto rightJar = Sprite::create("guanZi2.png");
    rightJar->setAnchorPoint({0.5f, 0.f});
    rightJar->setPosition(W * 0.5f, 0);
    rightJar->setScale(design);
    addChild(rightJar.get(), L::kZRightJar);

    auto magic = ParticleSystem::create("Guanzi.plist");
    // The content height is unscaled, hence the factor below: a jar 400 high at scale 0.5 stands
    // 200 high, and kMagicY is a fraction of that.
    float h1 = leftJar->getContentSize().height;
    magic->setPosition(W * float(L::kMagicX), h1 * design * float(L::kMagicY));
    magic->setScale(design);
    addChild(magic.get(), L::kZMagic);

    logf("%f", H);

    // Needs m_pTitle and m_pStartItem, so it comes after both are made.
    ButtonAction();
    hideAdmobJNI();
    return true;
}

void MainScene::ButtonAction() {
    const float s = artScaleH(Director::instance().getWinSize());
    // The move is relative and followed by its reverse, so each two-second round ends where it
    // began and the title does not wander.
    auto bob = MoveBy::create(1.0f, {0, L::kTitleBob * s});
    m_pTitle->runAction(RepeatForever::create(Sequence::create({bob, bob->reverse()})).get());
    m_pStartItem->runAction(RepeatForever::create(Sequence::create({
                                                      ScaleTo::create(1.0f, L::kStartPulse * s),
                                                      ScaleTo::create(1.0f, s),
                                                  }))
                                .get());
}

void MainScene::changeMusic() {}

void MainScene::menuCloseCallback(Ref*) {
    playEffect("buttongo.mp3");
    closeCurtain(m_pCurtain);
    Director::instance().replaceScene(Street::scene().get());
}

void MainScene::keyBackClicked() { showAlert(); }

/*
 * Stretches one frame over the whole window and runs the opening and closing fades on it.
 */
#include "scenes/curtain.h"

using namespace qe;

RefPtr<Sprite> makeCurtain() {
    Size win = Director::instance().getWinSize();
    auto curtain = Sprite::createWithSpriteFrameName("dot.png");
    curtain->setPosition(win.width * 0.5f, win.height * 0.5f);
    // The window size itself is the scale, which fits a frame one point wide and high.
    curtain->setScaleX(win.width);
    curtain->setScaleY(win.height);
    return curtain;
}

RefPtr<Sprite> openCurtain(Node* parent, std::function<void()> onFaded) {
    auto curtain = makeCurtain();
    parent->addChild(curtain.get(), kZCurtain);
    curtain->runAction(
        Sequence::create({FadeOut::create(1.0f), CallFunc::create(std::move(onFaded))}).get());
    return curtain;
}

void closeCurtain(Sprite* curtain) {
    // The fade changes opacity only, so a curtain kept invisible would stay unseen without this.
    curtain->setVisible(true);
    curtain->runAction(FadeIn::create(1.0f).get());
}

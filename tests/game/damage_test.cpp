// Frames drawn only where they changed equal full redraws, byte for byte:
// scripted play through the title, the street and the five stages with the
// director's damage check on (every partial frame is also drawn whole and
// compared), and each screen draws some frames in part.
#include "game_fixture.h"
#include "scenes/street.h"
#include "scenes/title_layout.h"
#include "stages/dress_up/dress_up.h"
#include "stages/face_spa/face_make.h"
#include "stages/makeup/make_up.h"
#include "stages/mask_workshop/mask_workshop_layout.h"
#include "stages/mask_workshop/mian_mo_make.h"
#include "stages/show/king.h"
#include "widgets/list_view.h"

using namespace qe;

class DamageTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        launchToTitle();
        Director::instance().setDamageCheck(true);
    }
    const Director::DamageStats& stats() const { return Director::instance().damageStats(); }

    // Runs `play` on a screen and expects no frame to differ from its full
    // redraw and some to have been drawn in part.
    template <class Play>
    void screen(const char* name, Play play) {
        SCOPED_TRACE(name);
        const unsigned long partial = stats().partial;
        play();
        EXPECT_EQ(stats().mismatches, 0u) << stats().firstMismatch;
        EXPECT_GT(stats().partial, partial) << "no frame drawn in part";
    }
    template <class T>
    T* enter(RefPtr<Scene> scene, int settle) {
        Director::instance().replaceScene(scene.get());
        runner->frames(settle);
        T* l = layer<T>();
        EXPECT_NE(l, nullptr);
        return l;
    }
    void path(Vec2 a, Vec2 b, int moves) {
        for (int k = 1; k <= moves; ++k) {
            const Vec2 p = a + (b - a) * (float(k) / moves);
            runner->touchMove(p.x, p.y);
        }
    }
};

TEST_F(DamageTest, TitleAndStreet) {
    screen("title", [&] {
        runner->frames(90);  // curtain gone, particles running
        runner->tap(100, 900);
        runner->frames(20);
        runner->tap(768 * float(0.5 + title_layout::kStartDX),
                    1024 * float(0.5 + title_layout::kStartDY));
        ASSERT_TRUE(runUntilScene("Street", 60));
    });
    screen("street", [&] {
        runner->frames(90);
        runner->drag(80, 900, 690, 900, 0.3f);
        runner->frames(30);
        runner->drag(690, 900, 80, 900, 0.1f);
        runner->frames(30);
    });
}

TEST_F(DamageTest, WorkshopPours) {
    screen("workshop", [&] {
        MianMoMake* s = enter<MianMoMake>(MianMoMake::scene(), 90);
        ASSERT_TRUE(s && s->m_bTouchEnable);
        const Vec2 bowl{384, 1024 / 8.f};
        for (int index : {0, workshop::kStirrerIndex}) {
            const Vec2 p = s->m_pItems[std::size_t(index)]->getPosition();
            runner->touchDown(p.x, p.y);
            path(p, bowl, 6);
            runner->touchUp(bowl.x, bowl.y);
            runner->frames(60);
        }
    });
}

TEST_F(DamageTest, FaceSpaTools) {
    screen("spa", [&] {
        FaceMake* spa = enter<FaceMake>(FaceMake::scene(), 62);
        ASSERT_TRUE(spa && spa->m_bTouchEnable);
        for (int tool : {0, 1, 2}) {
            const Vec2 p = spa->m_pItems[std::size_t(tool)]->getPosition();
            runner->touchDown(p.x, p.y);
            runner->touchMove(p.x, p.y + 20);
            path({p.x, p.y + 20}, {384, 600}, 6);
            path({384, 600}, {300, 520}, 6);
            runner->touchUp(300, 520);
            runner->frames(30);
        }
        runner->drag(400, 15, 370, 15, 2 / 60.f);  // a flick of the table
        runner->frames(40);
    });
}

TEST_F(DamageTest, MakeupPaints) {
    screen("makeup", [&] {
        MakeUp* m = enter<MakeUp>(MakeUp::scene(), 90);
        ASSERT_NE(m, nullptr);
        for (int k = 0; k < 5 && m->m_nPage != 6; ++k) {
            runner->drag(600, 60, 300, 60, 0.1f);
            runner->frames(8);
        }
        ASSERT_EQ(m->m_nPage, 6);
        const Vec2 p = m->m_pItems[24]->getPosition();  // a lipstick
        runner->touchDown(p.x, p.y);
        for (int k = 1; k <= 8; ++k) runner->touchMove(p.x, p.y + 12.f * k);
        path({p.x, p.y + 96}, {430, 408}, 6);
        path({430, 408}, {340, 400}, 10);
        runner->touchUp(340, 700);
        runner->frames(40);
    });
}

TEST_F(DamageTest, DressUpListsAndShow) {
    screen("dress-up", [&] {
        DressUp* d = enter<DressUp>(DressUp::scene(), 70);
        ASSERT_NE(d, nullptr);
        d->touchOnHlistByIndex(4);  // opens a list
        runner->frames(30);
        TableViewCell* cell = d->m_pItemList->getTableView()->cellAtIndex(1);
        ASSERT_NE(cell, nullptr);
        tapNode(cell);  // puts it on, with sparkles
        runner->frames(30);
        d->touchOnHlistByIndex(0);  // another list
        runner->frames(20);
        const Vec2 c = worldCentre(d->m_pItemList);
        runner->drag(c.x, c.y - 100, c.x, c.y + 100, 0.2f);  // scrolls it
        runner->frames(20);
    });
    screen("show", [&] {
        King* k = enter<King>(King::scene(), 70);
        ASSERT_NE(k, nullptr);
        runner->drag(384, 500, 300, 450, 0.2f);
        runner->frames(30);
        tapNode(k->m_pChangeBgButton);
        runner->frames(30);
    });
}

// At a size whose art is drawn as copies at the window's scales: moving
// copies (the bobbing title, the scrolled street), copies under a fading
// curtain and a scrolled list of sheet frames.
class DamageAtScaleTest : public DamageTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        launchToTitle(1080, 1920);
        Director::instance().setDamageCheck(true);
    }
};

TEST_F(DamageAtScaleTest, TitleStreetAndDressUp) {
    screen("title", [&] { runner->frames(90); });
    screen("street", [&] {
        Director::instance().replaceScene(Street::scene().get());
        runner->frames(90);
        runner->drag(110, 1700, 970, 1700, 0.3f);
        runner->frames(30);
    });
    screen("dress-up", [&] {
        DressUp* d = enter<DressUp>(DressUp::scene(), 70);
        ASSERT_NE(d, nullptr);
        d->touchOnHlistByIndex(4);
        runner->frames(30);
        const Vec2 c = worldCentre(d->m_pItemList);
        runner->drag(c.x, c.y - 140, c.x, c.y + 140, 0.2f);
        runner->frames(20);
    });
}

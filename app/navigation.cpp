/*
 * Maps a stage number to a new scene of that stage. The title's number, 0, has no case and gets
 * null like an unknown number, so a caller must check the result before running it.
 */
#include "app/navigation.h"

#include "stages/dress_up/dress_up.h"
#include "stages/face_spa/face_make.h"
#include "stages/makeup/make_up.h"
#include "stages/mask_workshop/mian_mo_make.h"
#include "stages/show/king.h"

using namespace qe;

RefPtr<Scene> stageScene(int stageId) {
    switch (stageId) {
        case kStageMaskWorkshop:
            return MianMoMake::scene();
        case kStageFaceSpa:
            return FaceMake::scene();
        case kStageMakeup:
            return MakeUp::scene();
        case kStageDressUp:
            return DressUp::scene();
        case kStageShow:
            return King::scene();
        default:
            return nullptr;
    }
}

/*
 * Checks how a magazine loads, peeks, pops and marks its bullets. The tests write sizes and odds
 * into the gun's live record through stat(), call a loading method to make them take effect, and
 * compare counts, bullet numbers or the string from Kinds(). Bullets are held bottom first, so the
 * last one is the top, where peeks and pops begin. The peek index is a cursor of its own into that
 * list, and a load puts it at the top.
 */
#include "battle/guns/magazine.h"

#include "battle/guns/bullet_gun.h"
#include "engine/scene/templates.h"

#include <gtest/gtest.h>

namespace {

using enum BULLET_DAMAGE_TYPE;

// A magazine on a bare gun whose live record the test sets.
class Magazine : public testing::Test {
protected:
    Magazine()
    {
        engine::Templates::Add(R"(<Templates><Template name="Gun">
            <Object with="BulletGun GunControlManager BattleGunMagazine" bind="gunController"/></Template></Templates>)");
        const Ref<SceneObject> object = engine::Templates::Instantiate("Gun");
        gun = object->GetComponent<BulletGun>();
        gun->gunData.InitData(Make<cGunStat>());
        stat().magazineSize = 10;
        magazine = object->GetComponent<BattleGunMagazine>();
        magazine->OwnerGun = gun;
    }

    cGunStat& stat() { return *gun->gunData.NowGunStat; }
    // One letter a bullet from the bottom up, so the rightmost is the next to be popped; every
    // type but critical shows as a dot.
    std::string Kinds() const
    {
        std::string kinds;
        for (const BattleGunBulletInfo& bullet : magazine->Bullets())
            kinds += bullet.bulletDamageType == STATUSEFFECT_CRITICAL ? 'C' : '.';
        return kinds;
    }

    Ref<BulletGun> gun;
    Ref<BattleGunMagazine> magazine;
};

TEST_F(Magazine, PeeksWalkDownFromTheTopAndPopsPullThePeekBackOnlyWhenItIsAboveTheNewTop)
{
    EXPECT_FALSE(magazine->PopBullet());
    EXPECT_EQ(magazine->GetCurMagazineSize(), 0);
    EXPECT_EQ(magazine->PeekIndex(), 0);

    stat().magazineSize = 3;
    magazine->ChangeMagazine();
    std::vector<int32_t> peeked;
    // Each peek gives the bullet under the cursor and then lowers it, so after three bullets it
    // rests at -1 and the next peek gives null, which ends the loop.
    while (const BattleGunBulletInfo* bullet = magazine->PeekNextBullet())
        peeked.push_back(bullet->index);
    EXPECT_EQ(peeked, (std::vector<int32_t>{3, 2, 1}));
    EXPECT_EQ(magazine->PopBullet()->index, 3);
    EXPECT_EQ(magazine->PeekIndex(), -1);

    stat().magazineSize = 5;
    magazine->ChangeMagazine();
    // Five bullets put the cursor at 4; the pop leaves the top at 3 and pulls the cursor down to
    // it.
    magazine->PopBullet();
    EXPECT_EQ(magazine->PeekIndex(), 3);
    magazine->PeekNextBullet();
    magazine->PeekNextBullet();
    magazine->PeekNextBullet();
    EXPECT_EQ(magazine->PeekIndex(), 0);
    magazine->PopBullet();
    EXPECT_EQ(magazine->PeekIndex(), 0) << "a peek below the new top stays";
}

TEST_F(Magazine, RefillsNumberTheirBulletsAndTopUpsContinueTheCount)
{
    stat().magazineSize = 4;
    magazine->ChangeMagazine();
    magazine->PopBullet();
    magazine->PopBullet();
    magazine->ChargeMagazine();
    std::vector<int32_t> numbers;
    for (const BattleGunBulletInfo& bullet : magazine->Bullets())
        numbers.push_back(bullet.index);
    // Two of four bullets were left, and the top-up starts again at the 2 that was on top, so a
    // number does not identify one bullet.
    EXPECT_EQ(numbers, (std::vector<int32_t>{1, 2, 2, 3}));
    EXPECT_EQ(magazine->PeekIndex(), 3);

    stat().magazineSize = 30;
    magazine->ChangeInfiniteMagazine();
    EXPECT_EQ(magazine->GetCurMagazineSize(), 999);
    EXPECT_EQ(magazine->PeekIndex(), 998);
    magazine->ChangeMagazine();
    EXPECT_EQ(magazine->GetCurMagazineSize(), 30);
}

TEST_F(Magazine, CriticalOddsDecideEachBulletAsItIsLoaded)
{
    stat().CriBulletOdds = 1;
    magazine->ChangeMagazine();
    EXPECT_EQ(Kinds(), "CCCCCCCCCC");
    stat().CriBulletOdds = 0;
    magazine->ChangeMagazine();
    EXPECT_EQ(Kinds(), "..........");
    EXPECT_FALSE(magazine->IsContainCri());
}

TEST_F(Magazine, EveryNthBulletFromTheTopTurnsCritical)
{
    struct Case {
        std::function<void(BattleGunMagazine&)> change;
        const char* kinds;
    };
    // Counted from the top of ten, the third, sixth and ninth bullets sit at places 7, 4 and 1 of
    // the string. ChangeCriMagazine takes the count of plain bullets between two critical ones, so
    // 2 gives the same as CRI_3MULTIPE, and zero or less makes every bullet critical.
    const Case cases[] = {
        {[](BattleGunMagazine& m) { m.ChangeMagazine(MAGAZINE_CHANGE_BULLET_TYPE::CRI_3MULTIPE); }, ".C..C..C.."},
        {[](BattleGunMagazine& m) { m.ChangeCriMagazine(2); }, ".C..C..C.."},
        {[](BattleGunMagazine& m) { m.ChangeCriMagazine(0); }, "CCCCCCCCCC"},
        {[](BattleGunMagazine& m) { m.ChangeCriMagazine(-3); }, "CCCCCCCCCC"},
        {[](BattleGunMagazine& m) { m.ChangeMagazine(MAGAZINE_CHANGE_BULLET_TYPE::CRI_ALL); }, "CCCCCCCCCC"},
        {[](BattleGunMagazine& m) { m.ChangeMagazine(MAGAZINE_CHANGE_BULLET_TYPE::NONE); }, ".........."},
    };
    for (const Case& c : cases) {
        magazine->ChangeMagazine();
        c.change(*magazine);
        EXPECT_EQ(Kinds(), c.kinds);
        EXPECT_EQ(magazine->GetCurMagazineSize(), 10);
    }
    magazine->ClearMagazine();
    // Marking changes the bullets that are loaded and adds none, so an empty magazine stays empty.
    magazine->ChangeMagazine(MAGAZINE_CHANGE_BULLET_TYPE::CRI_ALL);
    EXPECT_EQ(Kinds(), "");
}

TEST_F(Magazine, AnOverchargedMagazineIsNotFullUntilTheExtraIsErased)
{
    stat().magazineSize = 30;
    magazine->ChangeMagazine();
    magazine->AddBullet();
    EXPECT_EQ(magazine->GetCurMagazineSize(), 31);
    // Full means exactly the record's size, so 31 bullets in a magazine of 30 do not count as
    // full.
    EXPECT_FALSE(magazine->IsFull());
    magazine->EraseOverChargeBullets();
    EXPECT_EQ(magazine->GetCurMagazineSize(), 30);
    EXPECT_TRUE(magazine->IsFull());
    EXPECT_EQ(magazine->PeekIndex(), 29);
}

TEST_F(Magazine, AnInfiniteMagazineAlwaysOffersThePlaceholderAndASizeOfZeroGivesNoRatio)
{
    stat().infiniteMagazine = 1;
    // Nothing has been loaded, yet both peeks give one and the same bullet and the cursor stays at
    // 0.
    ASSERT_NE(magazine->PeekBullet(), nullptr);
    EXPECT_EQ(magazine->PeekNextBullet(), magazine->PeekBullet());
    EXPECT_EQ(magazine->PeekIndex(), 0);

    stat().magazineSize = 0;
    EXPECT_EQ(magazine->GetMagazineRatio(), 0);
    stat().magazineSize = 4;
    magazine->ChangeMagazine();
    magazine->PopBullet();
    EXPECT_FLOAT_EQ(magazine->GetMagazineRatio(), 0.75f);
}

} // namespace

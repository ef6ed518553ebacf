/*
 * Lists the goals that quests, achievements and content guides can be tied to.
 */
#pragma once

#include "core/prelude.h"

// Values follow position from 0, so a name added in the middle renumbers all those after it.
ENGINE_ENUM(QuestFunctionType, None, StoryClear, CarCount, UserLevel, MemberCount, JoinFamily, League,
            GunCompanyFriendship, DriverAttackCount, UseGunSkillCount, WinByDestroyCar, WinPVPCount, PlayPVPCount,
            PlayVendetta, UseTalentPoint, MemberLevel, DonateGunCount, JobLevel, PlaySponsorship, SponsorshipPoint,
            CostumeCount, LevelUpMember, DonateRequest, GunLevelUp, BuyShopGacha);

namespace DefsAchievementNamespace {

// There is no empty entry: a zero value means `Complete_Tutorial`.
ENGINE_ENUM(AchievementType, Complete_Tutorial, Complete_Chapter, Get_Addon, Get_Gun, Get_Car, Get_Car_Skin,
            Get_Character, Get_Costume, Get_Member, Join_Family, Level_Car, Level_Character, Level_Company, Level_User,
            Reach_League);

} // namespace DefsAchievementNamespace

namespace DefsContentsGuide {

// Here zero is the invalid entry, so a value-initialised condition matches no real one.
ENGINE_ENUM(ConditionType, Invaild, League, Level, Spot, Costume, Accessory, Addon, Tutorial);
ENGINE_ENUM(GuideType, Invaild, Lock, Open, ToolTip);

} // namespace DefsContentsGuide

/*
 * Collects fixed texts as compile-time constants, plus one function whose result comes from the
 * settings. The other side of each name lies in content or saved data, so a text has to match
 * there letter by letter, with case, spaces and underscores. Constant names and texts often
 * differ, and several constants hold the same text. Being constexpr at namespace scope, each
 * constant is private to the source file that includes it, so compare them by content and never by
 * address.
 */
#pragma once

#include <array>
#include <string>

/// Names that code and content share: of saved files, sockets, animator parameters, graph events, sprites and texts.
namespace ZANTO::STRING {

// Save data and preferences
constexpr char was_error[] = "error";
// The text lacks the "_A_" of the constant's name, so a search for one does not find the other.
constexpr char Prefs_AssetBundle_A_Version[] = "AssetBundleVersion";
constexpr char Prefs_SkipIntro[] = "SkipIntro";
constexpr char SaveData_NewGun[] = "NewGun";
// Written without the underscore that the constant has: "LeagueStart".
constexpr char SaveData_League_Start[] = "LeagueStart";
constexpr char SaveData_NewCharacter[] = "NewCharacter";
constexpr char SaveData_NewCostume[] = "NewCostume";
constexpr char SaveData_NewCar[] = "NewCar";
constexpr char SaveData_NewCarSkin[] = "NewCarSkin";
// Ends in "ON" with two capitals, unlike the constant. A lookup that respects case needs exactly
// this form.
constexpr char SaveData_NewAddOn[] = "NewAddON";
constexpr char SaveData_NewAccessory[] = "NewAccessory";
constexpr char SaveData_NewMember[] = "NewMember";
constexpr char SaveData_LastTalent[] = "LastTalent";
constexpr char SaveData_LastStory[] = "LastStory";
constexpr char SaveData_NewAgit[] = "NewAgit";
constexpr char SaveData_Sponsor[] = "Sponsor";
constexpr char SaveData_SponsorLastPlay[] = "SponsorLastPlay";
constexpr char SaveData_MasterTable[] = "MasterTable";
// Carries no SaveData_ in its name, though it stands among those that do; the text is the same as
// the name.
constexpr char HighestUserID[] = "HighestUserID";
constexpr char deleted[] = "deleted";

// Battle objects and sockets
constexpr char IntroName[] = "Story_00";
// All capitals, unlike the object and socket names around it.
constexpr char unit_damaged_fsm_event_damaged[] = "DAMAGED";
// Also the beginning of "Dummy_WeaponL", "Dummy_WeaponHandR" and "Dummy_WeaponHandL". A test for
// this prefix accepts those too, so test for the longer ones first.
constexpr char weaponSocketName_Prefix[] = "Dummy_Weapon";
// Does not match "Dummy_WeaponHandL", because an H follows "Weapon" there.
constexpr char weaponLSocketName_Prefix[] = "Dummy_WeaponL";
// The spaces are part of the name.
constexpr char parentRightWeaponSocketName_Prefix[] = "Bip001 R Forearm";
// The same text as leftParentWeaponSocketName_Prefix below. If the bone is renamed, both constants
// have to follow.
constexpr char parentLeftWeaponSocketName_Prefix[] = "Bip001 L Forearm";
constexpr char rightWeaponSocketName_Prefix[] = "Dummy_WeaponHandR";
constexpr char leftWeaponSocketName_Prefix[] = "Dummy_WeaponHandL";
constexpr char leftParentWeaponSocketName_Prefix[] = "Bip001 L Forearm";
constexpr char driver[] = "Driver";
// The ending of both "UserShooter" and "EnemyShooter". Compare the whole name, since a search
// inside the text would take all three for one.
constexpr char shooter[] = "Shooter";
constexpr char userShooter[] = "UserShooter";
constexpr char enemyShooter[] = "EnemyShooter";
constexpr char goldTruckLockSocketName[] = "Dummy_Lock";
constexpr char carPathRunner[] = "CarPathRunner";
constexpr char myGun[] = "MyGun";
constexpr char gun_Type_Shotgun[] = "Shotgun";
constexpr char gun_Type_Rifle[] = "Rifle";
constexpr char gun_Type_Pistol[] = "Pistol";
constexpr char gun_SkillFsm[] = "SkillFsm";
constexpr char model[] = "Model";
// Small letters only, unlike its neighbours.
constexpr char gunDirLine[] = "line";

// Car parts
constexpr char car_Socket_Passenger_Prefix[] = "Socket_Passenger";
// Not to be confused with driver, whose text is just "Driver"; this one starts with "Socket_".
constexpr char car_Socket_Driver_Prefix[] = "Socket_Driver";
constexpr char car_Body_Prefix[] = "Body";
// Covers the front and back prefixes below as well: a part called "Tire_F_L" starts with both
// "Tire" and "Tire_F". It does not cover "SpareTire" or the "EFF_Tire" names, which begin
// differently.
constexpr char car_Tire_Prefix[] = "Tire";
constexpr char car_Front_Tire_Prefix[] = "Tire_F";
constexpr char car_Back_Tire_Prefix[] = "Tire_B";
// Contains "Tire_F" but does not start with it. Matching at the start keeps effect parts apart
// from the tires; matching anywhere would mix them.
constexpr char car_Front_Effect_Tire_Prefix[] = "EFF_Tire_F";
constexpr char car_Back_Effect_Tire_Prefix[] = "EFF_Tire_B";
constexpr char car_Bonnet_Prefix[] = "Bonnet";
constexpr char car_Trunk_Prefix[] = "Trunk";
constexpr char car_Hit_Prefix[] = "HitBox";
// Has "Tire" at its end, so the plain tire prefix leaves it out as long as the match is made at
// the start.
constexpr char car_SpareTire_Prefix[] = "SpareTire";
// Back and front are told apart by the last letter, B or F, as with the tires.
constexpr char car_Bumper_B_Prefix[] = "Bumper_B";
constexpr char car_Bumper_F_Prefix[] = "Bumper_F";

// Animator triggers, parameters, layers and states
constexpr char carAnimation_shake[] = "TrigShaking";
// The same text as characterAnimator_TrigDeath. The constants are separate, so renaming the
// trigger for cars alone touches only this one.
constexpr char carAnimation_death[] = "TrigDeath";
constexpr char carAnimation_floatDeath[] = "FloatDeath";
constexpr char gunAnimator_TrigSwapOut[] = "TrigSwapOut";
// Shares its text with characterAnimator_TrigReloadLoopEnd, so a rename in only one of them lets
// gun and character drift apart.
constexpr char gunAnimator_TrigReloadLoopEnd[] = "TrigReloadLoopEnd";
// A layer name, not a parameter. Here "Layer" ends the text, while in the constant it comes before
// "Damage".
constexpr char commonAnimator_Layer_Damage[] = "DamageLayer";
constexpr char commonAnimator_TrigIdle[] = "TrigIdle";
// The trigger; the state that goes by a similar name is commonAnimator_State_KnockBack, whose text
// has no "Trig". One cannot be used in place of the other.
constexpr char commonAnimator_TrigKnockBack[] = "TrigKnockBack";
constexpr char commonAnimator_TrigShot[] = "TrigShot";
constexpr char commonAnimator_TrigReload[] = "TrigReload";
// The text has an underscore before the R that the constant lacks. "TrigShot" alone is a different
// trigger, so the side must not be dropped.
constexpr char commonAnimator_TrigShotR[] = "TrigShot_R";
constexpr char commonAnimator_TrigShotL[] = "TrigShot_L";
constexpr char commonAnimator_TrigDamage[] = "TrigDamage";
constexpr char commonAnimator_DamageRatio[] = "DamageRatio";
// Includes two spaces, which must be kept.
constexpr char commonAnimator_DamageBlendTree[] = "Damage Blend Tree";
constexpr char commonAnimator_IsCrouch[] = "IsCrouch";
constexpr char commonAnimator_TrigGunChange[] = "TrigGunChange";
// The constant speaks of changing guns but the text of swapping: look for "SwapSpeedRatio" in the
// content.
constexpr char commonAnimator_ChangeGunSpeedRatio[] = "SwapSpeedRatio";
constexpr char commonAnimator_ReloadSpeedRatio[] = "ReloadSpeedRatio";
// A separate parameter from ReloadSpeedRatio; setting one leaves the other as it was.
constexpr char commonAnimator_ReloadLoopSpeedRatio[] = "ReloadLoopSpeedRatio";
// Custom and cutscene animations have a start and an end trigger each, four different texts in
// all. Take the end from the same pair as the start.
constexpr char commonAnimator_TrigStartCustomAnimation[] = "TrigStartCustomAnimation";
constexpr char commonAnimator_TrigEndCustomAnimation[] = "TrigEndCustomAnimation";
constexpr char commonAnimator_TrigStartCutsceneAnimation[] = "TrigStartCutsceneAnimation";
constexpr char commonAnimator_TrigEndCutsceneAnimation[] = "TrigEndCutsceneAnimation";
constexpr char commonAnimator_IntCustomAnimationNum[] = "IntCustomAnimationNum";
constexpr char commonAnimator_TrigReadyOpp[] = "TrigReadyOpp";
constexpr char commonAnimator_State_KnockBack[] = "KnockBack";
constexpr char minionAnimator_TrigShopIdle[] = "TrigShopIdle";
// The spelling with a double o is part of the text, so constant and content can only be changed
// together.
constexpr char minionAnimator_TrigShopChoosen[] = "TrigShopChoosen";
constexpr char characterAnimator_Layer_Face[] = "FaceLayer";
constexpr char characterAnimator_TrigFacialHard[] = "TrigFacialHard";
constexpr char characterAnimator_TrigProvoke[] = "TrigProvoke";
constexpr char characterAnimator_TrigProvokeEnd[] = "TrigProvokeEnd";
// Names ending in "Transition" carry no "Trig", unlike most of the character names here.
constexpr char characterAnimator_HideToIdleTransition[] = "HideToIdleTransition";
constexpr char characterAnimator_GunType[] = "GunType";
// Differs from TrigFacialHard above, which is the trigger.
constexpr char characterAnimator_FacialHardTransition[] = "FacialHardTransition";
constexpr char characterAnimator_TrigDeath[] = "TrigDeath";
constexpr char characterAnimator_TrigReloadLoopEnd[] = "TrigReloadLoopEnd";
constexpr char characterAnimator_TrigGrenade[] = "TrigGrenade";
constexpr char characterAnimator_TrigReady[] = "TrigReady";
constexpr char characterAnimator_TrigSearch[] = "TrigSearch";
constexpr char characterAnimator_TrigZoom[] = "TrigZoom";
constexpr char characterAnimator_TrigZoomOff[] = "TrigZoomOff";
// One space between the two words, and none inside "StateMachine".
constexpr char characterAnimator_CombatStateMachine[] = "Combat StateMachine";
constexpr char characterAnimator_TrigCostume[] = "TrigCostume";
constexpr char characterAnimator_TrigLevelUp[] = "TrigLevelUp";
// The text does not follow the constant: it is "TrigAgitAppear", with no "Walk" in it.
constexpr char characterAnimator_TrigWalkAgit[] = "TrigAgitAppear";
constexpr char driverAnimator_TrigStand[] = "TrigStand";
constexpr char driverAnimator_TrigSit[] = "TrigSit";
constexpr char driverAnimator_IsBack[] = "IsBack";
constexpr char driverAnimator_RiderTurnRatio[] = "RiderTurnRatio";
constexpr char goldTruck_Animator_TrigHit[] = "TrigHit";
// The gold truck and the props use one text for breaking, held in two constants.
constexpr char goldTruck_Animator_TrigBreak[] = "TrigBreak";
constexpr char propAnimator_TrigBreak[] = "TrigBreak";

// Camera animations
constexpr char cameraAnimation_pvp[] = "PVP_Intro";
constexpr char cameraAnimation_Robbery[] = "Robbery_Intro";
constexpr char cameraAnimation_Event_Truck[] = "Event_Truck_Intro";
// The number follows "Boss" directly, as in "Event_Boss2_Intro". The middle bosses below put an
// underscore before it, so one pattern cannot build both.
constexpr char cameraAnimation_Event_Boss1[] = "Event_Boss1_Intro";
constexpr char cameraAnimation_Event_Boss2[] = "Event_Boss2_Intro";
constexpr char cameraAnimation_Event_Boss3[] = "Event_Boss3_Intro";
// Cut numbers have two digits: the first is "Cut01", not "Cut1". This set has four cuts and the
// GoldFinger set three, so a loop over both needs its own limit for each.
constexpr char cameraAnimation_Claus_Cut01_Cam[] = "Claus_Cut01_Cam";
constexpr char cameraAnimation_Claus_Cut02_Cam[] = "Claus_Cut02_Cam";
constexpr char cameraAnimation_Claus_Cut03_Cam[] = "Claus_Cut03_Cam";
constexpr char cameraAnimation_Claus_Cut04_Cam[] = "Claus_Cut04_Cam";
constexpr char cameraAnimation_GoldFinger_Cut01_Cam[] = "GoldFinger_Cut01_Cam";
constexpr char cameraAnimation_GoldFinger_Cut02_Cam[] = "GoldFinger_Cut02_Cam";
constexpr char cameraAnimation_GoldFinger_Cut03_Cam[] = "GoldFinger_Cut03_Cam";
// The general cuts run from 01 to 07. "Cut01_Cam" is also the ending of the Claus and GoldFinger
// names, so match the whole text.
constexpr char cameraAnimation_Cut01_Cam[] = "Cut01_Cam";
constexpr char cameraAnimation_Cut02_Cam[] = "Cut02_Cam";
constexpr char cameraAnimation_Cut03_Cam[] = "Cut03_Cam";
constexpr char cameraAnimation_Cut04_Cam[] = "Cut04_Cam";
constexpr char cameraAnimation_Cut05_Cam[] = "Cut05_Cam";
constexpr char cameraAnimation_Cut06_Cam[] = "Cut06_Cam";
constexpr char cameraAnimation_Cut07_Cam[] = "Cut07_Cam";
constexpr char cameraAnimation_Defeat_OppAction_Cam[] = "Defeat_OppAction_Cam";
constexpr char cameraAnimation_Event_Jack_Intro[] = "Event_Jack_Intro";
constexpr char cameraAnimation_Event_ACDC_Boss_1_Intro[] = "Event_ACDC_Boss_1_Intro";
constexpr char cameraAnimation_Event_NW_Boss_1_Intro[] = "Event_NW_Boss_1_Intro";
constexpr char cameraAnimation_Event_CRA_Boss_1_Intro[] = "Event_CRA_Boss_1_Intro";
constexpr char cameraAnimation_Event_SV_Boss_1_Intro[] = "Event_SV_Boss_1_Intro";
// Six middle bosses, numbered from 1 with a single digit: number 4 gives
// "Event_MiddleBoss_4_Intro".
constexpr char cameraAnimation_Event_MiddleBoss_1_Intro[] = "Event_MiddleBoss_1_Intro";
constexpr char cameraAnimation_Event_MiddleBoss_2_Intro[] = "Event_MiddleBoss_2_Intro";
constexpr char cameraAnimation_Event_MiddleBoss_3_Intro[] = "Event_MiddleBoss_3_Intro";
constexpr char cameraAnimation_Event_MiddleBoss_4_Intro[] = "Event_MiddleBoss_4_Intro";
constexpr char cameraAnimation_Event_MiddleBoss_5_Intro[] = "Event_MiddleBoss_5_Intro";
constexpr char cameraAnimation_Event_MiddleBoss_6_Intro[] = "Event_MiddleBoss_6_Intro";
// This constant and the three after it begin with "camear", and code has to use that spelling.
// Their texts are not affected. The text here is also distinct from "Event_Truck_Intro" above.
constexpr char camearAnimation_Event_GoldTruck_Intro[] = "Event_GoldTruck_Intro";
constexpr char camearAnimation_Event_Win[] = "Event_Win";
constexpr char camearAnimation_Event_Lose[] = "Event_Lose";
// One letter away from "PVP_Intro", the text of cameraAnimation_pvp.
constexpr char camearAnimation_PVE_Intro[] = "PVE_Intro";

// Cameras and battle templates
constexpr char ingameCameraManager[] = "InGameCameraManager";
constexpr char ingameMainCamera[] = "InGameMainCamera";
// The constant begins with an s, the text with a capital C.
constexpr char sinematicCamera[] = "CinematicCamera";
constexpr char cityCamera[] = "CityCamera";
constexpr char skillbase[] = "SkillBase";
constexpr char statusEffectBase[] = "StatusEffectBase";
constexpr char statusEffectAction[] = "StatusEffectAction";
constexpr char statusEffectCondition[] = "StatusEffectCondition";
// The short "SE_" names are texts of their own: "SE_Action" is not the same name as
// "StatusEffectAction" above.
constexpr char SE_Action[] = "SE_Action";
// Start, Update and End differ only after "SE_Condition_", so the common part alone does not pick
// one of them.
constexpr char SE_Condition_Start[] = "SE_Condition_Start";
constexpr char SE_Condition_Update[] = "SE_Condition_Update";
constexpr char SE_Condition_End[] = "SE_Condition_End";

// Behaviour-tree AI names
constexpr char shooter_ai_action_standup[] = "standup";
// These action names are small letters without a break between the words, while the bind names
// below use underscores.
constexpr char shooter_ai_action_sitdown[] = "sitdown";
constexpr char shooter_ai_action_useskill[] = "useskill";
// Skills are numbered from 01 to 05 with two digits. A name built from the number 5 needs the
// leading zero: "bind_skill_05".
constexpr char shooter_ai_bt_bind_skill_01[] = "bind_skill_01";
constexpr char shooter_ai_bt_bind_skill_02[] = "bind_skill_02";
constexpr char shooter_ai_bt_bind_skill_03[] = "bind_skill_03";
constexpr char shooter_ai_bt_bind_skill_04[] = "bind_skill_04";
constexpr char shooter_ai_bt_bind_skill_05[] = "bind_skill_05";
// Only two gun swaps exist here, against five skills.
constexpr char shooter_ai_bt_bind_gun_swap_01[] = "bind_gun_swap_01";
constexpr char shooter_ai_bt_bind_gun_swap_02[] = "bind_gun_swap_02";

// Screen effects
constexpr char Scr_HitMyShooter[] = "HitMyShooter";
constexpr char Scr_HitMyCar[] = "HitMyCar";
constexpr char Scr_LowHP[] = "LowHP";
// Has a small h in "head", and "HitMy", which the constant leaves out.
constexpr char Scr_HeadCri[] = "HitMyheadCri";

// Graph variables and events of the battle and cut-scenes
constexpr char FSM_MyPlayer[] = "myPlayer";
// Begins with a small letter, as "myPlayer" does; "OwnerPlayer" and "WinnerPlayer" begin with a
// capital.
constexpr char FSM_OppPlayer[] = "oppPlayer";
constexpr char FSM_BattleCutscene[] = "BattleCutscene";
constexpr char FSM_EndBattle_WinnerPlayer[] = "WinnerPlayer";
constexpr char FSM_EndBattle_LoserPlayer[] = "LoserPlayer";
// The team numbers are kept under names of their own, beside the two for the players.
constexpr char FSM_EndBattle_WinnerTeamNum[] = "WinnerTeamNum";
constexpr char FSM_EndBattle_LoserTeamNum[] = "LoserTeamNum";
constexpr char FSM_EndBattle_BattleEndType[] = "BattleEndType";
// The four texts ending in "_TYPE" are all capitals, which sets them apart from the mixed-case
// names above.
constexpr char FSM_Event_WinType[] = "WIN_TYPE";
constexpr char FSM_Event_LoseType[] = "LOSE_TYPE";
constexpr char FSM_Event_RunAway[] = "RUNAWAY_TYPE";
constexpr char FSM_Event_DisconnectDelay[] = "DISCONNECT_DELAY_TYPE";
constexpr char PlayerCutscene_Normal[] = "PlayerCutscene_Normal";
constexpr char FSM_OwnerPlayer[] = "OwnerPlayer";
// The "CBT_" is only in the constant. The text starts with "PlayerCutscene_", just as the normal
// one does.
constexpr char CBT_PlayerCutscene_vantor[] = "PlayerCutscene_vantor";

// Graph commands
constexpr char FSM_cmd_Shooter_Die[] = "cmd_Shooter_Die";
// In the command constants the text is the constant's name without "FSM_".
constexpr char FSM_cmd_Shooter_Crouch[] = "cmd_Shooter_Crouch";
constexpr char FSM_cmd_Shooter_Stand[] = "cmd_Shooter_Stand";
// For the shooter, "Force" comes before the action: "cmd_Shooter_ForceCrouch". Guns and skills put
// it at the end, as in "cmd_Gun_Idle_Force", so a forced name cannot be formed in the same way for
// both.
constexpr char FSM_cmd_Shooter_ForceCrouch[] = "cmd_Shooter_ForceCrouch";
constexpr char FSM_cmd_Shooter_ForceStand[] = "cmd_Shooter_ForceStand";
constexpr char FSM_cmd_Shooter_Idle[] = "cmd_Shooter_Idle";
constexpr char FSM_cmd_Shooter_ForceIdle[] = "cmd_Shooter_ForceIdle";
constexpr char FSM_cmd_Shooter_Skill[] = "cmd_Shooter_Skill";
constexpr char FSM_cmd_Shooter_ForceSkill[] = "cmd_Shooter_ForceSkill";
constexpr char FSM_cmd_Gun_Idle[] = "cmd_Gun_Idle";
constexpr char FSM_cmd_Gun_Idle_Force[] = "cmd_Gun_Idle_Force";
constexpr char FSM_cmd_Gun_Pack[] = "cmd_Gun_Pack";
constexpr char FSM_cmd_Gun_Pack_Force[] = "cmd_Gun_Pack_Force";
// Also the beginning of "cmd_Gun_ReloadBreak", a different command; compare the whole text.
constexpr char FSM_cmd_Gun_Reload[] = "cmd_Gun_Reload";
constexpr char FSM_cmd_Gun_Reload_Force[] = "cmd_Gun_Reload_Force";
constexpr char FSM_cmd_Gun_ReloadBreak[] = "cmd_Gun_ReloadBreak";
constexpr char FSM_cmd_Gun_ReloadBreak_Force[] = "cmd_Gun_ReloadBreak_Force";
constexpr char FSM_cmd_Gun_Trigger[] = "cmd_Gun_Trigger";
constexpr char FSM_cmd_Gun_Trigger_Force[] = "cmd_Gun_Trigger_Force";
constexpr char FSM_cmd_Gun_Detrigger[] = "cmd_Gun_Detrigger";
constexpr char FSM_cmd_Gun_Detrigger_Force[] = "cmd_Gun_Detrigger_Force";
constexpr char FSM_cmd_Gun_Unpack[] = "cmd_Gun_Unpack";
constexpr char FSM_cmd_Gun_Unpack_Force[] = "cmd_Gun_Unpack_Force";
constexpr char FSM_cmd_Gun_Fire[] = "cmd_Gun_Fire";
constexpr char FSM_cmd_Gun_Fire_Force[] = "cmd_Gun_Fire_Force";
constexpr char FSM_cmd_Gun_Zoom_In[] = "cmd_Gun_Zoom_In";
constexpr char FSM_cmd_Gun_Zoom_In_Force[] = "cmd_Gun_Zoom_In_Force";
constexpr char FSM_cmd_Gun_Zoom_Out[] = "cmd_Gun_Zoom_Out";
constexpr char FSM_cmd_Gun_Zoom_Out_Force[] = "cmd_Gun_Zoom_Out_Force";
// Exists only in the forced form.
constexpr char FSM_cmd_Gun_Die_Force[] = "cmd_Gun_Die_Force";
// Has no forced form, unlike most gun commands, so adding "_Force" to it gives a name that is not
// in this list.
constexpr char FSM_cmd_Gun_Cancle_Fire[] = "cmd_Gun_Cancle_Fire";
// From here to cmd_Skill_End_Force, each skill command has a plain and a forced form.
// "cmd_Skill_Cool" is also how "cmd_Skill_CoolReady" begins.
constexpr char FSM_cmd_Skill_Cool[] = "cmd_Skill_Cool";
constexpr char FSM_cmd_Skill_Cool_Force[] = "cmd_Skill_Cool_Force";
constexpr char FSM_cmd_Skill_CoolReady[] = "cmd_Skill_CoolReady";
constexpr char FSM_cmd_Skill_CoolReady_Force[] = "cmd_Skill_CoolReady_Force";
constexpr char FSM_cmd_Skill_Ready[] = "cmd_Skill_Ready";
constexpr char FSM_cmd_Skill_Ready_Force[] = "cmd_Skill_Ready_Force";
constexpr char FSM_cmd_Skill_DoSkill[] = "cmd_Skill_DoSkill";
constexpr char FSM_cmd_Skill_DoSkill_Force[] = "cmd_Skill_DoSkill_Force";
// "Cancle" is the spelling in the text as well, so a graph that listens for this command has to
// use it too.
constexpr char FSM_cmd_Skill_Cancle_CoolReady[] = "cmd_Skill_Cancle_CoolReady";
constexpr char FSM_cmd_Skill_Cancle_CoolReady_Force[] = "cmd_Skill_Cancle_CoolReady_Force";
constexpr char FSM_cmd_Skill_Cancle_Ready[] = "cmd_Skill_Cancle_Ready";
constexpr char FSM_cmd_Skill_Cancle_Ready_Force[] = "cmd_Skill_Cancle_Ready_Force";
constexpr char FSM_cmd_Skill_End[] = "cmd_Skill_End";
constexpr char FSM_cmd_Skill_End_Force[] = "cmd_Skill_End_Force";
// No "cmd_" and no "Shooter" in the text, unlike the commands above.
constexpr char FSM_On_Shooter_Crouch[] = "OnCrouch";
constexpr char FSM_On_Shooter_Stand[] = "OnStand";
constexpr char FSM_Var_Gun_CheckReload[] = "CheckReload";
constexpr char FSM_Var_Gun_CheckSwap[] = "CheckSwap";
// Ends in "ID" with two capitals, where the constant has "Id".
constexpr char FSM_Var_Gun_UnpackGunId[] = "UnpackGunID";
constexpr char FSM_Var_Shooter_ToStand[] = "toStand";

// Login and account-move graph events and variables
constexpr char FSM_LoginPrepare_Event_Fail[] = "FAIL";
// "FAIL" is also the text for login preparation and for moving an account. The text alone does not
// tell which of them failed; that follows from the graph that gets it.
constexpr char FSM_Login_Event_Fail[] = "FAIL";
// Starts with the general "FAIL", so only a whole comparison keeps the two apart.
constexpr char FSM_Login_Event_GameCenterFail[] = "FAIL_GAMECENTER";
constexpr char FSM_Login_Event_AutoLoginType[] = "AUTO_LOGIN";
constexpr char FSM_Login_Event_ManualLoginType[] = "MANUAL_LOGIN";
constexpr char FSM_Login_Event_NeedAccount[] = "NEED_ACCOUNT";
constexpr char FSM_Login_Event_RestrictPeriod[] = "ACCOUNT_RESTRICTION_PERIOD";
constexpr char FSM_Login_Event_RestrictUnlimit[] = "ACCOUNT_RESTRICTION_UNLIMIT";
// Spelled "RESTRICTON", unlike the two texts above. Joining "ACCOUNT_RESTRICTION_" and "SLEEP"
// does not give this name, so use the constant.
constexpr char FSM_Login_Event_RestrictSleep[] = "ACCOUNT_RESTRICTON_SLEEP";
constexpr char FSM_Login_Event_WithdrawPeriod[] = "ACCOUNT_WITHDRAWAL_PERIOD";
// The plain form is also the beginning of the two below, which name what is being called off.
constexpr char FSM_Login_Event_Cancle[] = "CANCLE";
constexpr char FSM_Login_Event_Cancle_Withdrawal[] = "CANCLE_WITHDRAWAL";
constexpr char FSM_Login_Event_Cancle_Sleep[] = "CANCLE_SLEEP";
// This and the next are opposites that differ in their first word only.
constexpr char FSM_MoveAccount_Event_Empty_TargetAccount[] = "EMPTY_TARGET_ACCOUNT";
constexpr char FSM_MoveAccount_Event_Exist_TargetAccount[] = "EXIST_TARGET_ACCOUNT";
constexpr char FSM_MoveAccount_Event_Fail[] = "FAIL";
constexpr char FSM_MoveAccount_Event_Move_Facebook[] = "MOVE_FACEBOOK";
constexpr char FSM_MoveAccount_Event_Move_GameCenter[] = "MOVE_GAMECENTER";
constexpr char FSM_MoveAccount_Event_Move_Google[] = "MOVE_GOOGLE";
constexpr char FSM_MoveAccount_Variable_TargetAccount_Lv[] = "TargetAccountLv";
constexpr char FSM_MoveAccount_Variable_TargetAccount_NickName[] = "TargetAccountNickName";
constexpr char FSM_MoveAccount_Variable_TargetPlatform[] = "TargetPlatform";

// Localisation keys
constexpr char Label_Restart_Info_Desc[] = "Label_Restart_Info_Desc";
// In this section each text is the same as its constant's name, so renaming a constant alone
// breaks that match but not the lookup.
constexpr char Purchase_Failed[] = "Purchase_Failed";
constexpr char Popup_Info_Cupon_Reward[] = "Popup_Info_Cupon_Reward";
constexpr char Popup_Info_Account_Unlimit_Restrict[] = "Popup_Info_Account_Unlimit_Restrict";
constexpr char Popup_Info_Account_Period_Restrict[] = "Popup_Info_Account_Period_Restrict";
constexpr char Popup_Info_Account_Sleep_Restrict[] = "Popup_Info_Account_Sleep_Restrict";
constexpr char Popup_Info_Relogin_Platform[] = "Popup_Info_Relogin_Platform";
constexpr char Popup_Info_EndGame_Platform[] = "Popup_Info_EndGame_Platform";
constexpr char Label_Platform_Google[] = "Label_Platform_Google";
// Written "Gamecenter" with a small c, while the account labels below have "GameCenter". A key put
// together from one platform word would miss one of them.
constexpr char Label_Platform_Gamecenter[] = "Label_Platform_Gamecenter";
constexpr char Label_Platform_Facebook[] = "Label_Platform_Facebook";
// Moving and interlocking have one label for each of the three platforms, in the same order.
constexpr char Label_Account_MoveAccount_Google[] = "Label_Account_MoveAccount_Google";
constexpr char Label_Account_MoveAccount_GameCenter[] = "Label_Account_MoveAccount_GameCenter";
constexpr char Label_Account_MoveAccount_Facebook[] = "Label_Account_MoveAccount_Facebook";
constexpr char Label_Account_InterLocked_Google[] = "Label_Account_InterLocked_Google";
constexpr char Label_Account_InterLocked_GameCenter[] = "Label_Account_InterLocked_GameCenter";
constexpr char Label_Account_InterLocked_Facebook[] = "Label_Account_InterLocked_Facebook";
constexpr char Popup_Info_Interlock_Already_Exist_Acctout[] = "Popup_Info_Interlock_Already_Exist_Acctout";
constexpr char Popup_Info_Interlock_Complete_Acctout[] = "Popup_Info_Interlock_Complete_Acctout";
// From here "info" has a small i in two keys, where the keys above have "Popup_Info_".
constexpr char Popup_info_Complete_InterLock[] = "Popup_info_Complete_InterLock";
constexpr char Popup_info_InterLock_Platform_Login_Fail[] = "Popup_info_InterLock_Platform_Login_Fail";
constexpr char Popup_warning_Mapping_To_IOSGuestAccount[] = "Popup_warning_Mapping_To_IOSGuestAccount";
constexpr char Popup_Info_Already_Exist_GameCenter_Acctout[] = "Popup_Info_Already_Exist_GameCenter_Acctout";

// UI sprites and assets
constexpr char gun_option_lock_sprite[] = "Icon_perkLock";
// The elements are pointers to the texts, so texts of different lengths fit in one array. The
// position is what selects a sprite: 0 is black money, 1 money, 2 cash. Reordering changes the
// icon for code that uses an index.
constexpr std::array ui_sprite_currency{"BlackMoney_Ico", "Money_Ico", "Cash_Ico"};
// One sprite for each letter, in the order that spells SMART: index 2 gives "Font_A".
constexpr std::array ui_sprite_smart{"Font_S", "Font_M", "Font_A", "Font_R", "Font_T"};
// Five entries, so the valid indexes are 0 to 4.
constexpr std::array ui_sprite_gun_stat{"UI_TapDamageGray", "UI_TapFirerateGray", "UI_TapStabilityGray",
                                        "UI_TapReloadGray", "UI_TapPiercingGray"};
// One entry fewer than for guns: index 4 is past the end here.
constexpr std::array ui_sprite_car_stat{"UI_TapCarHPGray", "UI_TapCarArmorGray", "UI_TapCarcoreArmorGray",
                                        "UI_TapMobilityGray"};
// Ends in an underscore, ready for what is appended: adding "3" gives "Icon_Slot_3".
constexpr char ui_gun_slot_sprite_name_prefix[] = "Icon_Slot_";
// Six digits with no leading "#"; where a format needs that sign, it has to be added.
constexpr char ui_upgrade_stat_color[] = "D12B43";
constexpr char ui_robbery_caricon_template[] = "RobberyCarUI";
// Incomplete by itself, like "Victory_" and "ICO_Ingame_" below: the underscore at the end leaves
// room for the rest of the name.
constexpr char ui_battle_start[] = "BattleStart_";
constexpr char ui_battle_victory[] = "Victory_";
constexpr char potraitPreFix[] = "ICO_Ingame_";
// The ending "(Clone)" is part of the text, so this does not match an object called only
// "DamageCar_destroy01".
constexpr char UI_DamageCar_destroy01_OBJ_Name[] = "DamageCar_destroy01(Clone)";
constexpr char UI_DamageCar_destroy02_OBJ_Name[] = "DamageCar_destroy02(Clone)";
constexpr char UI_DamageCar_destroy03_OBJ_Name[] = "DamageCar_destroy03(Clone)";

// Items, shop categories, maps and kinds
constexpr char item_consumeable_potion_effect[] = "Heal";
// The three effect names follow no common pattern, so they cannot be worked out from the item's
// category.
constexpr char item_consumeable_repairkit_effect[] = "fx_repair_01";
constexpr char item_consumeable_stimpack_effect[] = "fx_rage";
constexpr char item_shop_category_potion[] = "Potion";
constexpr char item_shop_category_repair[] = "Repair";
constexpr char item_shop_category_stimpack[] = "Stimpack";
constexpr char item_shop_category_grenade[] = "Grenade";
// Ends in "Grenade", the text of the category above; a search inside the text would confuse them.
constexpr char item_shop_category_acidGrenade[] = "AcidGrenade";
constexpr char item_shop_category_flashbang[] = "Flashbang";
constexpr char item_shop_category_molotov[] = "Molotov";
// Three kinds of battle have "DuelG" for their map, so the map's name does not tell which kind is
// being played. Each has its own constant and can be given another map alone.
constexpr char map_pvp_ai_battle_name[] = "DuelG";
constexpr char map_pvp_battle_name[] = "DuelG";
constexpr char map_robbery_battle_name[] = "DuelG";
// Has an underscore before the G, which "DuelG" does not.
constexpr char map_truck_battle_name[] = "Truck_G";
constexpr char Car[] = "Car";
constexpr char Character[] = "Character";
constexpr char Costume[] = "Costume";

// Sound groups (mixer group names)
constexpr char sound_group_SFX[] = "SFX";
constexpr char sound_group_BGM[] = "BGM";
// Only the first letter is a capital, as in "Voice" and "Effect", while the constants for them end
// in capitals.
constexpr char sound_group_GUN[] = "Gun";
constexpr char sound_group_VOICE[] = "Voice";
constexpr char sound_group_EFFECT[] = "Effect";
// The text has an underscore that the constant's "UISOUND" lacks.
constexpr char sound_group_UISOUND[] = "UI_Sound";

/// The address of the survey form, which is a setting.
const std::string& CBT_Survey_URL();

} // namespace ZANTO::STRING

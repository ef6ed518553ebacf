#pragma once

#include "engine/base/enum.h"

/// The vocabulary of the battle protocols. Every value travels as 32 bits.
namespace ZantoPacket {

/// The kind of battle that is asked for, or open.
ENGINE_ENUM(BattleType, NONE = -1, Tutorial = 0, PVP_User = 1, PVP_AI = 4, PVE_TableBattle = 7, PVP_FriendlyBattle = 8,
            PVE_Story = 10, PVE_Sponsor = 101, PVP_AI_Test = 1000, PVP_CoOp = 1001, PVE_Test = 2001,
            PVE_Local_Test = 3000);

/// The rules that a client asks the battle server for when it joins.
ENGINE_ENUM(GameMode, GAME_NONE, PVP, PVP_AI, PVP_SPONSOR, PVP_FRIEND, PVE, PVE_SPONSOR);

ENGINE_ENUM(SpawnTypeEnum, SpawnInitial = 0, User = 10, User_dressup = 11, User_ai = 12, Minion = 20);

ENGINE_ENUM(BattleEndState, Normal, Disconnect, Disconnect_Delay);

/// What dealt the blow that ended a battle.
ENGINE_ENUM(EnumLastDamageInfo, LDI_NONE, LDI_GUN, LDI_SKILL, LDI_STATUSEFFECT, LDI_ENGINFIRE, LDI_DRIVER,
            LDI_TIMEOVER);

ENGINE_ENUM(AttackTypeEnum, AtkInitial = 0, AtkNormal = 10, AtkCritical = 20);

/// Where a hit landed.
ENGINE_ENUM(DefenseTypeEnum, DefInitial = 0, DefShooterHead = 100, DefShooterBody = 110, DefDriver = 200,
            DefCarEngine = 300, DefCarBody = 310, DefCriticalBody = 400, DefShield = 999);

ENGINE_ENUM(BattleErrorCode, ErrorOK = 0, ErrorJoinRoomID = 1001, ErrorReadyRoomID = 1002, ErrorPlayerID = 1003,
            ErrorRMIID = 1004, ErrorRedisConnection = 1100, ErrorReadBattleUserInfo = 2001, ErrorJoinStatus = 2002,
            ErrorReadyStatus = 2003, ErrorIngameStatus = 2004, ErrorPVEInit = 2005, ErrorOverWaiting = 2006,
            ErrorBattleInfo = 3001);

ENGINE_ENUM(MatchErrorCode, ErrorOK = 0, FriendMatch_BattleType_Fail = 1000, FriendMatch_No_Room = 1001,
            FriendMatch_Already_Room_Exist = 1002);

ENGINE_ENUM(BuffType, Motolov = 1, Acid = 2, Stimpack = 3, TestDoT = 20);

} // namespace ZantoPacket

// These two are spoken all over the game.
using ZantoPacket::BattleType;
using ZantoPacket::DefenseTypeEnum;
